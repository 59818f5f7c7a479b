#!/bin/sh
# Checks a built launcher for what a console's firmware can load and run
# (cmake/firmwares.cmake).
# Always:
# - it needs the C library alone, and imports nothing that only a C++
#   runtime provides.
# Built for ARM, for FIRMWARE:
# - a 32-bit, soft-float, fixed-address executable (ET_EXEC) without VFP or
#   NEON, its imports all versioned (an import without a version must be
#   weak), and with a classic hash table (DT_HASH);
# - without the C library's start files (no DT_INIT), nothing runs the
#   program's own constructors under an old glibc, so it has none;
# - eabi, for every EABI glibc since 2.4 on Linux 2.6.24: EABI version 5,
#   for ARMv5TE(J), asking for /lib/ld-linux.so.3; every symbol version it
#   needs is GLIBC_2.4, the first of ARM's EABI; no ABI note asks for a
#   Linux newer than 2.6.24;
# - oldabi, for glibc 2.2.5 on Linux 2.4.25 and glibc 2.3.6 on 2.6.24: the
#   old ABI (EABI version 0), whose flags don't say VFP alone (the kernel
#   then wants a VFP unit), for ARMv4T (where the build records it) and with
#   no instruction that the ARM920T lacks, asking for /lib/ld-linux.so.2; it needs GLIBC_2.0 and,
#   for the new stdio's fopen and fclose, GLIBC_2.1, nothing else; no
#   DT_GNU_HASH nor any other dynamic tag that glibc 2.2.5's loader doesn't
#   know (it stops at one); it exports _IO_stdin_used, without which that
#   glibc hands it the old stdio's streams; no ABI note asks for a Linux
#   newer than 2.4.25.
# Built for the host: no symbol version newer than GLIBC_2.7, the Caanoo's
# glibc and the newest of the consoles' (a call imported at a later version
# is in no console's C library), but for __libc_start_main@GLIBC_2.34,
# which the start files of a recent glibc force on every program, and stat
# and fstat at GLIBC_2.33, which a recent glibc's headers call where the
# consoles' builds call __xstat and __fxstat (src/arm_start.S).
# Some rules are stricter than a console's loader, on purpose; the programs
# of check-binary-rejects.sh, run under each console's own C library, show
# which. A zip serves all the consoles of its ABI, so the old ABI's launcher
# is held to the oldest of them: glibc 2.3.6's loader takes a GNU hash and
# GLIBC_2.3, and the Wiz's CPU runs ARMv5 code, which the F100's glibc 2.2.5
# and ARM920T refuse. The old ABI's loaders take posix_memalign@GLIBC_2.2
# (glibc 2.2.5 has it, but the launcher's calls are all older, so a newer
# version is a call that changed), a program that doesn't export
# _IO_stdin_used (under glibc 2.2.5 the launcher then logs the same bytes,
# through the old stdio's streams), and one with the EABI's flags, whose
# calls then follow other rules than the C library's. No loader reads the
# program's own ABI note, and glibc 2.7's takes a position-independent
# program and a GNU hash alone: the note says which Linux the program was
# made for, the start routine needs a fixed address, and an EABI glibc
# before 2.5 knows no GNU hash.
# Prints the size of the stripped copy beside it, if there is one.
# The instructions are read by arm920t-instructions.sh beside this script,
# from the symbol table's map of code and data: a stripped launcher's are
# not read.
# Usage: check-binary.sh LAUNCHER [FIRMWARE]
set -u
binary=$1
firmware=${2:-host}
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
if echo "$header" | grep -q 'Machine:[[:space:]]*ARM$'; then
    case $firmware in
    eabi | oldabi) ;;
    *)
        echo "FAIL: an ARM build: name its firmware, eabi or oldabi" >&2
        exit 1
        ;;
    esac
elif [ "$firmware" != host ]; then
    echo "FAIL: not an ARM program, so not for the $firmware firmware" >&2
    exit 1
fi

needed=$(echo "$dynamic" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
echo "needs: $needed"
[ "$needed" = "libc.so.6" ] || fail "it must need libc.so.6 alone"

# The version at which the firmware's glibc has an import NAME.
wanted_version() {
    case $firmware in
    eabi) echo GLIBC_2.4 ;;
    oldabi)
        case $1 in
        fopen | fclose) echo GLIBC_2.1 ;;
        *) echo GLIBC_2.0 ;;
        esac
        ;;
    esac
}

# Undefined dynamic symbols as "NAME@VERSION BINDING" (no @ without a version).
imports=$(readelf --dyn-syms -W "$binary" | awk '$7 == "UND" && $8 != "" { print $8, $5 }')
while read -r import binding; do
    [ -n "$import" ] || continue
    name=${import%%@*}
    version=${import#"$name"}
    version=${version#@}
    case $name in
    # Both are the C library's, not a C++ runtime's: the host's start files
    # (gcc's crtbeginS.o) import __cxa_finalize weakly, and C++ registers
    # static destructors with __cxa_atexit.
    __cxa_finalize | __cxa_atexit) ;;
    _Z* | _Unwind_* | __gxx_personality* | __cxa_*) fail "imports $import from a C++ runtime" ;;
    esac
    if [ "$firmware" = host ]; then
        case $version in
        GLIBC_*)
            case $import in
            __libc_start_main@GLIBC_2.34 | stat@GLIBC_2.33 | fstat@GLIBC_2.33) ;;
            *) newer "${version#GLIBC_}" 2.7 && fail "imports $import, newer than GLIBC_2.7" ;;
            esac
            ;;
        esac
    elif [ -z "$version" ]; then
        [ "$binding" = WEAK ] || fail "imports $name without a version"
    elif [ "$version" != "$(wanted_version "$name")" ]; then
        fail "imports $import: the $firmware firmware's glibc has it as $(wanted_version "$name")"
    fi
done <<EOF
$imports
EOF
echo "imports: $(echo "$imports" | awk '{ print $1 }' | tr '\n' ' ')"

if [ "$firmware" != host ]; then
    attributes=$(readelf -A "$binary")
    flags=$(echo "$header" | sed -n 's/.*Flags:[[:space:]]*\(0x[0-9a-f]*\).*/\1/p')
    echo "$header" | grep -q 'Class:[[:space:]]*ELF32' || fail "not a 32-bit ELF"
    echo "$header" | grep -q 'Type:[[:space:]]*EXEC ' ||
        fail "not a fixed-address executable: $(echo "$header" | sed -n 's/.*Type:[[:space:]]*//p')"
    if echo "$attributes" | grep -Eq 'Tag_(FP_arch|VFP_arch|Advanced_SIMD_arch|MVE_arch)'; then
        fail "uses VFP or NEON"
    fi
    if echo "$attributes" | grep -q 'Tag_ABI_VFP_args: VFP registers'; then
        fail "passes arguments in VFP registers"
    fi
    echo "$dynamic" | grep -q '(HASH)' || fail "has no DT_HASH table"
    if ! echo "$dynamic" | grep -q '(INIT)'; then
        for tag in INIT_ARRAY PREINIT_ARRAY; do
            echo "$dynamic" | grep -q "($tag)" && fail "has constructors ($tag), which nothing runs"
        done
    fi
    interpreter=$(readelf -l "$binary" | sed -n 's/.*Requesting program interpreter: \(.*\)]/\1/p')
    versions=$(readelf -V "$binary" | sed -n 's/.*Name: \([^ ]*\).*Flags.*/\1/p' | sort -V |
        tr '\n' ' ')
    versions=${versions% }
    abi=$(readelf -n "$binary" | sed -n 's/.*OS: Linux, ABI: \([0-9.]*\).*/\1/p')

    if [ "$firmware" = eabi ]; then
        linux=2.6.24
        echo "$header" | grep -q 'Version5 EABI' || fail "not EABI version 5"
        echo "$header" | grep -q 'soft-float ABI' || fail "not the soft-float ABI"
        echo "$attributes" | grep -Eq 'Tag_CPU_arch: v5TEJ?$' || fail "not built for ARMv5TE"
        [ "$interpreter" = /lib/ld-linux.so.3 ] || fail "asks for the interpreter '$interpreter'"
        [ "$versions" = GLIBC_2.4 ] || fail "needs the versions $versions, not GLIBC_2.4 alone"
    else
        linux=2.4.25
        # The EABI version is the flags' top byte; EF_ARM_SOFT_FLOAT is 0x200.
        [ $((flags >> 24)) -eq 0 ] || fail "not the old ABI: its flags are $flags"
        [ $((flags & 0x200)) -ne 0 ] || fail "its flags ($flags) don't say soft-float"
        # Old toolchains (a console's gcc 4.0) record no architecture: then
        # the instructions alone tell.
        if [ -n "$attributes" ]; then
            echo "$attributes" | grep -Eq 'Tag_CPU_arch: v4T$' || fail "not built for ARMv4T"
        fi
        [ "$interpreter" = /lib/ld-linux.so.2 ] || fail "asks for the interpreter '$interpreter'"
        case $versions in
        GLIBC_2.0 | "GLIBC_2.0 GLIBC_2.1") ;;
        *) fail "needs the versions $versions, not GLIBC_2.0 and GLIBC_2.1 alone" ;;
        esac
        # glibc 2.2.5 knows the tags below DT_NUM (34), the version tags
        # 0x6ffffff0 to 0x6fffffff, and DT_AUXILIARY to DT_FILTER.
        for tag in $(echo "$dynamic" | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
            if [ $((tag)) -ge 34 ] && { [ $((tag)) -lt $((0x6ffffff0)) ] ||
                [ $((tag)) -gt $((0x6fffffff)) ]; } && [ $((tag)) -lt $((0x7ffffffd)) ]; then
                fail "has the dynamic tag $tag$(echo "$dynamic" |
                    sed -n "s/^ *$tag (\([^)]*\)).*/ (\1)/p"), which glibc 2.2.5's loader stops at"
            fi
        done
        readelf --dyn-syms -W "$binary" |
            awk '$8 == "_IO_stdin_used" && $7 != "UND" && $4 == "OBJECT" { found = 1 }
                 END { exit !found }' || fail "doesn't export _IO_stdin_used"
        if readelf -s "$binary" | grep -q ' \$a$'; then
            instructions=$(sh "$(dirname "$0")/arm920t-instructions.sh" "$binary" 2>&1) ||
                fail "${instructions#FAIL: }"
        elif [ -n "$attributes" ]; then
            instructions="not read: no symbol table"
        else
            fail "records no architecture, and has no symbol table to read its instructions by"
        fi
    fi
    if [ -n "$abi" ] && newer "$abi" $linux; then
        fail "its ABI note asks for Linux $abi"
    fi
    echo "arm: $(echo "$attributes" | grep -E 'Tag_CPU_(name|arch):' | tr -s ' \n' ' ')flags $flags"
    echo "interpreter: $interpreter; versions: $versions; ABI note: ${abi:-none}; entry: $(
        echo "$dynamic" | grep -q '(INIT)' && echo "the C library's start files" || echo "its own")"
    [ "$firmware" = oldabi ] && echo "instructions: $instructions"
fi

if [ -f "$binary.stripped" ]; then
    echo "stripped size: $(wc -c < "$binary.stripped") bytes"
fi
exit $status
