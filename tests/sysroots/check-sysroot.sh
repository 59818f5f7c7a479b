#!/bin/sh
# Checks that SYSROOT holds glibc VERSION for FIRMWARE: its loader
# lib/LOADER and lib/libc.so.6, of the firmware's ABI (EABI version 0 for the
# old ABI, 5 for the EABI) and soft-float, libc.so.6 asking for that loader,
# and defining the symbol versions of that release and none newer. The old
# ABI's must hold no instruction that the ARM920T lacks.
# Usage: check-sysroot.sh SYSROOT VERSION FIRMWARE LOADER
set -u
sysroot=$1
version=$2
firmware=$3
loader=$4
here=$(dirname "$0")
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

# The versions each release's libc.so.6 defines: its first, and its last.
case $version in
2.2.5) first=GLIBC_2.0 last="GLIBC_2.2 GLIBC_2.2.*" ;;
2.3.6) first=GLIBC_2.0 last="GLIBC_2.3 GLIBC_2.3.*" ;;
2.7) first=GLIBC_2.4 last=GLIBC_2.7 ;;
*)
    echo "FAIL: no console has glibc $version" >&2
    exit 1
    ;;
esac
case $firmware in
oldabi) eabi=0 ;;
eabi) eabi=5 ;;
*)
    echo "FAIL: no firmware $firmware" >&2
    exit 1
    ;;
esac

for library in "$loader" libc.so.6; do
    file=$sysroot/lib/$library
    if [ ! -f "$file" ]; then
        fail "the sysroot has no lib/$library"
        continue
    fi
    flags=$(readelf -h "$file" | sed -n 's/.*Flags:[[:space:]]*\(0x[0-9a-f]*\).*/\1/p')
    # The EABI version is the flags' top byte; EF_ARM_SOFT_FLOAT is 0x200.
    [ $((flags >> 24)) -eq $eabi ] || fail "$library: EABI version $((flags >> 24)), not $eabi"
    if [ $eabi -eq 0 ]; then
        [ $((flags & 0x200)) -ne 0 ] || fail "$library: its flags ($flags) don't say soft-float"
    else
        readelf -h "$file" | grep -q 'soft-float ABI' || fail "$library: not the soft-float ABI"
    fi
    soname=$(readelf -d "$file" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
    [ "$soname" = "$library" ] || fail "$library: its soname is '$soname'"
    if [ "$firmware" = oldabi ]; then
        if instructions=$(sh "$here/../binary/arm920t-instructions.sh" "$file" 2>&1); then
            echo "$library: $instructions"
        else
            fail "$library: ${instructions#FAIL: }"
        fi
    fi
    echo "$library: flags $flags"
done

interpreter=$(readelf -l "$sysroot/lib/libc.so.6" |
    sed -n 's/.*Requesting program interpreter: \(.*\)]/\1/p')
[ "$interpreter" = "/lib/$loader" ] || fail "libc.so.6 asks for the loader '$interpreter'"
defined=$(readelf -V "$sysroot/lib/libc.so.6" |
    sed -n '/version_d/,/^$/s/.*Name: \(GLIBC_[0-9.]*\)$/\1/p' | sort -V)
lowest=$(echo "$defined" | head -n 1)
highest=$(echo "$defined" | tail -n 1)
echo "libc.so.6: loader $interpreter; versions $lowest to $highest"
[ "$lowest" = "$first" ] || fail "libc.so.6's first version is '$lowest', not $first"
matched=no
set -f
for pattern in $last; do
    case $highest in
    $pattern) matched=yes ;;
    esac
done
[ $matched = yes ] || fail "libc.so.6's last version is '$highest', not glibc $version's"
exit $status
