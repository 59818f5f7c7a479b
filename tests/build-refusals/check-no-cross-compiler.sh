#!/bin/sh
# Configures the ARM build where no cross compiler can be found, and checks
# that configuring stops and names the package to install.
# Usage: check-no-cross-compiler.sh CMAKE SOURCE_DIR WORK
set -u
cmake=$1
source=$2
work=$3
rm -rf "$work"
mkdir -p "$work/bin"
# A PATH with a build tool and nothing else.
if make=$(command -v make); then
    ln -s "$make" "$work/bin/make"
fi
env PATH="$work/bin" "$cmake" -S "$source" -B "$work/build" \
    --toolchain "$source/cmake/gp2x.cmake" >"$work/out" 2>&1
configured=$?
cat "$work/out"
if [ $configured -eq 0 ]; then
    echo "FAIL: configured without a cross compiler"
    exit 1
fi
grep -q 'apt-get install g++-arm-linux-gnueabi' "$work/out" || {
    echo "FAIL: the message names no package to install"
    exit 1
}
