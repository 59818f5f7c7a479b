#!/bin/bash
# The card check on big and hostile cards: for each card, the command's
# time and peak memory beside a bare walk's time (bench/walk.c: the listing
# and the reads that no check can do without), and where the page's driver
# is given, the page's times in its engine: its own measure, from the folder
# field's change (or the drop) to the verdict shown, and the driver's whole
# run, from the browser's start. Prints a table; docs/performance.md says
# what the figures mean.
#   bench/check-cards.sh BUILD [PAGE_DRIVER...]
# BUILD is a default preset's build folder (build/default), with
# launcher-check and make-card built, and the benchmark's programs where
# LAUNCHER_BENCH is on (bench/run.sh turns it on): its walk. PAGE_DRIVER is
# the page's driver as the card check's tests run it: node
# tests/checker/run-page.mjs BUILD/tests/checker/check.html /usr/bin/chromium
# (and --engine firefox or webkit, with their browsers).
# LAUNCHER_CHECK names another launcher-check to measure (an earlier one);
# CHECK_CARDS_RUNS how many times the walk and the command run on each card
# (5), of which the table gives the median; CHECK_CARDS_MILLION=1 adds a
# card of 1,000,000 files, for the command and the walk alone.
# The command runs under a limit of 4 GiB of memory: a check that would need
# more stops (bad_alloc), and the table says so.
set -u
build=$(cd "$1" && pwd)
shift
page=("$@")
check=${LAUNCHER_CHECK:-$build/checker/launcher-check}
walk=$build/bench/bench_walk
make_card=$build/tests/checker/make-card
runs=${CHECK_CARDS_RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# card NAME FILE...: makes the card NAME of the files, as make-card takes them.
card() {
    local name=$1
    shift
    "$make_card" "$work/$name" "$@" || exit 1
}

# median COMMAND...: the median of the wall times (s) of runs of COMMAND,
# its output thrown away.
median() {
    local i start end
    for ((i = 0; i < runs; ++i)); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        echo $(((end - start) / 1000))
    done | sort -n | awk '{ t[NR] = $1 } END { printf "%.3f", t[int((NR + 1) / 2)] / 1e6 }'
}

# ratio A B: A / B, to one decimal; - where either is missing or B is 0.
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b + 0 == 0) print "-";
                                      else printf "%.1f", a / b }'
}

# measure NAME [page]: the walk's, the command's and (with page, and a page
# driver given) the page's figures of the card NAME, and their exit
# statuses (the page's driver's: 10 for a page that broke).
measure() {
    local name=$1 files
    files=$(find "$work/$name" -type f | wc -l)
    /usr/bin/time -f "%M" -o "$work/time" prlimit --as=4294967296 \
        "$check" --console wiz "$work/$name" >"$work/report" 2>"$work/errors"
    local status=$?
    local kib
    kib=$(tail -n 1 "$work/time")
    local outcome="status $status"
    grep -q bad_alloc "$work/errors" && outcome="stopped: bad_alloc"
    local seconds walk_seconds=-
    seconds=$(median "$check" --console wiz "$work/$name")
    [ -x "$walk" ] && walk_seconds=$(median "$walk" "$work/$name")
    local page_seconds=- run_seconds=-
    if [ ${#page[@]} -gt 0 ] && [ "${2:-page}" = page ]; then
        local start end
        start=$(date +%s.%N)
        timeout 1200 "${page[@]}" --deadline 1200 --timing --console wiz "$work/$name" \
            >/dev/null 2>"$work/page-errors"
        local page_status=$?
        end=$(date +%s.%N)
        outcome="$outcome, page: status $page_status"
        run_seconds=$(awk "BEGIN { printf \"%.2f\", $end - $start }")
        page_seconds=$(awk '/^timing: / { printf "%.3f", $2 }' "$work/page-errors")
    fi
    printf '%-32s %8s %7s %9s %6s %5s %8s %6s %8s  %s\n' "$name" "$files" "$walk_seconds" \
        "$seconds" "$(ratio "$seconds" "$walk_seconds")" "$((kib / 1024))" \
        "${page_seconds:--}" "$(ratio "${page_seconds:--}" "$seconds")" "$run_seconds" "$outcome"
}

printf '%-32s %8s %7s %9s %6s %5s %8s %6s %8s  %s\n' card files "walk s" "command s" "/walk" \
    MiB "page s" "/cmd" "run s" verdict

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

# The command's growth with the card: 200, 2,000 and, with
# CHECK_CARDS_MILLION=1, 20,000 games, each a folder of 50 files (a
# launcher, launcher.conf, the game, 47 files of data): 10,000 to 1,000,000
# files, for the command and the walk alone.
counts=(200 2000)
[ "${CHECK_CARDS_MILLION:-}" = 1 ] && counts+=(20000)
for count in "${counts[@]}"; do
    games=()
    for data in $(seq 1 47); do
        games+=("game/g%/file$data.dat=copies:$count:text:data")
    done
    name=games_${count}_of_$((count * 50))_files
    card "$name" "game/g%/g%.gpe=copies:$count:launcher:wiz" \
        "game/g%/launcher.conf=copies:$count:text:game\\n" "game/g%/game=copies:$count:game:wiz" \
        "${games[@]}"
    measure "$name" command
    rm -rf "${work:?}/$name"
done
