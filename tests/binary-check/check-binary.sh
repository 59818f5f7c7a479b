#!/bin/sh
# Checks a built launcher for what a console's firmware can load and run.
# The facts of the firmware's consoles come from the facts file of its build
# (cmake/abis.cmake writes it, from cmake/consoles.cmake, and says what
# each fact is; facts.sh beside this script reads it): abi, host or the
# firmware's ABI; arch, the architecture its code must be for, as
# Tag_CPU_arch says it (the same with J, for Jazelle, passes too); loader;
# the oldest linux and glibc of its consoles (for host, the newest glibc);
# and calls, the calls of the firmware's C library that it may import, with
# their versions (cmake/oldabi-libc.txt), or none where it may import any
# at first_version.
# Always:
# - it needs the C library alone, and imports nothing that only a C++
#   runtime provides.
# Built for ARM:
# - a 32-bit, soft-float, fixed-address executable (ET_EXEC) without VFP or
#   NEON, for ARCH (where the build records it), asking for LOADER, its
#   imports all versioned (an import without a version must be weak) and
#   each one of its calls, at that version: any other is one that the
#   firmware's loader refuses, such as a compiler helper; no ABI note asks
#   for a Linux newer than LINUX; and with a classic hash table (DT_HASH);
# - without the C library's start files (no DT_INIT), nothing runs the
#   program's own constructors under an old glibc, so it has none;
# - eabi: EABI version 5, soft-float;
# - for ARMv4T (v4T), no instruction that the ARM920T lacks;
# - oldabi: the old ABI (EABI version 0), whose flags don't say VFP alone
#   (the kernel then wants a VFP unit); no DT_GNU_HASH nor any other dynamic
#   tag that glibc 2.2.5's loader doesn't know (it stops at one); it exports
#   _IO_stdin_used, without which the old ABI's glibc hands it the old
#   stdio's streams.
# Built for the host: no symbol version newer than GLIBC's (a call imported
# at a later version is in no console's C library), but for
# __libc_start_main@GLIBC_2.34, which the start files of a recent glibc
# force on every program, and stat and fstat at GLIBC_2.33, which a recent
# glibc's headers call where the consoles' builds call __xstat and __fxstat
# (src/arm_stat.S).
# Some rules are stricter than a console's loader, on purpose; the programs
# of check-binary-rejects.sh, run under each console's own C library, show
# which. A zip serves all the consoles of its ABI, so its launcher is held to
# the oldest of them, the first in cmake/consoles.cmake: the Wiz's glibc
# 2.3.6 takes a GNU hash and GLIBC_2.3, and its CPU runs ARMv5 code, which
# the F100's glibc 2.2.5 and ARM920T refuse. The old ABI's loaders take posix_memalign@GLIBC_2.2
# (glibc 2.2.5 has it, but the calls don't list it: the launcher doesn't
# make it), a program that doesn't export _IO_stdin_used (under glibc
# 2.2.5 the launcher then logs the same bytes, through the old stdio's
# streams), and one with the EABI's flags, whose calls then follow other
# rules than the C library's. No loader reads the program's own ABI note,
# and glibc 2.7's takes a position-independent program and a GNU hash
# alone: the note says which Linux the program was made for, the start
# routine needs a fixed address, and an EABI glibc before 2.5 knows no GNU
# hash.
# Prints the size of the stripped copy beside it, if there is one.
# The instructions are read by arm920t-instructions.sh beside this script,
# from the symbol table's map of code and data: a stripped launcher's are
# not read.
# Usage: check-binary.sh LAUNCHER FACTS
set -u
[ $# -eq 2 ] || {
    echo "FAIL: usage: check-binary.sh LAUNCHER FACTS" >&2
    exit 1
}
binary=$1
# shellcheck source-path=SCRIPTDIR source=facts.sh
. "$(dirname "$0")/facts.sh"
read_facts "$2"
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

header=$(readelf -h "$binary") || exit 1
dynamic=$(readelf -d "$binary")
if echo "$header" | grep -q 'Machine:[[:space:]]*ARM$'; then
    [ "$abi" != host ] || {
        echo "FAIL: an ARM build, given the host's facts: give its firmware's" >&2
        exit 1
    }
elif [ "$abi" != host ]; then
    echo "FAIL: not an ARM program, so not for the $abi ABI" >&2
    exit 1
fi

libc_versions=$(call_versions)
# The version at which the firmware's C library has an import NAME, or
# nothing where its calls don't list it.
wanted_version() {
    if [ -n "$calls" ]; then
        echo "$calls" | awk -v name="$1" '$1 == name { print $3; exit }'
    else
        echo "$first_version"
    fi
}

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
    # Both are the C library's, not a C++ runtime's: the host's start files
    # (gcc's crtbeginS.o) import __cxa_finalize weakly, and C++ registers
    # static destructors with __cxa_atexit.
    __cxa_finalize | __cxa_atexit) ;;
    _Z* | _Unwind_* | __gxx_personality* | __cxa_*) fail "imports $import from a C++ runtime" ;;
    esac
    if [ "$abi" = host ]; then
        case $version in
        GLIBC_*)
            case $import in
            __libc_start_main@GLIBC_2.34 | stat@GLIBC_2.33 | fstat@GLIBC_2.33) ;;
            *) newer "${version#GLIBC_}" "$glibc" && fail "imports $import, newer than GLIBC_$glibc" ;;
            esac
            ;;
        esac
    elif [ -z "$version" ]; then
        [ "$binding" = WEAK ] || fail "imports $name without a version"
    else
        wanted=$(wanted_version "$name")
        if [ -z "$wanted" ]; then
            fail "imports $import, which the $abi firmware's C library doesn't define" \
                "(it is not in $calls_file), so its loader refuses the launcher"
        elif [ "$version" != "$wanted" ]; then
            fail "imports $import: the $abi firmware's glibc has it as $wanted"
        fi
    fi
done <<EOF
$imports
EOF
echo "imports: $(echo "$imports" | awk '{ print $1 }' | tr '\n' ' ')"

if [ "$abi" != host ]; then
    attributes=$(readelf -A "$binary")
    flags=$(elf_flags "$binary")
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
    abi_note=$(readelf -n "$binary" | sed -n 's/.*OS: Linux, ABI: \([0-9.]*\).*/\1/p')

    # Old toolchains (a console's gcc 4.0) record no architecture: then, for
    # the old ABI, the instructions alone tell.
    if [ -n "$attributes" ] || [ "$abi" = eabi ]; then
        echo "$attributes" | grep -Eq "Tag_CPU_arch: ${arch}J?\$" || fail "not built for $arch"
    fi
    [ "$interpreter" = "$loader" ] || fail "asks for the interpreter '$interpreter'"
    for version in $versions; do
        case " $libc_versions " in
        *" $version "*) ;;
        *)
            fail "needs the versions $versions, not $libc_versions alone"
            break
            ;;
        esac
    done
    fault=$(abi_fault "$binary" "$abi")
    [ -z "$fault" ] || fail "$fault"
    if [ "$abi" = oldabi ]; then
        # glibc 2.2.5 knows the tags below DT_NUM (34), the version tags
        # 0x6ffffff0 to 0x6fffffff, and DT_AUXILIARY to DT_FILTER.
        for tag in $(echo "$dynamic" | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
            if [ $((tag)) -ge 34 ] && { [ $((tag)) -lt $((0x6ffffff0)) ] ||
                [ $((tag)) -gt $((0x6fffffff)) ]; } && [ $((tag)) -lt $((0x7ffffffd)) ]; then
                fail "has the dynamic tag $tag$(echo "$dynamic" |
                    sed -n "s/^ *$tag (\([^)]*\)).*/ (\1)/p"), which glibc $glibc's loader stops at"
            fi
        done
        readelf --dyn-syms -W "$binary" |
            awk '$8 == "_IO_stdin_used" && $7 != "UND" && $4 == "OBJECT" { found = 1 }
                 END { exit !found }' || fail "doesn't export _IO_stdin_used"
    fi
    # The ARMv4T's instructions, those of the ARM920T.
    if [ "$arch" = v4T ]; then
        # shellcheck disable=SC2016 # $a, the ARM code's mapping symbol
        if readelf -s "$binary" | grep -q ' \$a$'; then
            instructions=$(sh "$(dirname "$0")/arm920t-instructions.sh" "$binary" 2>&1) ||
                fail "${instructions#FAIL: }"
        elif [ -n "$attributes" ]; then
            instructions="not read: no symbol table"
        else
            instructions="not read: no symbol table, and no architecture recorded"
            fail "records no architecture, and has no symbol table to read its instructions by"
        fi
    fi
    if [ -n "$abi_note" ] && newer "$abi_note" "$linux"; then
        fail "its ABI note asks for Linux $abi_note"
    fi
    echo "arm: $(echo "$attributes" | grep -E 'Tag_CPU_(name|arch):' | tr -s ' \n' ' ')flags $flags"
    echo "interpreter: $interpreter; versions: $versions; ABI note: ${abi_note:-none}; entry: $(
        echo "$dynamic" | grep -q '(INIT)' && echo "the C library's start files" || echo "its own")"
    [ "$arch" = v4T ] && echo "instructions: $instructions"
fi

if [ -f "$binary.stripped" ]; then
    echo "stripped size: $(wc -c < "$binary.stripped") bytes"
fi
exit $status
