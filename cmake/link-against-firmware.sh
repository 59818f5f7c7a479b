#!/bin/sh
# Runs the link of a launcher against the stub of its ABI's C library
# (cmake/firmware-libc.cmake), and where it fails on a symbol that the stub
# lacks, says what to do: add a call of the C library to the stub's file, or
# write the code without a compiler helper.
# Usage: link-against-firmware.sh TABLE GLIBC HELPERS LINK-COMMAND...
#   TABLE: the stub's file; GLIBC: the oldest glibc of the ABI's consoles;
#   HELPERS: the compiler's helpers, one a line (cmake/firmware-libc.cmake)
table=$1
glibc=$2
helpers=$3
shift 3
output=$("$@" 2>&1)
status=$?
[ -n "$output" ] && printf '%s\n' "$output" >&2
if [ $status -ne 0 ]; then
    printf '%s\n' "$output" | sed -n "s/.*undefined reference to \`\([^']*\)'.*/\1/p" | sort -u |
        while read -r symbol; do
            if grep -qxF "$symbol" "$helpers" 2>/dev/null; then
                echo "The launcher calls $symbol, a compiler helper: the compiler calls one of" \
                    "libgcc's for what the CPU has no instruction for, such as a '/' or '%' of a" \
                    "value known only at run time. The old ABI's launcher is linked without" \
                    "libgcc (the cross compiler's is for a newer CPU than the launcher's)" \
                    "and the firmware's C library has none of them, so write that code without" \
                    "it: shifts and masks for a power of two, or an unsigned division by a" \
                    "constant. Adding $symbol to $table would make a launcher that the" \
                    "firmware's loader refuses." >&2
            else
                echo "The launcher calls $symbol, which is not in $table, the old ABI's C" \
                    "library: add its line there, at the version at which glibc $glibc has it" \
                    "for ARM (it must exist there, at that version)." >&2
            fi
        done
fi
exit $status
