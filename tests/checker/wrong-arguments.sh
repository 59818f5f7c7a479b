#!/bin/bash
# launcher-check's arguments: those it refuses (exit status 4, nothing on
# stdout, a message on stderr that names what is wrong, a usage error in one
# line and a pointer to --help) and those it takes; or, with --unreadable,
# folders and files that it can't read, refused so too.
# Usage: wrong-arguments.sh [--unreadable] LAUNCHER_CHECK MAKE_CARD WORK VERSION
# Exits 77 (skipped) where no way is found to run it as one who can't read
# them: what it tried, and why each fell through, on stdout.
set -u
part=arguments
if [ "$1" = --unreadable ]; then
    part=unreadable
    shift
fi
check=("$1")
make_card=$2
work=$3
version=$4
# A folder of mode 000 left by a run that broke is opened first.
[ ! -d "$work" ] || chmod -R u+rwx "$work"
rm -rf "$work"
mkdir -p "$work/card"
status=0
# run ARG...: launcher-check ARG..., its output in out and err, its status in got.
run() {
    "${check[@]}" "$@" >"$work/out" 2>"$work/err"
    got=$?
}
fail() {
    echo "FAIL: launcher-check $*: status $got, and:"
    cat "$work/out" "$work/err"
    status=1
}
# refused MESSAGE ARG...: launcher-check ARG... fails so, saying MESSAGE.
refused() {
    local message=$1
    shift
    run "$@"
    if [ $got -ne 4 ] || [ -s "$work/out" ] || ! grep -qF -- "$message" "$work/err"; then
        fail "$@"
    fi
}
# usage MESSAGE ARG...: refused so, in one line, and a pointer to --help.
usage() {
    refused "$@"
    shift
    if [ "$(wc -l <"$work/err")" -ne 2 ] ||
        [ "$(tail -n 1 "$work/err")" != "Try 'launcher-check --help' for more information." ]; then
        fail "$@"
    fi
}
# taken STATUS TEXT ARG...: launcher-check ARG... gives STATUS, TEXT in a
# line of its stdout, nothing on stderr.
taken() {
    local expected=$1 text=$2
    shift 2
    run "$@"
    if [ $got -ne "$expected" ] || [ -s "$work/err" ] || ! grep -qF -- "$text" "$work/out"; then
        fail "$@"
    fi
}
if [ $part = arguments ]; then
    usage "which console?" "$work/card"
    usage "no such console: nes" --console nes "$work/card"
    usage "which folder?" --console wiz
    usage "one folder only" --console wiz "$work/card" "$work/card"
    usage "unknown option: --fast" --console wiz --fast "$work/card"
    usage '--at: /mnt/sd/E:\game: no name on the card can hold ":"' --console wiz --at '/mnt/sd/E:\game' "$work/card"
    # A mark of the writing's direction, escaped: it would turn the words around it.
    usage '--at: /game/shut\u200f:tle: no name on the card can hold ":"' --console wiz --at "/game/shut"$'\xe2\x80\x8f'":tle" "$work/card"
    usage "--at without its value" --console wiz "$work/card" --at
    usage "--console without its value" "$work/card" --console
    # After --, each argument is the folder (run in $work, where -x is one).
    mkdir "$work/-x"
    cd "$work" || exit 1
    usage "unknown option: -x" --console wiz -x
    usage "which folder?" --console wiz --
    usage "one folder only; also given: -x" --console wiz -- -x -x
    refused "--help is no folder that can be read" --console wiz -- --help
    refused "is no folder that can be read" --console wiz "$work/missing"
    touch "$work/file"
    refused "is no folder that can be read" --console wiz "$work/file"

    taken 0 "Usage: launcher-check --console NAME" --help
    for name in f100 F200 wiz caanoo; do
        taken 0 "$name" --help
    done
    # The exit statuses, each with what it says, and their order, in lines of
    # at most 72 characters.
    taken 0 "Exit status: 0 each launcher starts its game, 1 one logs FAILED !," --help
    taken 0 "the order 2, 1, 5, 6, 0." --help
    if awk '/^Exit status:/ { on = 1 } on && length > 72 { long = 1 } END { exit !long }' "$work/out"; then
        fail --help
    fi
    usage "--format: xml: text, json or markdown" --console wiz --format=xml "$work/card"
    usage "--format=markdown: with --explain alone" --console wiz --format markdown "$work/card"
    usage "--format without its value" --console wiz "$work/card" --format
    # --explain: a rule of the check, needing no folder; or the list of them.
    usage "--explain: no such rule: game.nope" --explain game.nope
    usage "--explain: no such rule: game.nope" --explain=game.nope --console wiz
    usage "one rule only; also given: game.missing" --explain launch.starts game.missing
    usage "no such console: nes" --explain launch.starts --console nes
    taken 0 "--explain [ID]" --help
    taken 0 "--format=FORMAT    text (the default), or json" --help
    taken 0 "game.glibc-newer              5  The game needs a newer glibc" --explain
    taken 0 '{"id": "game.glibc-newer", "status": 5, ' --explain --format=json
    taken 0 "# The card check's rules" --format=markdown --explain
    taken 0 "game.glibc-newer: The game needs a newer glibc than the console's" --explain game.glibc-newer
    # Of the console given, its facts alone; else each console's.
    taken 0 "  GP2X Wiz: glibc 2.3.6; gcc flags -march=armv5te" --explain game.glibc-newer --console wiz
    if grep -q "Caanoo" "$work/out"; then
        fail --explain game.glibc-newer --console wiz
    fi
    for facts in "GP2X F100, F200: glibc 2.2.5" "GP2X Wiz: glibc 2.3.6" "GP2X Caanoo: glibc 2.7"; do
        taken 0 "  $facts" --explain=game.glibc-newer
    done
    taken 3 '"status": 3' --console wiz --format=json "$work/card"
    taken 3 "No launcher here" --console wiz --format=text "$work/card"
    taken 0 "launcher-check $version" --version
    taken 3 "No launcher here" --console=wiz "$work/card"
    taken 3 "No launcher here" --console wiz "$work/card" --at /game/shuttle
    taken 3 "No launcher here" "$work/card" --at=/game/shuttle --console=F200
    taken 3 "No launcher here" --console wiz -- -x
    taken 3 "No launcher here" --console wiz --at /game -- -x
    exit $status
fi

# Folders and files it can't read, each named, and the report of the rest
# still given, with exit status 4. Root reads any, as CAP_DAC_OVERRIDE lets
# it: it runs without that (and CAP_DAC_READ_SEARCH), its bounding set
# dropped before it starts, which needs no namespace; or, where it can't drop
# them (no CAP_SETPCAP), as the owner of the files in a user namespace of its
# own, where it has no capability over them. Any other user runs it as
# itself. Each way is taken where it can't read a file of mode 000.
shuttle=(game/shuttle/shuttle.gpe=launcher:wiz game/shuttle/launcher.conf=text:shuttle
    game/shuttle/shuttle=game:wiz)
"$make_card" "$work/locked" "${shuttle[@]}" game/other/other.gpe=launcher:wiz
"$make_card" "$work/locked-gpe" "${shuttle[@]}" game/other/other.gpe=launcher:wiz
"$make_card" "$work/locked-game" "${shuttle[@]}"
locked=("$work/locked/game/other" "$work/locked-gpe/game/other/other.gpe"
    "$work/locked-game/game/shuttle/shuttle")
chmod 000 "${locked[@]}"
ways=("" "setpriv --bounding-set=-dac_override,-dac_read_search" "unshare --user")
as_user=()
found=""
tried=""
for way in "${ways[@]}"; do
    read -ra words <<<"$way"
    if "${words[@]}" cat "$work/locked-gpe/game/other/other.gpe" >/dev/null 2>"$work/err"; then
        tried+="  ${way:-as user $(id -u)}: reads a file of mode 000"$'\n'
    elif [ "$way" ] && ! "${words[@]}" true 2>"$work/err"; then
        tried+="  $way: $(head -n 1 "$work/err")"$'\n'
    else
        as_user=("${words[@]}")
        found=yes
        break
    fi
done
if [ -z "$found" ]; then
    chmod 700 "${locked[@]}"
    echo "SKIP: no way here to run launcher-check unable to read a file; tried:"
    printf '%s' "$tried"
    exit 77
fi
echo "launcher-check run ${as_user[*]:-as user $(id -u)}"
check=("${as_user[@]}" "${check[@]}")
# unread MESSAGE TEXT ARG...: launcher-check ARG... gives status 4, MESSAGE
# in a line of its stderr with its rule on the next, and TEXT in a line of
# its report; and, --format=json, the same as data.
unread() {
    local message=$1 text=$2
    shift 2
    run "$@"
    if [ $got -ne 4 ] || ! grep -qF -A1 -- "$message" "$work/err" ||
        [ "$(grep -F -A1 -- "$message" "$work/err" | tail -n 1)" != "    rule: card.unreadable" ] ||
        ! grep -qF -- "$text" "$work/out"; then
        fail "$@"
    fi
    run --format=json "$@"
    if [ $got -ne 4 ] || ! grep -qF -- '"status": 4' "$work/out" ||
        ! grep -qF -- "\"unreadable\": [{\"rule\": \"card.unreadable\", \"status\": 4, \"lines\": [\"$message\"]}]" "$work/out"; then
        fail --format=json "$@"
    fi
}
starts="/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle"
unread "can't read the folder $work/locked/game/other: Permission denied" "$starts" --console wiz "$work/locked"
unread "can't read the file $work/locked-gpe/game/other/other.gpe: Permission denied" "$starts" --console wiz "$work/locked-gpe"
unread "can't read the file $work/locked-game/game/shuttle/shuttle: Permission denied" \
    "/game/shuttle/shuttle.gpe: FAILED !" --console wiz "$work/locked-game"
chmod 700 "${locked[@]}"
rm -rf "$work"
exit $status
