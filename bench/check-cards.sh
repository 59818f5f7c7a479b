#!/bin/bash
# The card check on big and hostile cards: for each card, the command's
# time and peak memory, and where the page's driver is given, the page's
# times in chromium: its own measure, from the folder field's change to the
# verdict shown, and the driver's whole run, from the browser's start.
# Prints a table; docs/performance.md says what the figures mean.
#   bench/check-cards.sh BUILD [PAGE_DRIVER...]
# BUILD is a default preset's build folder (build/default), with
# launcher-check and make-card built. PAGE_DRIVER is the page's driver as
# the card check's tests run it: node tests/checker/run-page.mjs
# BUILD/tests/checker/check.html /usr/bin/chromium.
# LAUNCHER_CHECK names another launcher-check to measure (an earlier one).
# The command runs under a limit of 4 GiB of memory: a check that would need
# more stops (bad_alloc), and the table says so.
set -u
build=$(cd "$1" && pwd)
shift
page=("$@")
check=${LAUNCHER_CHECK:-$build/checker/launcher-check}
make_card=$build/tests/checker/make-card
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# card NAME FILE...: makes the card NAME of the files, as make-card takes them.
card() {
    local name=$1
    shift
    "$make_card" "$work/$name" "$@" || exit 1
}

# measure NAME: the command's and the page's figures of the card NAME, and
# their exit statuses (the page's driver's: 10 for a page that broke).
measure() {
    local name=$1 files
    files=$(find "$work/$name" -type f | wc -l)
    /usr/bin/time -f "%e %M" -o "$work/time" prlimit --as=4294967296 \
        "$check" --console wiz "$work/$name" >"$work/report" 2>"$work/errors"
    local status=$?
    local seconds kib
    read -r seconds kib < <(tail -n 1 "$work/time")
    local outcome="status $status"
    grep -q bad_alloc "$work/errors" && outcome="stopped: bad_alloc"
    local page_seconds=- run_seconds=-
    if [ ${#page[@]} -gt 0 ]; then
        local start end
        start=$(date +%s.%N)
        timeout 600 "${page[@]}" --timing --console wiz "$work/$name" >/dev/null \
            2>"$work/page-errors"
        local page_status=$?
        end=$(date +%s.%N)
        outcome="$outcome, page: status $page_status"
        run_seconds=$(awk "BEGIN { printf \"%.2f\", $end - $start }")
        page_seconds=$(awk '/^timing: / { printf "%.2f", $2 }' "$work/page-errors")
    fi
    printf '%-34s %8s %9s %8s %8s %10s  %s\n' "$name" "$files" "$seconds" "$((kib / 1024))" \
        "${page_seconds:--}" "$run_seconds" "$outcome"
}

printf '%-34s %8s %9s %8s %8s %10s  %s\n' card files "command s" "peak MiB" "page s" \
    "page run s" verdict

# A full 32 GB card: 200 games of 160 MB, each its folder of 44 files (a
# launcher, launcher.conf, the game, 41 files of data).
full=()
for data in $(seq 1 41); do
    full+=("game/g%/data/file$data=copies:200:sparse:3000000:text:data")
done
card full_card_of_200_games game/g%/g%.gpe=copies:200:launcher:wiz \
    "game/g%/launcher.conf=copies:200:text:game\\n" \
    game/g%/game=copies:200:sparse:40000000:game:wiz "${full[@]}"
measure full_card_of_200_games

# 9,000 .gpe of 1 MiB (games under that name) and one launcher.
card gpe_9000 game/shuttle/shuttle.gpe=launcher:wiz "game/shuttle/launcher.conf=text:shuttle\\n" \
    game/shuttle/shuttle=game:wiz game/many/g%.gpe=copies:9000:sparse:1048576:game:wiz
measure gpe_9000

# 2,000 launchers whose game's name misses its extension, on 100,000 files.
misnamed=()
for data in $(seq 1 47); do
    misnamed+=("game/g%/file$data.dat=copies:2000:text:data")
done
card misnamed_2000_of_100000_files game/g%/g%.gpe=copies:2000:launcher:wiz \
    "game/g%/launcher.conf=copies:2000:text:game\\n" game/g%/game.exe=copies:2000:game:wiz \
    "${misnamed[@]}"
measure misnamed_2000_of_100000_files

# Hostile headers, on a game of 4 GiB less a byte (FAT's largest), sparse.
launcher=(game/shuttle/shuttle.gpe=launcher:wiz "game/shuttle/launcher.conf=text:shuttle\\n")
card program_headers_past_4_gib "${launcher[@]}" \
    game/shuttle/shuttle=sparse:4294967295:header:4294967000:32:2
measure program_headers_past_4_gib
card program_headers_65535_of_65535 "${launcher[@]}" \
    game/shuttle/shuttle=sparse:4294967295:header:52:65535:65535
measure program_headers_65535_of_65535
card loader_name_past_4_gib "${launcher[@]}" \
    game/shuttle/shuttle=sparse:4294967295:interp-at:4294967000
measure loader_name_past_4_gib
