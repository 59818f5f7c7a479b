#!/bin/sh
# Builds the launcher and the benchmark's programs, then prints the
# side-by-side report: bench/run.sh [CYCLES [BUILD]]
# BUILD is the folder to build in (default: build/ in the project), with
# the default preset in BUILD/default and the benchmark turned on there
# (LAUNCHER_BENCH). Where the ARM build configures (with Debian's cross
# compiler installed), the sizes of the ARM launchers, the old ABI's and the
# EABI's, built in BUILD/arm, are reported too.
set -eu
cycles=${1:-300}
top=$(cd "$(dirname "$0")/.." && pwd)
builds=${2:-$top/build}
mkdir -p "$builds"
builds=$(cd "$builds" && pwd)
cd "$top"

build=$builds/default
cmake -S "$top" -B "$build" --preset default -DLAUNCHER_BENCH=ON >/dev/null
cmake --build "$build" --target bench_programs >/dev/null
# The sizes are reported by their paths under BUILD.
binaries=default/launcher.stripped
if cmake -S "$top" -B "$builds/arm" --toolchain "$top/cmake/gp2x.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF >/dev/null 2>&1; then
    cmake --build "$builds/arm" >/dev/null
    binaries="$binaries arm/oldabi/launcher.stripped arm/eabi/launcher.stripped"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$builds"
# shellcheck disable=SC2086 # the words of $binaries, paths without blanks
"$build/bench/launch_bench" "$build/bench/launcher-bench" "$build/bench/bench_floor" \
    "$build/bench/bench_target" "$build/bench-menu" "$work" "$cycles" $binaries
