#!/bin/sh
# Configures the build with a toolchain of the old ABI alone, as a console's
# own is, and checks that it plans the one launcher of that ABI, entered
# through the toolchain's own start files. The toolchain here is Debian's
# cross compiler told by ABI_FLAGS to make old-ABI code, under a prefix of
# its own; what it links can't run, as its C library is of the EABI, but it
# configures. The executables planned are read from CMake's graph of the
# targets, which every generator writes alike.
# Usage: check-console-toolchain.sh CMAKE SOURCE_DIR WORK TOOLCHAIN PREFIX ABI_FLAGS
#   PREFIX: Debian's cross toolchain's (cmake/debian-cross.cmake)
#   ABI_FLAGS: the old ABI's (cmake/abis.cmake), as one word
set -u
cmake=$1
source=$2
work=$3
toolchain=$4
prefix=$5
abi_flags=$6
rm -rf "$work"
mkdir -p "$work/bin"
for tool in gcc g++; do
    printf '#!/bin/sh\nexec %s%s %s -Wl,--no-warn-mismatch "$@"\n' "$prefix" "$tool" \
        "$abi_flags" >"$work/bin/oldabi-$tool"
    chmod +x "$work/bin/oldabi-$tool"
done
for tool in ar ranlib strip objdump readelf nm ld objcopy; do
    ln -s "$(command -v "$prefix$tool")" "$work/bin/oldabi-$tool"
done
"$cmake" -S "$source" -B "$work/build" --toolchain "$toolchain" -DBUILD_TESTING=OFF \
    "-DLAUNCHER_CROSS_PREFIX=$work/bin/oldabi-" "--graphviz=$work/targets.dot" \
    >"$work/configure" 2>&1 || {
    cat "$work/configure"
    exit 1
}
status=0
targets=$(sed -n 's/.*\[ label = "\(launcher[^"]*\)", shape = egg \].*/\1/p' "$work/targets.dot" |
    sort | tr '\n' ' ')
echo "launchers: $targets"
[ "$targets" = "launcher-oldabi " ] || {
    echo "FAIL: an old-ABI toolchain plans $targets"
    status=1
}
grep -q '^LAUNCHER_OWN_START:INTERNAL=$' "$work/build/CMakeCache.txt" || {
    echo "FAIL: an old-ABI toolchain's own start files are not used"
    status=1
}
exit $status
