#!/bin/sh
# Runs the link of a launcher against the stub of a firmware's C library
# (cmake/firmware-libc.cmake), and where it fails on a symbol that the stub
# lacks, says where to add it.
# Usage: link-against-firmware.sh LINK-COMMAND...
output=$("$@" 2>&1)
status=$?
[ -n "$output" ] && printf '%s\n' "$output" >&2
if [ $status -ne 0 ]; then
    printf '%s\n' "$output" | sed -n "s/.*undefined reference to \`\([^']*\)'.*/\1/p" | sort -u |
        while read -r symbol; do
            echo "The launcher calls $symbol, which is not in the table of the old ABI's C library:" \
                "add it to launcher_oldabi_libc in cmake/firmwares.cmake, at the version at which" \
                "glibc 2.2.5 has it for ARM (it must exist there, at that version)." >&2
        done
fi
exit $status
