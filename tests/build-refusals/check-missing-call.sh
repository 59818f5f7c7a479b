#!/bin/sh
# Builds the old ABI's launcher with a call that the file of its C library
# lacks (the launcher's chdir made an rmdir), and checks that the build
# stops, naming the call and where to add it.
# Usage: check-missing-call.sh CMAKE SOURCE_DIR WORK TOOLCHAIN
set -u
cmake=$1
source=$2
work=$3
toolchain=$4
rm -rf "$work"
"$cmake" -S "$source" -B "$work" --toolchain "$toolchain" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DBUILD_TESTING=OFF -DCMAKE_CXX_FLAGS=-Dchdir=rmdir >"$work.configure" 2>&1 || {
    cat "$work.configure"
    exit 1
}
"$cmake" --build "$work" --target launcher-oldabi >"$work.build" 2>&1
built=$?
cat "$work.build"
if [ $built -eq 0 ]; then
    echo "FAIL: the launcher was built with a call that the table lacks"
    exit 1
fi
grep -q "calls rmdir, which is not in .*cmake/oldabi-libc.txt, the old ABI's C library: add" \
    "$work.build" || {
    echo "FAIL: the build did not say where to add rmdir"
    exit 1
}
echo "ok: the build stopped and named rmdir and cmake/oldabi-libc.txt"
