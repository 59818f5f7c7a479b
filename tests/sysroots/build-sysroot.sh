#!/bin/bash
# Builds glibc VERSION's sysroot into SYSROOT, from the tarballs in SOURCES,
# with glibc-VERSION.sh beside this script: its loader named LOADER, its
# code for gcc's -march=MARCH (cmake/consoles.cmake). SYSROOT's name carries
# a hash of all it is built from, so a SYSROOT that is there already is kept
# as it is. The build's output goes to SYSROOT.log; its end is shown when it
# fails.
# Usage: build-sysroot.sh VERSION LOADER MARCH SOURCES SYSROOT
set -euo pipefail
version=$1
loader=$2
march=$3
sources=$4
sysroot=$5
here=$(cd "$(dirname "$0")" && pwd)

if [ -e "$sysroot/lib/libc.so.6" ]; then
    echo "glibc $version: built already, in $sysroot"
    exit 0
fi
mkdir -p "$(dirname "$sysroot")"
# Built aside and then renamed, so that a build cut short leaves no sysroot.
partial=$sysroot.partial.$$
trap 'rm -rf "$partial"' EXIT
log=$sysroot.log
echo "glibc $version: building, with its output in $log"
start=$(date +%s)
if ! LOADER=$loader MARCH=$march bash "$here/glibc-$version.sh" "$sources" "$partial" \
    >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "glibc $version: the build failed; its output is in $log" >&2
    exit 1
fi
# Another build may have finished first: its sysroot is the same.
mv -T "$partial" "$sysroot" 2>/dev/null || [ -e "$sysroot/lib/libc.so.6" ]
echo "glibc $version: built in $(($(date +%s) - start)) s, in $sysroot"
