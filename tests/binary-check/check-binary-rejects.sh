#!/bin/sh
# Builds a small program as the launcher is built for an ABI, and then
# broken in each way that the binary check looks for, and checks that the
# check passes the first and fails each of the others for its reason.
# FACTS is the facts file of the ABI, or of the host, that the check
# holds the programs to (check-binary.sh); for host, START and LINK are -,
# else START is the ARM build's own start routine and LINK the firmware's
# link options. CC is the compiler with its flags, as one word.
# The old ABI's programs link against a stub C library of their own.
# With LAUNCHER_LOADER, a command that runs an ARM program under a console's
# own C library (qemu-arm -L SYSROOT ...), LAUNCHER_LOADER_GLIBC, that C
# library's version, and LAUNCHER_LOADER_ARCH, the architecture of the CPU
# it runs on (as Tag_CPU_arch names it), each program also runs there, and
# must fare as its case says: run, or be refused with the loader's own
# words, or die. Where the loader takes what the check refuses, the check is
# stricter on purpose, for the other consoles of the same zip or for the
# reason at the case.
# Usage: check-binary-rejects.sh CHECK WORK START LINK CC FACTS
set -u
check=$1
work=$2
start=$3
link=$4
cc=$5
facts=$6
# shellcheck source-path=SCRIPTDIR source=facts.sh
. "$(dirname "$0")/facts.sh"
read_facts "$facts"
# The start of the last line of the check's summary, which it prints
# however its checks fare, before it exits 0 or 1.
case $abi in
host) summary="imports: " ;;
*) summary="interpreter: " ;;
esac
[ "$arch" = v4T ] && summary="instructions: "
# run_check PROGRAM: the binary check of PROGRAM, with FACTS.
run_check() {
    sh "$check" "$1" "$facts"
}
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
: >launcher.conf

cat > main.c <<'END'
#include <stdio.h>
int main(void) { return puts("hello") < 0; }
END
# A call of glibc 2.9, newer than any console's C library: its version on
# the host is 2.9's or, on an architecture that glibc took up later, that
# architecture's first.
cat > pipe2.c <<'END'
#define _GNU_SOURCE
#include <fcntl.h>
#include <unistd.h>
int main(void) { int ends[2]; return pipe2(ends, O_CLOEXEC); }
END
# A remainder of values known only at run time, which the compiler leaves to
# a helper of its own: 1 % 3 for a program run without arguments.
# What the programs write with: writev, which the launcher calls.
cat > say.h <<'END'
#include <sys/uio.h>
#define say(text) (writev(1, &(struct iovec){(void *)(text), sizeof(text) - 1}, 1) < 0)
END
cat > remainder.c <<'END'
#include "say.h"
int main(int argc, char **argv) {
    (void) argv;
    return (unsigned) argc % (unsigned) (argc + 2) == 1 ? say("hello\n") : say("wrong\n");
}
END
cat > constructor.c <<'END'
#include <stdio.h>
static int ready;
static void get_ready(void) __attribute__((constructor));
static void get_ready(void) { ready = 1; }
int main(void) { return puts(ready ? "hello" : "its constructor did not run") < 0 || !ready; }
END
# The note that the start files of a recent glibc carry: Linux 3.2.0.
cat > abi-note.s <<'END'
	.section .note.ABI-tag, "a", %note
	.align 2
	.long 4, 16, 1
	.asciz "GNU"
	.long 0, 3, 2, 0
END

status=0
# said FILE TEXT: true when a line of FILE holds TEXT, whose * stands for any
# text.
said() {
    while IFS= read -r line; do
        # shellcheck disable=SC2254 # TEXT is a pattern
        case $line in
        *$2*) return 0 ;;
        esac
    done <"$1"
    return 1
}
# try LABEL EXPECTED LOADER [ARGS...]: builds with ARGS and checks; EXPECTED
# is the failure that the check must report (a * in it stands for any
# text), or "pass"; either way the check ends with its summary. LOADER is how the
# program fares under LAUNCHER_LOADER: "runs" (it prints hello), "says TEXT"
# (it fails, and TEXT is in what it printed), "dies of SIGILL", or - where
# it isn't run.
try() {
    label=$1
    expected=$2
    loader=$3
    shift 3
    if ! "$@" -o "$label" >"$label.build" 2>&1; then
        echo "FAIL: $label: the build failed"
        cat "$label.build"
        status=1
        return
    fi
    run_check "$label" >"$label.out" 2>"$label.err"
    checked=$?
    if ! said "$label.out" "$summary"; then
        echo "FAIL: $label: the check exited $checked without its summary ($summary...):"
        cat "$label.out" "$label.err"
        status=1
    elif [ "$expected" = pass ]; then
        if [ $checked -eq 0 ]; then
            echo "ok: $label passes"
        else
            echo "FAIL: $label should pass:"
            cat "$label.err"
            status=1
        fi
    elif [ $checked -eq 1 ] && said "$label.err" "FAIL: $expected"; then
        echo "ok: $label fails: $expected"
    else
        echo "FAIL: $label should fail with '$expected'; the check exited $checked, and said:"
        cat "$label.err"
        status=1
    fi
    [ -n "${LAUNCHER_LOADER:-}" ] && [ "$loader" != - ] || return 0
    # shellcheck disable=SC2086 # the words of the command
    $LAUNCHER_LOADER "./$label" >"$label.run" 2>&1 </dev/null
    ran=$?
    if case $loader in
        runs) [ $ran -eq 0 ] && grep -qx hello "$label.run" ;;
        "dies of SIGILL") [ $ran -eq 132 ] ;;
        "says "*) [ $ran -ne 0 ] && grep -qF "${loader#says }" "$label.run" ;;
        *) false ;;
        esac
    then
        echo "ok: under glibc $LAUNCHER_LOADER_GLIBC's loader, $label $loader"
    else
        echo "FAIL: under glibc $LAUNCHER_LOADER_GLIBC's loader, $label was to be: $loader;" \
            "it exited $ran, with:"
        cat "$label.run"
        status=1
    fi
}

# try_reading_with OBJDUMP LABEL EXPECTED [ARGS...]: try, with the check
# reading the program's instructions with OBJDUMP.
try_reading_with() {
    saved_objdump=${OBJDUMP-}
    OBJDUMP=$1
    export OBJDUMP
    shift
    try "$@"
    OBJDUMP=$saved_objdump
}

# shellcheck disable=SC2086 # the words of $cc and $link are the command's
case $abi in
host)
    try as_built pass - $cc main.c
    try call_of_glibc_2_9 "imports pipe2@GLIBC_*, newer than GLIBC_$glibc" - $cc pipe2.c
    # Where the linker keeps every library it is given.
    try needs_libm "it must need libc.so.6 alone" - $cc main.c -Wl,--no-as-needed -lm
    try needs_libstdcxx "it must need libc.so.6 alone" - $cc main.c -Wl,--no-as-needed -lstdc++
    ;;
eabi)
    # glibc 2.7 loads a position-independent program, one with a GNU hash
    # table alone, and one whose ABI note asks for a newer Linux (a loader
    # reads the notes of libraries only): the check holds the launcher to
    # what the start routine needs (a fixed address), to every EABI glibc
    # since 2.4 (whose loaders before 2.5 know no GNU hash), and to the
    # calls of the consoles' Linux.
    try as_built pass runs $cc -fno-pie main.c "$start" $link
    try pie "not a fixed-address executable" runs $cc -fpie main.c "$start" $link -pie
    try gnu_hash_only "has no DT_HASH table" runs $cc -fno-pie main.c "$start" $link \
        -Wl,--hash-style=gnu
    try start_files_of_glibc_2_34 "imports __libc_start_main@GLIBC_2.34" \
        "says version \`GLIBC_2.34' not found" $cc -fno-pie main.c -no-pie -Wl,--hash-style=both
    try abi_note_of_linux_3_2 "its ABI note asks for Linux 3.2.0" runs $cc -fno-pie main.c \
        abi-note.s "$start" $link
    try constructor "has constructors (INIT_ARRAY)" "says its constructor did not run" \
        $cc -fno-pie constructor.c "$start" $link
    # The compiler's helper for the remainder is linked in, from its libgcc.
    try remainder pass runs $cc -fno-pie remainder.c "$start" $link
    ;;
oldabi)
    # What the firmware's glibc has at GLIBC_2.0 and GLIBC_2.1 of the
    # program's needs, a function of GLIBC_2.2 and one of GLIBC_2.3, and a
    # compiler helper, as if the C library had it.
    cat > libc.S <<'END'
	.text
	.globl __libc_start_main, abort, open, writev, fopen, posix_memalign, uselocale, __umodsi3
	.type __libc_start_main, %function
	.type abort, %function
	.type open, %function
	.type writev, %function
	.type fopen, %function
	.type posix_memalign, %function
	.type uselocale, %function
	.type __umodsi3, %function
__libc_start_main:
abort:
open:
writev:
fopen:
posix_memalign:
uselocale:
__umodsi3:
	mov pc, lr
	.section .note.GNU-stack, "", %progbits
END
    cat > libc.map <<'END'
GLIBC_2.0 { global: __libc_start_main; abort; open; writev; __umodsi3; local: *; };
GLIBC_2.1 { global: fopen; } GLIBC_2.0;
GLIBC_2.2 { global: posix_memalign; } GLIBC_2.1;
GLIBC_2.3 { global: uselocale; } GLIBC_2.2;
END
    cat > stdio.c <<'END'
#include <fcntl.h>
#include "say.h"
int main(void) { int conf = open("launcher.conf", O_RDONLY); return say("hello\n") || conf < 0; }
END
    cat > newer.c <<'END'
#include <stdlib.h>
#include "say.h"
int main(void) { void *p; return posix_memalign(&p, 16, 16) || say("hello\n"); }
END
    cat > newest.c <<'END'
#include <locale.h>
#include "say.h"
int main(void) { return !uselocale(0) || say("hello\n"); }
END
    # A program whose every run reaches ARMv5's clz.
    cat > zeros.c <<'END'
#include "say.h"
int leading_zeros(unsigned x);
int main(void) { return leading_zeros(1) == 31 ? say("hello\n") : say("wrong\n"); }
END
    cat > clz.c <<'END'
int leading_zeros(unsigned x) { return __builtin_clz(x); }
END
    # The clz, as a word in code that says it is for ARMv4T.
    cat > clz-word.s <<'END'
	.arch armv4t
	.text
	.globl leading_zeros
	.type leading_zeros, %function
leading_zeros:
	.inst 0xe16f0f10 @ clz r0, r0
	mov pc, lr
	.section .note.GNU-stack, "", %progbits
END
    # stub OUTPUT [FLAGS...]: the stub C library and the start routine, so.
    stub() {
        output=$1
        shift
        {
            $cc "$@" -shared -nostdlib -Wl,-soname,libc.so.6 -Wl,--version-script=libc.map \
                libc.S -o "$output.so" >"$output.build" 2>&1 &&
                $cc "$@" -fno-pie -c "$start" -o "$output.o" >>"$output.build" 2>&1
        } || {
            echo "FAIL: the stub C library or the start routine did not build"
            cat "$output.build"
            exit 1
        }
    }
    stub old
    # bare CC ARGS... -o PROGRAM: builds PROGRAM, then takes out the
    # attributes that record its architecture, and its symbol table, as a
    # console's own toolchain, which records none, and strip leave it.
    objcopy=$($cc -print-prog-name=objcopy)
    # shellcheck disable=SC2317 # try runs it
    bare() {
        for program; do :; done
        "$@" && "$objcopy" --remove-section=.ARM.attributes --strip-all "$program"
    }
    # The EABI's flags over CC's old ABI's: written here, not taken from
    # cmake/abis.cmake, as the wrong ABI that these cases' programs must
    # have whatever the consoles' rows say.
    eabi_flags="-mabi=aapcs-linux -Wa,-meabi=5"
    # Built for the EABI, but bound to the old ABI's versions.
    stub eabi $eabi_flags -U__ARM_EABI__
    unexported=$(echo "$link" | sed 's/[^ ]*export-dynamic-symbol=_IO_stdin_used//')
    # How the loaders fare where the two differ: the check holds the zip to
    # the glibc and the CPU of its first console, the oldest (glibc 2.2.5
    # and the ARM920T, for the F100 and F200), whose loader refuses a GNU
    # hash and GLIBC_2.3 and whose CPU ARMv5 code; the zip's other consoles
    # (the Wiz's glibc 2.3.6 and ARM926EJ-S) take them.
    gnu_hash_fares=runs glibc_2_3_fares=runs v5_fares=runs
    # shellcheck disable=SC2016 # the loader's quotes
    if [ "${LAUNCHER_LOADER_GLIBC:-}" = "$glibc" ]; then
        gnu_hash_fares="says Assertion \`! \"bad dynamic tag\"' failed!"
        glibc_2_3_fares="says version \`GLIBC_2.3' not found"
    fi
    [ "${LAUNCHER_LOADER_ARCH:-}" = "$arch" ] && v5_fares="dies of SIGILL"
    # Every loader takes posix_memalign@GLIBC_2.2, which glibc 2.2.5 has,
    # and a program without _IO_stdin_used, whose streams then are the old
    # stdio's, and one with the EABI's flags, whose calls follow the EABI's
    # rules where the C library follows the old ABI's, and one whose ABI
    # note asks for a newer Linux (a loader reads the notes of libraries
    # only). A program that asks for the EABI's loader has none there:
    # qemu-arm says so, and a console's Linux fails to start it.
    try as_built pass runs $cc -fno-pie stdio.c old.o old.so $link
    try gnu_hash "has the dynamic tag 0x6ffffef5 (GNU_HASH), which glibc $glibc's loader stops at" \
        "$gnu_hash_fares" $cc -fno-pie stdio.c old.o old.so $link -Wl,--hash-style=both
    try import_of_glibc_2_2 "imports posix_memalign@GLIBC_2.2" runs \
        $cc -fno-pie newer.c old.o old.so $link
    try import_of_glibc_2_3 "imports uselocale@GLIBC_2.3" "$glibc_2_3_fares" \
        $cc -fno-pie newest.c old.o old.so $link
    # Linked, as a call of the C library, but no glibc has it.
    try compiler_helper "imports __umodsi3@GLIBC_2.0, which the oldabi firmware's C library" \
        "says symbol __umodsi3, version GLIBC_2.0 not defined" \
        $cc -fno-pie remainder.c old.o old.so $link
    try no_IO_stdin_used "doesn't export _IO_stdin_used" runs \
        $cc -fno-pie stdio.c old.o old.so $unexported
    try eabi_flags "not the old ABI: its flags are 0x5000200" runs \
        $cc -fno-pie $eabi_flags stdio.c eabi.o eabi.so $link
    try eabi_loader "asks for the interpreter '/lib/ld-linux.so.3'" \
        "says Could not open '/lib/ld-linux.so.3'" \
        $cc -fno-pie stdio.c old.o old.so $link -Wl,--dynamic-linker=/lib/ld-linux.so.3
    try abi_note_of_linux_3_2 "its ABI note asks for Linux 3.2.0" runs \
        $cc -fno-pie stdio.c abi-note.s old.o old.so $link
    # Neither the attributes nor the symbols tell the code's architecture.
    try no_architecture_nor_symbols \
        "records no architecture, and has no symbol table to read its instructions by" runs \
        bare $cc -fno-pie stdio.c old.o old.so $link
    # ARMv5TE over CC's -march: newer than the ARMv4T of the zip's first
    # console, as its case needs, whatever the consoles' rows say.
    try v5te_code "not built for $arch" "$v5_fares" \
        $cc -fno-pie -march=armv5te zeros.c clz.c old.o old.so $link
    try clz_in_v4t_code "has instructions that the ARM920T lacks: clz" "$v5_fares" \
        $cc -fno-pie zeros.c clz-word.s old.o old.so $link
    # The program as built, but its instructions go unread: the check must
    # not pass what it hasn't read.
    if objdump -d old.o >/dev/null 2>&1; then
        echo "not run: read_by_the_hosts_objdump, as the host's objdump reads ARM"
    else
        try_reading_with objdump read_by_the_hosts_objdump \
            "objdump could not read read_by_the_hosts_objdump" - \
            $cc -fno-pie stdio.c old.o old.so $link
    fi
    try_reading_with ./no-objdump read_by_a_missing_objdump \
        "./no-objdump could not read read_by_a_missing_objdump" - \
        $cc -fno-pie stdio.c old.o old.so $link
    # An objdump that shows nothing, as true does.
    try_reading_with true read_by_an_objdump_that_shows_nothing \
        "true showed no ARM instruction in read_by_an_objdump_that_shows_nothing" - \
        $cc -fno-pie stdio.c old.o old.so $link
    ;;
esac
exit $status
