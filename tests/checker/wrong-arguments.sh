#!/bin/bash
# launcher-check's arguments: those it refuses (exit status 4, nothing on
# stdout, a message on stderr that names what is wrong, a usage error in one
# line and a pointer to --help), those it takes, and folders and files it
# can't read.
# Usage: wrong-arguments.sh LAUNCHER_CHECK WORK VERSION
set -u
check=("$1")
work=$2
version=$3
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
usage "which console?" "$work/card"
usage "no such console: nes" --console nes "$work/card"
usage "which folder?" --console wiz
usage "one folder only" --console wiz "$work/card" "$work/card"
usage "unknown option: --fast" --console wiz --fast "$work/card"
usage '--at: /mnt/sd/E:\game: no name on the card can hold ":"' --console wiz --at '/mnt/sd/E:\game' "$work/card"
usage "--at without its value" --console wiz "$work/card" --at
usage "--console without its value" "$work/card" --console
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
taken 0 "launcher-check $version" --version
taken 3 "No launcher here" --console=wiz "$work/card"
taken 3 "No launcher here" --console wiz "$work/card" --at /game/shuttle
taken 3 "No launcher here" "$work/card" --at=/game/shuttle --console=F200

# Folders and files it can't read, as any user: root reads any, but not in
# a user namespace of its own, where they aren't its.
as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(unshare --user)
mkdir -p "$work/locked/game/shuttle" "$work/locked-gpe"
chmod 000 "$work/locked/game/shuttle"
touch "$work/locked-gpe/shuttle.gpe"
chmod 000 "$work/locked-gpe/shuttle.gpe"
check=("${as_user[@]}" "${check[@]}")
refused "can't read the folder $work/locked/game/shuttle: Permission denied" --console wiz "$work/locked"
refused "can't read the file $work/locked-gpe/shuttle.gpe: Permission denied" --console wiz "$work/locked-gpe"
chmod 700 "$work/locked/game/shuttle"
exit $status
