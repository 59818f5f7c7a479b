#!/bin/sh
# Checks a built launcher for what a console's firmware can load and run.
# Always:
# - it needs the C library alone, and imports nothing that only a C++
#   runtime provides.
# Built for ARM, where it must load under every EABI glibc since 2.4 on
# Linux 2.6.24:
# - a 32-bit, EABI version 5, soft-float, fixed-address executable (ET_EXEC)
#   for ARMv5TE(J), without VFP or NEON, asking for /lib/ld-linux.so.3;
# - every symbol version it needs is GLIBC_2.4, the first of ARM's EABI
#   (an import without a version must be weak);
# - a classic hash table (DT_HASH), the only one that older loaders read;
# - no ABI note that asks for a Linux newer than 2.6.24;
# - without the C library's start files (no DT_INIT), nothing runs the
#   program's own constructors under an old glibc, so it has none.
# Built for the host: no symbol version newer than GLIBC_2.7, but for
# __libc_start_main@GLIBC_2.34, which the start files of a recent glibc
# force on every program.
# Prints the size of the stripped copy beside it, if there is one.
# Usage: check-binary.sh LAUNCHER
set -u
binary=$1
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}
# True when version $1 is newer than version $2.
newer() {
    [ "$1" != "$2" ] && [ "$(printf '%s\n' "$1" "$2" | sort -V | tail -n 1)" = "$1" ]
}

header=$(readelf -h "$binary") || exit 1
dynamic=$(readelf -d "$binary")
arm=false
echo "$header" | grep -q 'Machine:[[:space:]]*ARM$' && arm=true

needed=$(echo "$dynamic" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
echo "needs: $needed"
[ "$needed" = "libc.so.6" ] || fail "it must need libc.so.6 alone"

# Undefined dynamic symbols as "NAME@VERSION BINDING" (no @ without a version).
imports=$(readelf --dyn-syms -W "$binary" | awk '$7 == "UND" && $8 != "" { print $8, $5 }')
while read -r import binding; do
    [ -n "$import" ] || continue
    name=${import%%@*}
    version=${import#"$name"}
    version=${version#@}
    case $name in
    __cxa_finalize | __cxa_atexit) ;;
    _Z* | _Unwind_* | __gxx_personality* | __cxa_*) fail "imports $import from a C++ runtime" ;;
    esac
    if $arm; then
        if [ -z "$version" ]; then
            [ "$binding" = WEAK ] || fail "imports $name without a version"
        elif [ "$version" != GLIBC_2.4 ]; then
            fail "imports $import: a console's glibc has GLIBC_2.4"
        fi
    else
        case $version in
        GLIBC_*)
            if newer "${version#GLIBC_}" 2.7 && [ "$import" != __libc_start_main@GLIBC_2.34 ]; then
                fail "imports $import, newer than GLIBC_2.7"
            fi
            ;;
        esac
    fi
done <<EOF
$imports
EOF
echo "imports: $(echo "$imports" | awk '{ print $1 }' | tr '\n' ' ')"

if $arm; then
    attributes=$(readelf -A "$binary")
    echo "$header" | grep -q 'Class:[[:space:]]*ELF32' || fail "not a 32-bit ELF"
    echo "$header" | grep -q 'Version5 EABI' || fail "not EABI version 5"
    echo "$header" | grep -q 'soft-float ABI' || fail "not the soft-float ABI"
    echo "$header" | grep -q 'Type:[[:space:]]*EXEC ' ||
        fail "not a fixed-address executable: $(echo "$header" | sed -n 's/.*Type:[[:space:]]*//p')"
    echo "$attributes" | grep -Eq 'Tag_CPU_arch: v5TEJ?$' || fail "not built for ARMv5TE"
    if echo "$attributes" | grep -Eq 'Tag_(FP_arch|VFP_arch|Advanced_SIMD_arch|MVE_arch)'; then
        fail "uses VFP or NEON"
    fi
    if echo "$attributes" | grep -q 'Tag_ABI_VFP_args: VFP registers'; then
        fail "passes arguments in VFP registers"
    fi
    interpreter=$(readelf -l "$binary" | sed -n 's/.*Requesting program interpreter: \(.*\)]/\1/p')
    [ "$interpreter" = /lib/ld-linux.so.3 ] || fail "asks for the interpreter '$interpreter'"
    versions=$(readelf -V "$binary" | sed -n 's/.*Name: \([^ ]*\).*Flags.*/\1/p' | tr '\n' ' ')
    versions=${versions% }
    [ "$versions" = GLIBC_2.4 ] || fail "needs the versions $versions, not GLIBC_2.4 alone"
    echo "$dynamic" | grep -q '(HASH)' || fail "has no DT_HASH table"
    abi=$(readelf -n "$binary" | sed -n 's/.*OS: Linux, ABI: \([0-9.]*\).*/\1/p')
    if [ -n "$abi" ] && newer "$abi" 2.6.24; then
        fail "its ABI note asks for Linux $abi"
    fi
    if ! echo "$dynamic" | grep -q '(INIT)'; then
        for tag in INIT_ARRAY PREINIT_ARRAY; do
            echo "$dynamic" | grep -q "($tag)" && fail "has constructors ($tag), which nothing runs"
        done
    fi
    echo "arm: $(echo "$attributes" | grep -E 'Tag_CPU_(name|arch):' | tr -s ' \n' ' ')"
    echo "versions: $versions; ABI note: ${abi:-none}; entry: $(echo "$dynamic" |
        grep -q '(INIT)' && echo "the C library's start files" || echo "its own")"
fi

if [ -f "$binary.stripped" ]; then
    echo "stripped size: $(wc -c < "$binary.stripped") bytes"
fi
exit $status
