#!/bin/sh
# Builds a small program as the launcher is built, and then broken in each
# way that the binary check looks for, and checks that the check passes the
# first and fails each of the others for its reason. START_ROUTINE is the ARM
# build's own start routine, or - for the host's rule.
# Usage: check-binary-rejects.sh CHECK WORK START_ROUTINE CC [FLAGS...]
set -u
check=$1
work=$2
start=$3
shift 3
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
# try LABEL EXPECTED [ARGS...]: builds with the compiler and its flags and
# ARGS, and checks; EXPECTED is the failure that the check must report, or
# "pass".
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
    sh "$check" "$label" >"$label.out" 2>"$label.err"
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

cc="$*"
# shellcheck disable=SC2086 # the words of $cc and $own are the command's
if [ "$start" = - ]; then
    try as_built pass $cc main.c
    try stat_of_glibc_2_33 "imports stat@GLIBC_2.33, newer than GLIBC_2.7" $cc stat.c
    exit $status
fi
own="-nostartfiles -no-pie -Wl,--hash-style=both"
try as_built pass $cc -fno-pie main.c "$start" $own
try pie "not a fixed-address executable" $cc -fpie main.c "$start" -nostartfiles -pie \
    -Wl,--hash-style=both
try gnu_hash_only "has no DT_HASH table" $cc -fno-pie main.c "$start" -nostartfiles -no-pie \
    -Wl,--hash-style=gnu
try start_files_of_glibc_2_34 "imports __libc_start_main@GLIBC_2.34" $cc -fno-pie main.c \
    -no-pie -Wl,--hash-style=both
try abi_note_of_linux_3_2 "its ABI note asks for Linux 3.2.0" $cc -fno-pie main.c abi-note.s \
    "$start" $own
try constructor "has constructors (INIT_ARRAY)" $cc -fno-pie main.c constructor.c "$start" $own
exit $status
