#!/bin/bash
# A game's folder reached twice inside the card, through bind mounts: one
# beside it, reached once the folder's listing is closed, and one inside
# it. launcher-check lists the folder once, by whichever path it reaches it
# first, and checks its launcher once (exit status 0, a line of it alone).
# The mounts are made in a mount namespace of the test's own, which they
# leave with it: as root, or in a user namespace of its own; where neither
# can be made (a chroot, a container without them), it is skipped (77).
# Usage: folder-reached-twice.sh LAUNCHER_CHECK MAKE_CARD WORK
set -u
check=$1
make_card=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
g=game/shuttle
"$make_card" "$work/card" $g/shuttle.gpe=launcher:wiz "$g/launcher.conf=text:shuttle\\n" \
    $g/shuttle=game:wiz game/again=folder $g/inside=folder || exit 1

namespace=(unshare --mount --propagation private)
[ "$(id -u)" -eq 0 ] || namespace=(unshare --user --map-root-user --mount --propagation private)
if ! "${namespace[@]}" true 2>/dev/null; then
    echo "SKIP: no mount namespace can be made here (${namespace[*]} fails)"
    exit 77
fi
# Given the card and the command: the mounts, then the check.
# shellcheck disable=SC2016 # expanded by the shell in the namespace
in_namespace='mount --bind "$1/game/shuttle" "$1/game/again" &&
    mount --bind "$1/game/shuttle" "$1/game/shuttle/inside" || exit 77
exec "$2" --console wiz "$1"'
"${namespace[@]}" bash -c "$in_namespace" bash "$work/card" "$check" >"$work/report" 2>"$work/errors"
status=$?
if [ $status -eq 77 ]; then
    echo "SKIP: no bind mount can be made in the mount namespace:"
    cat "$work/errors"
    exit 77
fi

failed=""
[ $status -eq 0 ] || failed="exit status $status, not 0"
launchers=$(grep -c '^/' "$work/report")
[ "$launchers" -eq 1 ] || failed="$launchers launchers in the report, not 1"
grep -qxE '/game/(shuttle/shuttle\.gpe: starts /mnt/sd/game/shuttle|again/shuttle\.gpe: starts /mnt/sd/game/again)/shuttle' \
    "$work/report" || failed="no line of the launcher that starts its game"
[ -s "$work/errors" ] && failed="errors said"
if [ -n "$failed" ]; then
    echo "FAIL: $failed"
    echo "--- the report:"
    cat -v "$work/report"
    echo "--- its errors:"
    cat "$work/errors"
    exit 1
fi
cat "$work/report"
