#!/bin/bash
# Every rule of the card check is one that a row of cards.cmake reaches,
# and every rule a row names is one of the check's: the IDs of
# launcher-check --explain's list against those of the rows' RULES.
# Usage: every-rule-reached.sh LAUNCHER_CHECK REACHED
#   REACHED  the rows' RULES, an ID a line (tests/checker/CMakeLists.txt)
set -u
check=$1
reached=$2
listed=$("$check" --explain | cut -d' ' -f1 | sort -u) || exit 1
named=$(grep . "$reached" | sort -u)
if [ -z "$listed" ]; then
    echo "FAIL: launcher-check --explain lists no rule"
    exit 1
fi
failed=""
unreached=$(comm -23 <(echo "$listed") <(echo "$named"))
if [ -n "$unreached" ]; then
    echo "FAIL: no row of tests/checker/cards.cmake reaches the rules: ${unreached//$'\n'/ }"
    failed=yes
fi
unknown=$(comm -13 <(echo "$listed") <(echo "$named"))
if [ -n "$unknown" ]; then
    echo "FAIL: rows of tests/checker/cards.cmake name rules that the check lacks: ${unknown//$'\n'/ }"
    failed=yes
fi
[ -z "$failed" ] || exit 1
echo "ok: each of the $(echo "$listed" | wc -l) rules is reached by a row"
