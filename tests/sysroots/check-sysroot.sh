#!/bin/sh
# Checks that SYSROOT holds glibc VERSION for the firmware of FACTS, the
# facts file of its launcher's build (tests/binary-check/facts.sh reads it): its
# loader and lib/libc.so.6, of the firmware's ABI (EABI version 0 for the
# old ABI, 5 for the EABI) and soft-float, libc.so.6 asking for that loader,
# and defining the symbol versions of that release from the ABI's first and
# none newer. Built for ARMv4T (arch v4T), it must hold no instruction that
# the ARM920T lacks. Where the facts list the launcher's calls of the C
# library (cmake/oldabi-libc.txt), libc.so.6 defines each at its version
# there (an object of its size): the calls are true of this glibc.
# Usage: check-sysroot.sh SYSROOT VERSION FACTS
set -u
sysroot=$1
version=$2
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=../binary-check/facts.sh
. "$here/../binary-check/facts.sh"
read_facts "$3"
loader=${loader##*/}
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

# The last version that release X.Y or X.Y.Z defines: GLIBC_X.Y, or one of
# GLIBC_X.Y.*.
release=$(echo "$version" | sed -n 's/^\([0-9]*\.[0-9]*\).*/\1/p')
last="GLIBC_$release GLIBC_$release.*"
for library in "$loader" libc.so.6; do
    file=$sysroot/lib/$library
    if [ ! -f "$file" ]; then
        fail "the sysroot has no lib/$library"
        continue
    fi
    fault=$(abi_fault "$file" "$abi")
    [ -z "$fault" ] || fail "$library: $fault"
    soname=$(readelf -d "$file" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
    [ "$soname" = "$library" ] || fail "$library: its soname is '$soname'"
    if [ "$arch" = v4T ]; then
        if instructions=$(sh "$here/../binary-check/arm920t-instructions.sh" "$file" 2>&1); then
            echo "$library: $instructions"
        else
            fail "$library: ${instructions#FAIL: }"
        fi
    fi
    echo "$library: flags $(elf_flags "$file")"
done

interpreter=$(readelf -l "$sysroot/lib/libc.so.6" |
    sed -n 's/.*Requesting program interpreter: \(.*\)]/\1/p')
[ "$interpreter" = "/lib/$loader" ] || fail "libc.so.6 asks for the loader '$interpreter'"
defined=$(readelf -V "$sysroot/lib/libc.so.6" |
    sed -n '/version_d/,/^$/s/.*Name: \(GLIBC_[0-9.]*\)$/\1/p' | sort -V)
lowest=$(echo "$defined" | head -n 1)
highest=$(echo "$defined" | tail -n 1)
echo "libc.so.6: loader $interpreter; versions $lowest to $highest"
[ "$lowest" = "$first_version" ] ||
    fail "libc.so.6's first version is '$lowest', not $first_version"
matched=no
set -f
for pattern in $last; do
    # shellcheck disable=SC2254 # a pattern
    case $highest in
    $pattern) matched=yes ;;
    esac
done
[ $matched = yes ] || fail "libc.so.6's last version is '$highest', not glibc $version's"
set +f

if [ -n "$calls" ]; then
    # Defined symbols as "NAME VERSION SIZE TYPE", for the default version
    # (@@) and the others (@) alike.
    defines=$(readelf --dyn-syms -W "$sysroot/lib/libc.so.6" |
        awk '$7 != "UND" && $8 ~ /@/ { split($8, at, "@+"); print at[1], at[2], $3, $4 }')
    checked=0
    while read -r symbol kind wanted; do
        checked=$((checked + 1))
        found=$(echo "$defines" | awk -v name="$symbol" -v version="$wanted" \
            '$1 == name && $2 == version { print $3, $4; exit }')
        case $kind:$found in
        *:) fail "libc.so.6 doesn't define $symbol@$wanted ($calls_file)" ;;
        function:*" FUNC") ;;
        object:*) [ "$found" = "${kind#object:} OBJECT" ] ||
            fail "libc.so.6's $symbol@$wanted is '$found', not an object of ${kind#object:} bytes" ;;
        *) fail "libc.so.6's $symbol@$wanted is '$found', not a $kind" ;;
        esac
    done <<EOF
$calls
EOF
    echo "libc.so.6: defines the $checked calls of $(basename "$calls_file")"
fi
exit $status
