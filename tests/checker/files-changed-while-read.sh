#!/bin/bash
# A card whose file keeps saying more bytes than it holds, as one does that
# changes as it is read: launcher-check gives up after its rounds without
# progress, with no report, says so with its rule (exit status 4), and with
# --format=json gives the same as data. The file is one of sysfs, whose
# size (a page) is more than its text, bind-mounted over a .gpe of the card
# in a mount namespace of the test's own: as root, or in a user namespace of
# its own; where neither can be made, or no such file is found, it is
# skipped (77).
# Usage: files-changed-while-read.sh LAUNCHER_CHECK MAKE_CARD WORK
set -u
check=$1
make_card=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
g=game/shuttle
"$make_card" "$work/card" $g/shuttle.gpe=launcher:wiz "$g/launcher.conf=text:shuttle\\n" \
    $g/shuttle=game:wiz game/odd/odd.gpe=text:x || exit 1

namespace=(unshare --mount --propagation private)
[ "$(id -u)" -eq 0 ] || namespace=(unshare --user --map-root-user --mount --propagation private)
if ! "${namespace[@]}" true 2>/dev/null; then
    echo "SKIP: no mount namespace can be made here (${namespace[*]} fails)"
    rm -rf "$work"
    exit 77
fi
shorter=""
for file in /sys/kernel/* /sys/power/*; do
    if [ ! -f "$file" ] || [ ! -r "$file" ] || ! size=$(stat -c %s "$file") ||
        ! held=$(wc -c <"$file" 2>/dev/null); then
        continue
    fi
    if [ "$held" -gt 0 ] && [ "$size" -gt "$held" ]; then
        shorter=$file
        break
    fi
done
if [ -z "$shorter" ]; then
    echo "SKIP: no file of /sys/kernel or /sys/power holds less than its size says"
    rm -rf "$work"
    exit 77
fi
echo "game/odd/odd.gpe: $shorter"
# Given the card, the file and the command's words: the mount, then the check.
# shellcheck disable=SC2016 # expanded by the shell in the namespace
in_namespace='mount --bind "$2" "$1/game/odd/odd.gpe" || exit 77
card=$1
shift 2
exec "$@" --console wiz "$card"'
failed=""
for format in text json; do
    "${namespace[@]}" bash -c "$in_namespace" bash "$work/card" "$shorter" "$check" \
        --format=$format >"$work/$format" 2>"$work/errors"
    status=$?
    if [ $status -eq 77 ]; then
        echo "SKIP: no bind mount can be made in the mount namespace:"
        cat "$work/errors"
        rm -rf "$work"
        exit 77
    fi
    said=$(printf '%s\n' "launcher-check: the files changed while they were read" \
        "    rule: card.changed-while-read")
    [ $status -eq 4 ] || failed+="--format=$format: exit status $status, not 4"$'\n'
    [ "$(cat "$work/errors")" = "$said" ] ||
        failed+="--format=$format: errors not those of a check that gave up"$'\n'
done
[ -s "$work/text" ] && failed+="a report made"$'\n'
node - "$work/json" <<'SCRIPT' || failed+="--format=json: not the data of a check that gave up"$'\n'
const report = JSON.parse(require("fs").readFileSync(process.argv[2], "utf8"));
const wanted = [{ rule: "card.changed-while-read", status: 4,
                  lines: ["the files changed while they were read"] }];
if (report.status !== 4 || JSON.stringify(report.unreadable) !== JSON.stringify(wanted)) {
  console.log(JSON.stringify(report));
  process.exit(1);
}
SCRIPT
if [ -n "$failed" ]; then
    printf 'FAIL: %s' "$failed"
    for file in text json errors; do
        echo "--- $file:"
        cat "$work/$file"
    done
    exit 1
fi
rm -rf "$work"
echo "ok: gave up, and said so"
