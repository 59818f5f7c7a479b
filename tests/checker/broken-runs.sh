#!/bin/bash
# What the page's driver says where it has no verdict to give: the status
# BROKEN (10), never a verdict's, with why. A browser that won't start gives
# its own message; a page that never gets ready (a page of its own here),
# where the driver stopped; the page made to ask for a file on the network
# (without its content security policy, which would refuse it), that URL.
# Each leaves nothing in its TMPDIR, whatever the browser wrote.
# Usage: broken-runs.sh WORK DRIVER PAGE BROWSER
#   DRIVER   the page's driver, as a ;-list of words (node, run-page.mjs)
#   PAGE     the card check's page, check.html
#   BROWSER  the engine's browser and --engine ENGINE, as a ;-list of words
set -u
work=$1
IFS=';' read -ra driver <<<"$2"
page=$3
IFS=';' read -ra browser <<<"$4"
engine=${browser[-1]}
broken=10
rm -rf "$work"
mkdir -p "$work/card"
echo x >"$work/card/shuttle.gpe"
failed=""

# expect WHAT TEXT COMMAND...: COMMAND gives BROKEN, TEXT on its errors,
# and leaves its TMPDIR empty.
expect() {
    local what=$1 text=$2
    shift 2
    rm -rf "$work/tmp"
    mkdir "$work/tmp"
    TMPDIR=$work/tmp "$@" --console wiz "$work/card" >"$work/report" 2>"$work/errors"
    local status=$?
    local left
    left=$(find "$work/tmp" -mindepth 1)
    if [ -n "$left" ]; then
        echo "FAIL: $what left in its TMPDIR:"
        echo "$left"
        failed=yes
    fi
    if [ $status -ne $broken ] || ! grep -qF -- "$text" "$work/errors"; then
        echo "FAIL: $what gave status $status, not $broken, or its errors hold no: $text"
        cat "$work/report" "$work/errors"
        failed=yes
    else
        echo "$what: status $status"
        grep -v dbus "$work/errors"
    fi
}

message="this browser can't start here"
cat >"$work/browser" <<END
#!/bin/sh
echo "$message" >&2
exit 3
END
chmod +x "$work/browser"
expect "a browser that won't start" "$message" \
    "${driver[@]}" "$page" "$work/browser" --engine "$engine"

echo '<!DOCTYPE html><title>never ready</title>' >"$work/never-ready.html"
expect "a page that never gets ready" "it stopped at loading the page" \
    "${driver[@]}" "$work/never-ready.html" "${browser[@]}" --deadline 30

sed -e '/http-equiv="Content-Security-Policy"/,/>$/d' \
    -e 's|<body\([^>]*\)>|<body\1><img src="http://example.invalid/picture.png">|' "$page" >"$work/asking.html"
expect "a page that asks for the network" "the page asked for" \
    "${driver[@]}" "$work/asking.html" "${browser[@]}"

[ -z "$failed" ]
