#!/bin/bash
# One case of the card check, a row of cards.cmake: makes the row's card
# folder afresh, checks it with the command or on the page, and compares the
# exit status (on the page, its verdict's) and the report's lines with the
# row's: each text in a line, in the order of the texts, and no line that
# heads the report or a launcher's verdict said twice, nor a name of its
# rules' words left unfilled ({?name}); and the rules that
# its lines "    rule: ID" name (and, of the command, its errors' lines, each
# after what it says of the folder) with the row's, as sets (the page puts
# the launchers that fail first), and, on the page, a disclosure of each
# ("Rule ID: its title", and its explanation, on a line of their own).
# Usage: run-case.sh WORK MAKE_CARD CHECK CONSOLE STATUS FOLDER AT FILE...
#                    [--first FILE...] --rules [ID...] -- TEXT...
#   CHECK    the command that checks, as a ;-list of words, given
#            --console CONSOLE [--at AT] FOLDER: launcher-check, or the page's
#            driver (run-page.mjs)
#   FOLDER   the folder given, in the card: . for its root
#   AT       the folder's path on the card, given with it, or - for none
#   FILE     one of the card's files, PATH=WHAT as make-card takes it
#   --first  the files of a card picked first, the row's card then picked
#            while the first is still read (--then: the page's driver only)
#   TEXT     a text that a line of the report must hold (or of the command's
#            errors, where it says what it didn't read; on the page, for
#            status 4, of the driver's errors)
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
while [ $# -gt 0 ] && [ "$1" != --rules ] && [ "$1" != --first ]; do
    files+=("$1")
    shift
done
first=()
if [ "${1-}" = --first ]; then
    shift
    while [ $# -gt 0 ] && [ "$1" != --rules ]; do
        first+=("$1")
        shift
    done
fi
[ $# -gt 0 ] && shift
rules=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    rules+=("$1")
    shift
done
[ $# -gt 0 ] && shift

rm -rf "$work"
mkdir -p "$work"
"$make_card" "$work/card" "${files[@]}" || exit 1
args=(--console "$console")
[ "$at" = - ] || args+=(--at "$at")
if [ ${#first[@]} -gt 0 ]; then
    "$make_card" "$work/first" "${first[@]}" || exit 1
    args+=("$work/first/$folder" --then)
fi
"${check[@]}" "${args[@]}" "$work/card/$folder" >"$work/report" 2>"$work/errors"
status=$?
# On the page, whose report puts the launchers that fail first, their
# blocks may come in another order than the texts.
in_order=yes
on_page=""
[[ ${check[*]} == *run-page.mjs* ]] && on_page=yes && in_order=""
said=("$work/report")
[ -z "$on_page" ] || [ "$expected_status" -eq 4 ] && said+=("$work/errors")

failed=""
if [ "$status" -ne "$expected_status" ]; then
    echo "FAIL: exit status $status, not $expected_status"
    failed=yes
fi
# What the card supplies is shown escaped: no control byte but the line ends.
if LC_ALL=C grep -q '[[:cntrl:]]' "$work/report"; then
    echo "FAIL: the report holds control bytes"
    failed=yes
fi
# Each name of a rule's words filled: none left as {?name} (rules.h).
unfilled=$(cat "${said[@]}" | grep -oE '\{\?[a-z0-9_.#-]+\}' | sort -u)
if [ -n "$unfilled" ]; then
    echo "FAIL: the report leaves names of its rules' words unfilled: ${unfilled//$'\n'/ }"
    failed=yes
fi
# The rules named, and the row's, each once.
named=$(cat "${said[@]}" | grep -oE '^    rule: [a-z0-9.-]+$' | cut -c 11- | sort -u)
wanted=$(printf '%s\n' "${rules[@]}" | grep . | sort -u)
if [ "$named" != "$wanted" ]; then
    echo "FAIL: the report's rules are not the row's RULES ${wanted//$'\n'/ }; put" \
        "RULES ${named//$'\n'/ }"
    failed=yes
fi
# On the page, the disclosure of each rule, apart from the report's lines.
disclosure='^Rule [a-z0-9.-]+: '
if [ -n "$on_page" ]; then
    for rule in $named; do
        if ! grep -qF "Rule $rule: " "$work/report"; then
            echo "FAIL: the page shows no disclosure of the rule $rule"
            failed=yes
        fi
    done
fi
mapfile -t lines < <(cat "${said[@]}" | grep -vE "$disclosure")
from=0
for text; do
    at=$from
    while [ "$at" -lt "${#lines[@]}" ] && [[ ${lines[$at]} != *"$text"* ]]; do
        at=$((at + 1))
    done
    if [ "$at" -lt "${#lines[@]}" ]; then
        [ -n "$in_order" ] && from=$at
    elif cat "${said[@]}" | grep -vE "$disclosure" | grep -qF -- "$text"; then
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
    cat -v "$work/report"
    echo "--- its errors:"
    cat "$work/errors"
    exit 1
fi
cat "$work/report"
