#!/bin/sh
# Checks a built launcher for what a console's firmware can run:
# - it needs the C library alone, and imports nothing that only a C++
#   runtime provides;
# - it imports no symbol version newer than GLIBC_2.7, the consoles' glibc,
#   but for __libc_start_main@GLIBC_2.34, which the start files of a recent
#   glibc (the host's, or Debian's cross toolchain's) force on every program;
# - built for ARM: 32-bit EABI version 5, ARMv5TE(J), no VFP or NEON, soft-float.
# Prints the size of the stripped copy beside it.
# Usage: check-binary.sh LAUNCHER
set -u
binary=$1
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

needed=$(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
echo "needs: $needed"
[ "$needed" = "libc.so.6" ] || fail "it must need libc.so.6 alone"

imports=$(readelf --dyn-syms -W "$binary" | awk '$7 == "UND" && $8 != "" { print $8 }')
for import in $imports; do
    name=${import%%@*}
    version=${import##*@}
    [ "$version" = "$import" ] && version=
    case $name in
    __cxa_finalize | __cxa_atexit) ;;
    _Z* | _Unwind_* | __gxx_personality* | __cxa_*) fail "imports $import from a C++ runtime" ;;
    esac
    case $version in
    GLIBC_*)
        number=${version#GLIBC_}
        newest=$(printf '%s\n' 2.7 "$number" | sort -V | tail -n 1)
        if [ "$newest" != 2.7 ] && [ "$import" != "__libc_start_main@GLIBC_2.34" ]; then
            fail "imports $import, newer than GLIBC_2.7"
        fi
        ;;
    esac
done
echo "imports: $(echo $imports)"

if readelf -h "$binary" | grep -q 'Machine:[[:space:]]*ARM$'; then
    header=$(readelf -h "$binary")
    attributes=$(readelf -A "$binary")
    echo "$header" | grep -q 'Class:[[:space:]]*ELF32' || fail "not a 32-bit ELF"
    echo "$header" | grep -q 'Version5 EABI' || fail "not EABI version 5"
    echo "$header" | grep -q 'soft-float ABI' || fail "not the soft-float ABI"
    echo "$attributes" | grep -Eq 'Tag_CPU_arch: v5TEJ?$' || fail "not built for ARMv5TE"
    if echo "$attributes" | grep -Eq 'Tag_(FP_arch|VFP_arch|Advanced_SIMD_arch|MVE_arch)'; then
        fail "uses VFP or NEON"
    fi
    if echo "$attributes" | grep -q 'Tag_ABI_VFP_args: VFP registers'; then
        fail "passes arguments in VFP registers"
    fi
    echo "arm: $(echo "$attributes" | grep -E 'Tag_CPU_(name|arch):' | tr -s ' \n' ' ')"
fi

if [ -f "$binary.stripped" ]; then
    echo "stripped size: $(wc -c < "$binary.stripped") bytes"
fi
exit $status
