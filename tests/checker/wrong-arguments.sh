#!/bin/bash
# launcher-check's wrong arguments, and a folder it can't read: exit status
# 4, nothing on stdout, a message on stderr that names what is wrong.
# Usage: wrong-arguments.sh LAUNCHER_CHECK WORK
set -u
check=$1
work=$2
rm -rf "$work"
mkdir -p "$work/card"
status=0
# refused MESSAGE ARG...: launcher-check ARG... fails so, saying MESSAGE.
refused() {
    local message=$1
    shift
    "$check" "$@" >"$work/out" 2>"$work/err"
    local got=$?
    if [ $got -ne 4 ] || [ -s "$work/out" ] || ! grep -qF -- "$message" "$work/err"; then
        echo "FAIL: launcher-check $* gave status $got, and:"
        cat "$work/out" "$work/err"
        status=1
    fi
}
refused "which console?" "$work/card"
refused "no such console: nes" --console nes "$work/card"
refused "which folder?" --console wiz
refused "one folder only" --console wiz "$work/card" "$work/card"
refused "unknown option" --console wiz --fast "$work/card"
refused '--at: /mnt/sd/E:\game: no name on the card can hold ":"' --console wiz --at '/mnt/sd/E:\game' "$work/card"
refused "is no folder that can be read" --console wiz "$work/missing"
touch "$work/file"
refused "is no folder that can be read" --console wiz "$work/file"
exit $status
