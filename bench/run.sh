#!/bin/sh
# Builds the launcher and the benchmark's programs, then prints the
# side-by-side report: bench/run.sh [CYCLES]
# With Debian's ARM cross compiler installed, the sizes of the ARM
# launchers, the old ABI's and the EABI's, are reported too.
set -eu
cycles=${1:-300}
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

cmake --preset default >/dev/null
cmake --build --preset default --target bench_programs >/dev/null
build=$top/build/default
binaries=build/default/launcher.stripped
if command -v arm-linux-gnueabi-g++ >/dev/null 2>&1; then
    cmake -S "$top" -B "$top/build/arm" --toolchain "$top/cmake/gp2x.cmake" \
        -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$top/build/arm" >/dev/null
    binaries="$binaries build/arm/oldabi/launcher.stripped build/arm/eabi/launcher.stripped"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/launch_bench" "$build/bench/launcher-bench" "$build/bench/bench_floor" \
    "$build/bench/bench_target" "$build/bench-menu" "$work" "$cycles" $binaries
