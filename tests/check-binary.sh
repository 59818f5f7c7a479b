#!/bin/sh
# Checks a built launcher: the only library it needs is the C library.
set -u
binary=$1
needed=$(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
echo "needs: $needed"
if [ "$needed" != "libc.so.6" ]; then
    echo "FAIL: $binary must need libc.so.6 alone" >&2
    exit 1
fi
