#!/bin/sh
# Checks that TWIN, made by oldabi_twin from an old-ABI LAUNCHER, is the
# launcher's bytes but for what it asks of the C library: every byte that
# differs lies in the interpreter's name, the dynamic string table or the
# table of needed versions, and the twin asks for /lib/ld-linux.so.3 and
# GLIBC_2.4 alone. Its code is then the launcher's, byte for byte.
# Usage: check-twin.sh LAUNCHER TWIN
set -u
launcher=$1
twin=$2
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

[ "$(wc -c <"$launcher")" -eq "$(wc -c <"$twin")" ] || fail "the twin's size differs"
# The renamed sections as "FIRST LAST" byte offsets, counted from 1 as cmp does.
ranges=$(readelf -S -W "$launcher" | sed -n 's/^ *\[ *[0-9]*\] //p' |
    awk '$1 ~ /^\.(interp|dynstr|gnu\.version_r)$/ { print $4, $5 }' |
    while read -r offset size; do
        echo $((0x$offset + 1)) $((0x$offset + 0x$size))
    done)
differing=$(cmp -l "$launcher" "$twin" | awk '{ print $1 }')
outside=0
for offset in $differing; do
    inside=false
    while read -r first last; do
        [ "$offset" -ge "$first" ] && [ "$offset" -le "$last" ] && inside=true
    done <<END
$ranges
END
    $inside || outside=$((outside + 1))
done
[ "$outside" -eq 0 ] || fail "$outside bytes differ outside the names of the interpreter and versions"
[ -n "$differing" ] || fail "the twin is the launcher itself"

interpreter=$(readelf -l "$twin" | sed -n 's/.*Requesting program interpreter: \(.*\)]/\1/p')
[ "$interpreter" = /lib/ld-linux.so.3 ] || fail "the twin asks for '$interpreter'"
versions=$(readelf -V "$twin" | sed -n 's/.*Name: \([^ ]*\).*Flags.*/\1/p' | sort -u | tr '\n' ' ')
[ "$versions" = "GLIBC_2.4 " ] || fail "the twin needs $versions"
echo "differing bytes: $(echo "$differing" | wc -w), $outside of them outside those names"
echo "the twin asks for $interpreter and $versions"
exit $status
