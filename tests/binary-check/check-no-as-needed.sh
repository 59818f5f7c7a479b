#!/bin/sh
# Builds the host launcher with a linker that keeps every library it is
# given (-Wl,--no-as-needed), and checks it: it must need libc.so.6 alone
# all the same. Debian's gcc links --as-needed by default, which would hide
# a library that the launcher's link line names but doesn't use, such as the
# C++ runtime's.
# Usage: check-no-as-needed.sh CMAKE SOURCE_DIR WORK CHECK CC CXX FACTS
#   FACTS: the host's facts file, for the binary check
set -u
cmake=$1
source=$2
work=$3
check=$4
cc=$5
cxx=$6
shift 6
rm -rf "$work"
mkdir -p "$work"
"$cmake" -S "$source" -B "$work/build" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=MinSizeRel \
    "-DCMAKE_C_COMPILER=$cc" "-DCMAKE_CXX_COMPILER=$cxx" \
    -DCMAKE_EXE_LINKER_FLAGS=-Wl,--no-as-needed >"$work/configure" 2>&1 || {
    cat "$work/configure"
    exit 1
}
"$cmake" --build "$work/build" --target launcher >"$work/build.out" 2>&1 || {
    cat "$work/build.out"
    exit 1
}
sh "$check" "$work/build/launcher" "$@"
