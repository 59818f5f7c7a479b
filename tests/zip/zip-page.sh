#!/bin/bash
# The card check's page as each zip holds it, opened from file:// in a
# browser without the network, on a game's folder
# made of the zip as its README.txt says (the zip's launcher as shuttle.gpe,
# its launcher.conf, and a game of the console's ABI: a copy of the launcher
# that reads another file than launcher.conf, so no launcher itself, since a
# second launcher as the game would log FAILED !):
# for the first console of the zip's ABI, the game starts; for a
# console of the other ABI, the menu won't come back; with the console's
# list left alone, the page of a zip for one console says the game starts,
# and that of a zip for several gives no verdict until one is chosen.
# With --axe AXE_MIN_JS or --keyboard (the driver's options: held to
# axe-core's rules, or used by keyboard alone), the page instead on the card
# with a second game, a text, which logs FAILED !, for the first console,
# its root given with its place.
# Usage: zip-page.sh CMAKE ZIPS WORK DRIVER BROWSER [--axe AXE_MIN_JS |
#                    --keyboard] CARD...
#   ZIPS    the folder where zip.contents packed the zips
#   DRIVER  the page's driver, as a ;-list of words (node, run-page.mjs),
#           given PAGE, BROWSER and the check's arguments
#   BROWSER the engine's browser and --engine ENGINE, as a ;-list of words
#   CARD    ZIP CONSOLE OTHER_CONSOLE SERVED, four words each: SERVED is
#           how many consoles the zip is for
set -u
cmake=$1
zips=$2
work=$3
IFS=';' read -ra driver <<<"$4"
IFS=';' read -ra browser <<<"$5"
shift 5
usage=()
case ${1-} in
--axe)
    usage=(--axe "$2")
    shift 2
    ;;
--keyboard)
    usage=(--keyboard)
    shift
    ;;
esac
status=0
fail() {
    echo "FAIL: $*"
    status=1
}
rm -rf "$work"
mkdir -p "$work"
while [ $# -ge 4 ]; do
    zip=$1
    console=$2
    other=$3
    served=$4
    shift 4
    name=$(basename "$zip" .zip)
    unpacked=$work/$name
    mkdir -p "$unpacked"
    (cd "$unpacked" && "$cmake" -E tar xf "$zips/$zip") || exit 1
    folder=$unpacked/$name
    page=$folder/check.html
    echo "== $zip: check.html, $(wc -c <"$page") bytes"
    card=$work/card-$name
    mkdir -p "$card/game/shuttle"
    cp "$folder/launcher" "$card/game/shuttle/shuttle.gpe"
    cp "$folder/launcher.conf" "$card/game/shuttle/"
    LC_ALL=C perl -0777 -pe 's/launcher\.conf/shuttle.save\0/g' "$folder/launcher" \
        >"$card/game/shuttle/shuttle"
    chmod +x "$card/game/shuttle/shuttle"
    # check CONSOLE STATUS TEXT [OPTION...]: the page's verdict on the card
    # for CONSOLE (- to leave the list alone), given the driver's OPTIONs.
    check() {
        local chosen=(--console "$1")
        [ "$1" = - ] && chosen=()
        "${driver[@]}" "$page" "${browser[@]}" "${chosen[@]}" "${@:4}" "$card" \
            >"$work/report" 2>"$work/errors"
        local got=$?
        cat "$work/report"
        if [ $got -ne "$2" ] || ! grep -qF -- "$3" "$work/report"; then
            fail "$zip's page for the $1 gave status $got, not $2, or no line holds: $3"
            cat "$work/errors"
        fi
    }
    starts="/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle"
    if [ ${#usage[@]} -gt 0 ]; then
        mkdir -p "$card/game/racer"
        cp "$folder/launcher" "$card/game/racer/racer.gpe"
        echo racer >"$card/game/racer/launcher.conf"
        echo "not a game" >"$card/game/racer/racer"
        check "$console" 1 "/game/racer/racer.gpe: FAILED !" --at / "${usage[@]}"
        grep -qF -- "$starts" "$work/report" || fail "$zip's page shows no line: $starts"
        continue
    fi
    check "$console" 0 "$starts"
    check "$other" 2 "/game/shuttle/shuttle.gpe: the menu won't come back"
    # The driver's status for a page that shows no verdict.
    no_verdict=11
    if [ "$served" -eq 1 ]; then
        check - 0 "$starts"
    else
        check - $no_verdict "Choose the console"
    fi
done
exit $status
