#!/bin/bash
# A game's file swapped for a FIFO after launcher-check listed the folder,
# while it reads the card's .gpe (each of 256 KiB, the most a launcher can
# be, so each is read): it waits for no writer, and says the file is no
# longer one (exit status 4).
# Usage: file-swapped-for-a-fifo.sh LAUNCHER_CHECK MAKE_CARD WORK
set -u
check=$1
make_card=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
g=game/shuttle
"$make_card" "$work/card" $g/shuttle.gpe=launcher:wiz "$g/launcher.conf=text:shuttle\\n" \
    $g/shuttle=game:wiz "game/many/g%.gpe=copies:3000:sparse:262144:game:wiz" || exit 1

timeout --kill-after=5 120 "$check" --console wiz "$work/card" >"$work/report" 2>"$work/errors" &
pid=$!
# Stopped while it reads one of the many .gpe, which come before the game,
# the game is swapped.
swapped=""
for _ in $(seq 1 6000); do
    checker=$(pgrep -P $pid) || checker=""
    if [ -n "$checker" ] && kill -STOP "$checker" 2>/dev/null; then
        for fd in "/proc/$checker/fd"/*; do
            case $(readlink "$fd") in
            */game/many/g*.gpe)
                rm "$work/card/$g/shuttle" && mkfifo "$work/card/$g/shuttle" && swapped=yes
                break
                ;;
            esac
        done
        kill -CONT "$checker"
        [ -n "$swapped" ] && break
    fi
    sleep 0.01
done
wait $pid
status=$?
if [ -z "$swapped" ]; then
    echo "FAIL: launcher-check was not seen reading the .gpe"
    exit 1
fi
if [ $status -ne 4 ] ||
    ! grep -qF "can't read the file $work/card/$g/shuttle: no longer a file" "$work/errors" ||
    ! grep -qxF "    rule: card.unreadable" "$work/errors"; then
    echo "FAIL: exit status $status, and:"
    cat "$work/report" "$work/errors"
    exit 1
fi
