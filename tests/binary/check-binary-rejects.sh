#!/bin/sh
# Builds a small program as the launcher is built for FIRMWARE, and then
# broken in each way that the binary check looks for, and checks that the
# check passes the first and fails each of the others for its reason.
# FIRMWARE is host (START and LINK are -), or eabi or oldabi, with START the
# ARM build's own start routine and LINK the firmware's link options. The
# old ABI's programs link against a stub C library of their own.
# Usage: check-binary-rejects.sh CHECK WORK FIRMWARE START LINK CC [FLAGS...]
set -u
check=$1
work=$2
firmware=$3
start=$4
link=$5
shift 5
case $firmware in
host | eabi | oldabi) ;;
*)
    echo "FAIL: no cases for the firmware '$firmware': host, eabi or oldabi"
    exit 1
    ;;
esac
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1

cat > main.c <<'END'
#include <stdio.h>
int main(void) { return puts("hello") < 0; }
END
cat > stat.c <<'END'
#include <sys/stat.h>
int main(void) { struct stat info; return stat("/", &info); }
END
cat > constructor.c <<'END'
static int ready;
static void get_ready(void) __attribute__((constructor));
static void get_ready(void) { ready = 1; }
int is_ready(void) { return ready; }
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
# try LABEL EXPECTED [ARGS...]: builds with ARGS and checks; EXPECTED is the
# failure that the check must report, or "pass".
try() {
    label=$1
    expected=$2
    shift 2
    if ! "$@" -o "$label" >"$label.build" 2>&1; then
        echo "FAIL: $label: the build failed"
        cat "$label.build"
        status=1
        return
    fi
    sh "$check" "$label" "$firmware" >"$label.out" 2>"$label.err"
    checked=$?
    if [ "$expected" = pass ]; then
        if [ $checked -eq 0 ]; then
            echo "ok: $label passes"
        else
            echo "FAIL: $label should pass:"
            cat "$label.err"
            status=1
        fi
    elif [ $checked -ne 0 ] && grep -qF "FAIL: $expected" "$label.err"; then
        echo "ok: $label fails: $expected"
    else
        echo "FAIL: $label should fail with '$expected'; the check said:"
        cat "$label.err"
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

cc="$*"
# shellcheck disable=SC2086 # the words of $cc and $link are the command's
case $firmware in
host)
    try as_built pass $cc main.c
    try stat_of_glibc_2_33 "imports stat@GLIBC_2.33, newer than GLIBC_2.7" $cc stat.c
    # Where the linker keeps every library it is given.
    try needs_libm "it must need libc.so.6 alone" $cc main.c -Wl,--no-as-needed -lm
    try needs_libstdcxx "it must need libc.so.6 alone" $cc main.c -Wl,--no-as-needed -lstdc++
    ;;
eabi)
    try as_built pass $cc -fno-pie main.c "$start" $link
    try pie "not a fixed-address executable" $cc -fpie main.c "$start" $link -pie
    try gnu_hash_only "has no DT_HASH table" $cc -fno-pie main.c "$start" $link \
        -Wl,--hash-style=gnu
    try start_files_of_glibc_2_34 "imports __libc_start_main@GLIBC_2.34" $cc -fno-pie main.c \
        -no-pie -Wl,--hash-style=both
    try abi_note_of_linux_3_2 "its ABI note asks for Linux 3.2.0" $cc -fno-pie main.c \
        abi-note.s "$start" $link
    try constructor "has constructors (INIT_ARRAY)" $cc -fno-pie main.c constructor.c "$start" \
        $link
    ;;
oldabi)
    # What the firmware's glibc has at GLIBC_2.0 and GLIBC_2.1 of the
    # program's needs, and a function of GLIBC_2.2.
    cat > libc.S <<'END'
	.text
	.globl __libc_start_main, abort, puts, fopen, posix_memalign
	.type __libc_start_main, %function
	.type abort, %function
	.type puts, %function
	.type fopen, %function
	.type posix_memalign, %function
__libc_start_main:
abort:
puts:
fopen:
posix_memalign:
	mov pc, lr
	.section .note.GNU-stack, "", %progbits
END
    cat > libc.map <<'END'
GLIBC_2.0 { global: __libc_start_main; abort; puts; local: *; };
GLIBC_2.1 { global: fopen; } GLIBC_2.0;
GLIBC_2.2 { global: posix_memalign; } GLIBC_2.1;
END
    cat > stdio.c <<'END'
#include <stdio.h>
int main(void) { FILE *conf = fopen("launcher.conf", "r"); return puts("hello") < 0 || !conf; }
END
    cat > newer.c <<'END'
#include <stdlib.h>
int main(void) { void *p; return posix_memalign(&p, 16, 16); }
END
    cat > clz.c <<'END'
int leading_zeros(unsigned x) { return __builtin_clz(x); }
END
    # ARMv5's clz, as a word in code that says it is for ARMv4T.
    cat > clz-word.s <<'END'
	.arch armv4t
	.text
	.globl count_leading_zeros
	.type count_leading_zeros, %function
count_leading_zeros:
	.inst 0xe16f0f11 @ clz r0, r1
	mov pc, lr
	.section .note.GNU-stack, "", %progbits
END
    # stub OUTPUT [FLAGS...]: the stub C library and the start routine, so.
    stub() {
        output=$1
        shift
        $cc "$@" -shared -nostdlib -Wl,-soname,libc.so.6 -Wl,--version-script=libc.map libc.S \
            -o "$output.so" >"$output.build" 2>&1 &&
            $cc "$@" -fno-pie -c "$start" -o "$output.o" >>"$output.build" 2>&1 || {
            echo "FAIL: the stub C library or the start routine did not build"
            cat "$output.build"
            exit 1
        }
    }
    stub old
    # Built for the EABI, but bound to the old ABI's versions.
    stub eabi -mabi=aapcs-linux -Wa,-meabi=5 -U__ARM_EABI__
    unexported=$(echo "$link" | sed 's/[^ ]*export-dynamic-symbol=_IO_stdin_used//')
    try as_built pass $cc -fno-pie stdio.c old.o old.so $link
    try gnu_hash "has the dynamic tag 0x6ffffef5 (GNU_HASH), which glibc 2.2.5's loader stops at" \
        $cc -fno-pie stdio.c old.o old.so $link -Wl,--hash-style=both
    try import_of_glibc_2_2 "imports posix_memalign@GLIBC_2.2" \
        $cc -fno-pie newer.c old.o old.so $link
    try no_IO_stdin_used "doesn't export _IO_stdin_used" \
        $cc -fno-pie stdio.c old.o old.so $unexported
    try eabi_flags "not the old ABI: its flags are 0x5000200" \
        $cc -fno-pie -mabi=aapcs-linux -Wa,-meabi=5 stdio.c eabi.o eabi.so $link
    try v5te_code "not built for ARMv4T" \
        $cc -fno-pie -march=armv5te clz.c stdio.c old.o old.so $link
    try clz_in_v4t_code "has instructions that the ARM920T lacks: clz" \
        $cc -fno-pie stdio.c clz-word.s old.o old.so $link
    # The program as built, but its instructions go unread: the check must
    # not pass what it hasn't read.
    if objdump -d old.o >/dev/null 2>&1; then
        echo "not run: read_by_the_hosts_objdump, as the host's objdump reads ARM"
    else
        try_reading_with objdump read_by_the_hosts_objdump \
            "objdump could not read read_by_the_hosts_objdump" \
            $cc -fno-pie stdio.c old.o old.so $link
    fi
    try_reading_with ./no-objdump read_by_a_missing_objdump \
        "./no-objdump could not read read_by_a_missing_objdump" \
        $cc -fno-pie stdio.c old.o old.so $link
    # An objdump that shows nothing, as true does.
    try_reading_with true read_by_an_objdump_that_shows_nothing \
        "true showed no ARM instruction in read_by_an_objdump_that_shows_nothing" \
        $cc -fno-pie stdio.c old.o old.so $link
    ;;
esac
exit $status
