#!/bin/bash
# One case of the card check, a row of cards.cmake: makes the row's card
# folder afresh, checks it with the command or on the page, and compares the
# exit status (on the page, its verdict's) and the report's lines with the
# row's: each text in a line, in the order of the texts, and no line that
# heads the report or a launcher's verdict said twice.
# Usage: run-case.sh WORK MAKE_CARD CHECK CONSOLE STATUS FOLDER AT FILE... -- TEXT...
#   CHECK    the command that checks, as a ;-list of words, given
#            --console CONSOLE [--at AT] FOLDER: launcher-check, or the page's
#            driver (run-page.mjs)
#   FOLDER   the folder given, in the card: . for its root
#   AT       the folder's path on the card, given with it, or - for none
#   FILE     one of the card's files, PATH=WHAT as make-card takes it
#   TEXT     a text that a line of the report must hold
set -u
work=$1
make_card=$2
IFS=';' read -ra check <<<"$3"
console=$4
expected_status=$5
folder=$6
at=$7
shift 7
files=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    files+=("$1")
    shift
done
[ $# -gt 0 ] && shift

rm -rf "$work"
mkdir -p "$work"
"$make_card" "$work/card" "${files[@]}" || exit 1
args=(--console "$console")
[ "$at" = - ] || args+=(--at "$at")
"${check[@]}" "${args[@]}" "$work/card/$folder" >"$work/report" 2>"$work/errors"
status=$?

failed=""
if [ "$status" -ne "$expected_status" ]; then
    echo "FAIL: exit status $status, not $expected_status"
    failed=yes
fi
mapfile -t lines <"$work/report"
from=0
for text; do
    at=$from
    while [ "$at" -lt "${#lines[@]}" ] && [[ ${lines[$at]} != *"$text"* ]]; do
        at=$((at + 1))
    done
    if [ "$at" -lt "${#lines[@]}" ]; then
        from=$at
    elif grep -qF -- "$text" "$work/report"; then
        echo "FAIL: the report's line that holds \"$text\" comes before the one of the text before"
        failed=yes
    else
        echo "FAIL: no line of the report holds: $text"
        failed=yes
    fi
done
repeated=$(grep -E '^(For the GP2X |This folder holds |\.?/)' "$work/report" | sort | uniq -d)
if [ -n "$repeated" ]; then
    echo "FAIL: the report says twice: $repeated"
    failed=yes
fi
if [ -n "$failed" ]; then
    echo "--- the report:"
    cat "$work/report"
    echo "--- its errors:"
    cat "$work/errors"
    exit 1
fi
cat "$work/report"
