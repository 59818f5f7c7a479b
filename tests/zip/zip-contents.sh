#!/bin/sh
# Packs the card's zips as the console workflow does, and checks what the
# person who copies one onto a card gets: exactly the zips named, each
# unpacking into one folder of its own name, holding the launcher (stripped,
# executable, and passing the binary check for its ABI),
# launcher.conf, a README.txt for its consoles (with what to look for when
# the log says FAILED !), the card check's page check.html and LICENSE.
# The launcher must be the build's stripped copy of the launcher that the
# binary check read whole, instructions and all. Packed again, under
# another time zone and umask, the zips are the same bytes.
# Usage: zip-contents.sh CPACK CMAKE CPACK_CONFIG WORK CHECK CARD...
#   CARD: ZIP STRIPPED FACTS, three words: the zip's name, the stripped
#   launcher, and the facts file of its ABI (check-binary.sh)
set -u
cpack=$1
cmake=$2
config=$3
work=$4
check=$5
shift 5
# shellcheck source-path=SCRIPTDIR source=../binary-check/facts.sh
. "$(dirname "$check")/facts.sh"
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

rm -rf "$work"
mkdir -p "$work"
"$cpack" --config "$config" -B "$work" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    exit 1
}
[ $(($# % 3)) -eq 0 ] || {
    echo "FAIL: $# words of cards, not three a card"
    exit 1
}
made=$(cd "$work" && for zip in *.zip; do [ -f "$zip" ] && echo "$zip"; done | sort | tr '\n' ' ')
names=$(n=0; for word in "$@"; do [ $((n % 3)) -eq 0 ] && echo "$word"; n=$((n + 1)); done)
loaders=$(n=0; for word in "$@"; do
    [ $((n % 3)) -eq 2 ] && (read_facts "$word" && echo "$loader")
    n=$((n + 1))
done)
expected=$(echo "$names" | sort | tr '\n' ' ')
echo "zips: $made"
[ "$made" = "$expected" ] || fail "packs $made, not $expected"
mkdir -p "$work/again"
(umask 077 && TZ=XST-9 "$cpack" --config "$config" -B "$work/again" >"$work/again/cpack.log" 2>&1) || {
    cat "$work/again/cpack.log"
    exit 1
}
for zip in $made; do
    cmp -s "$work/$zip" "$work/again/$zip" ||
        fail "$zip, packed again under another time zone and umask, is other bytes"
done

while [ $# -ge 3 ]; do
    zip=$work/$1
    stripped=$2
    facts=$3
    shift 3
    read_facts "$facts"
    name=$(basename "$zip" .zip)
    [ -f "$zip" ] || continue
    echo "== $name.zip, $(wc -c <"$zip") bytes, for the $abi launcher"
    unpacked=$work/unpacked-$abi
    mkdir -p "$unpacked"
    (cd "$unpacked" && "$cmake" -E tar xf "$zip") || exit 1

    folders=$(ls "$unpacked")
    [ "$folders" = "$name" ] || fail "$name.zip unpacks into $folders"
    folder=$unpacked/$name
    contents=$(cd "$folder" && find . | sort | tr '\n' ' ')
    echo "contents: $contents"
    [ "$contents" = ". ./LICENSE ./README.txt ./check.html ./launcher ./launcher.conf " ] ||
        fail "$name.zip holds $contents"

    # The modes as the zip stores them.
    "$cmake" -E tar tvf "$zip" >"$work/$name.listing" || exit 1
    grep -Eq '^-rwxr-xr-x .*/launcher$' "$work/$name.listing" ||
        fail "$name.zip: the launcher is not executable"
    grep -Eq '^-rw-r--r-- .*/launcher.conf$' "$work/$name.listing" ||
        fail "$name.zip: launcher.conf has odd modes"
    readelf -S "$folder/launcher" | grep -q '\.symtab' && fail "$name.zip: the launcher is not stripped"
    [ "$(head -c 7 "$folder/launcher.conf")" = "shuttle" ] ||
        fail "$name.zip: launcher.conf names no example"
    grep -q '^MIT License$' "$folder/LICENSE" || fail "$name.zip: no MIT licence"
    # Its README, for a PC, has Windows line ends throughout.
    tr -d '\r' <"$folder/README.txt" >"$work/$name.README"
    [ "$(grep -c "$(printf '\r')\$" "$folder/README.txt")" -eq "$(wc -l <"$work/$name.README")" ] ||
        fail "$name.zip: README.txt's lines don't all end in CR LF"
    # It names the consoles it is for, and tells every zip apart, by its
    # consoles and its loader.
    sed -n 's/^This zip is for the \(.*\)\.$/for: \1/p' "$work/$name.README"
    grep -qxF "This zip is for the $consoles." "$work/$name.README" ||
        fail "$name.zip: README.txt doesn't say it is for the $consoles"
    for other in $names $loaders; do
        grep -qF "$other" "$work/$name.README" || fail "$name.zip: README.txt doesn't name $other"
    done
    # Its steps onto the card begin with the card check's page.
    sed -n '/^Onto the card$/,/^1\. /p' "$work/$name.README" | grep -q 'open check.html' ||
        fail "$name.zip: README.txt's steps don't begin with check.html"
    # The step that saves launcher.conf warns of an editor's
    # launcher.conf.txt, said there alone.
    sed -n '/^2\. /,/^3\. /p' "$work/$name.README" | grep -qF 'launcher.conf.txt' ||
        fail "$name.zip: README.txt's step 2, which saves launcher.conf, doesn't warn of launcher.conf.txt"
    [ "$(grep -c 'launcher\.conf\.txt' "$work/$name.README")" -eq 1 ] ||
        fail "$name.zip: README.txt speaks of launcher.conf.txt elsewhere than in step 2"
    # It says what to look for, with the card in a PC, when the log says
    # FAILED !: each usual cause, and how to tell it.
    section=$(sed -n '/^When the log says FAILED !$/,/^$/p' "$work/$name.README")
    if [ -z "$section" ]; then
        fail "$name.zip: README.txt has no section for a log that says FAILED !"
    else
        for tell in 'wrong name in launcher.conf' 'names the .gpe, the launcher itself' \
            'Capitals don'"'"'t matter' 'readelf -l GAME | grep interpreter' '"ld-linux.so."' \
            'in the list above' '99 characters' '"#!' 'file GAME' 'open' 'check.html'; do
            echo "$section" | grep -qF -- "$tell" ||
                fail "$name.zip: README.txt's FAILED ! section doesn't say: $tell"
        done
    fi
    # And how to recover a console that its menu never came back to.
    sed -n "/^When the menu doesn't come back\$/,/^\$/p" "$work/$name.README" |
        grep -q 'put back what was there' ||
        fail "$name.zip: README.txt doesn't say what to do when the menu doesn't come back"
    echo "launcher: $(wc -c <"$folder/launcher") bytes"
    cmp -s "$folder/launcher" "$stripped" || fail "$name.zip: the launcher is not $stripped"
    sh "$check" "$folder/launcher" "$facts" || status=1
done
exit $status
