#!/bin/sh
# Packs the card's zip as the console workflow does, and checks what the
# person who copies it onto a card gets: one folder, holding the launcher
# (stripped, executable, and passing the binary check), launcher.conf,
# README.txt and LICENSE.
# Usage: check-card.sh CPACK CMAKE CPACK_CONFIG WORK CHECK
set -u
cpack=$1
cmake=$2
config=$3
work=$4
check=$5
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

rm -rf "$work"
mkdir -p "$work/unpacked"
"$cpack" --config "$config" -B "$work" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    exit 1
}
set -- "$work"/*.zip
[ $# -eq 1 ] && [ -f "$1" ] || {
    echo "FAIL: no single zip in $work" >&2
    exit 1
}
zip=$1
echo "zip: $(basename "$zip"), $(wc -c <"$zip") bytes"
(cd "$work/unpacked" && "$cmake" -E tar xf "$zip") || exit 1

folders=$(ls "$work/unpacked")
[ "$(echo "$folders" | wc -l)" -eq 1 ] || fail "unpacks into more than one folder: $folders"
folder=$work/unpacked/$folders
[ "$folders" = "$(basename "$zip" .zip)" ] || fail "unpacks into $folders"
contents=$(cd "$folder" && find . | sort | tr '\n' ' ')
echo "contents: $contents"
[ "$contents" = ". ./LICENSE ./README.txt ./launcher ./launcher.conf " ] ||
    fail "holds $contents"

# The modes as the zip stores them.
"$cmake" -E tar tvf "$zip" >"$work/listing" || exit 1
grep -Eq '^-rwxr-xr-x .*/launcher$' "$work/listing" || fail "the launcher is not executable"
grep -Eq '^-rw-r--r-- .*/launcher.conf$' "$work/listing" || fail "launcher.conf has odd modes"
readelf -S "$folder/launcher" | grep -q '\.symtab' && fail "the launcher is not stripped"
[ "$(head -c 7 "$folder/launcher.conf")" = "shuttle" ] || fail "launcher.conf names no example"
grep -q '^MIT License$' "$folder/LICENSE" || fail "no MIT licence"
echo "launcher: $(wc -c <"$folder/launcher") bytes"
sh "$check" "$folder/launcher" || status=1
exit $status
