# What building each console's glibc shares, for the glibc-VERSION.sh
# beside this file. Each is run, into the cache by tests/build-cached.sh,
# with LOADER, the file name of the loader, and CONSOLE_FLAGS, gcc's flags
# for the console's code, as one word (cmake/abis.cmake, by way of
# tests/sysroots/CMakeLists.txt). Each
# sets VERSION and TARBALLS, sources this file, and then calls, in order:
#   start_build SOURCES_DIR OUT_DIR   checks the tools, the tarballs and the
#                                     patch, and unpacks the tarballs into a
#                                     work folder of its own
#   apply_patch                       applies glibc-VERSION.patch to $src
#   copy_kernel_headers               $work/kernel-headers for configure
#   armv4t_libgcc                     the old ABI's: $libgcc_dir, for -L
#   write_configparms [LINE...]       $build/configparms
#   configure_glibc CC CFLAGS [OPTION...]  configures $build
#   make_lib [VARIABLE=VALUE...]      builds $build/elf/ld.so and libc.so
#   install_sysroot                   OUT_DIR/lib/$LOADER and libc.so.6
# The cross compiler is Debian's, for both ABIs, named by TARGET, the prefix
# of its programs without the last "-" (cmake/debian-cross.cmake); the
# packages each build needs are in the README's install line. JOBS is make's -j (default: the
# number of CPUs).
# shellcheck shell=bash
# It sets variables for the sourcing script, and uses its VERSION and TARBALLS:
# shellcheck disable=SC2034,SC2154
set -euo pipefail

target=${TARGET:?no TARGET, the cross toolchain (cmake/debian-cross.cmake)}

# What sources of glibc's age need of gcc 12, for either ABI:
#   -O2              glibc must be built optimised;
#   -fgnu89-inline   the sources rely on gnu89's meaning of "extern inline";
#   -fcommon         and on tentative definitions merging across files;
#   -fno-stack-protector -U_FORTIFY_SOURCE  Debian's defaults, which the
#                    library can't have: it is what provides them;
#   -fno-strict-aliasing  the sources pun pointers freely;
#   -fno-tree-loop-distribute-patterns  else memset's and memcpy's own loops
#                    become calls to memset and memcpy;
#   -fno-section-anchors  gcc for ARM would reach static data as offsets
#                    from one anchor symbol, which glibc's own sections and
#                    aliases don't allow for.
glibc_cflags="-O2 -fgnu89-inline -fcommon -fno-stack-protector -U_FORTIFY_SOURCE \
-fno-strict-aliasing -fno-tree-loop-distribute-patterns -fno-section-anchors"

# The old ABI's compiler: CONSOLE_FLAGS (APCS, soft-float). Debian's gcc
# defines __PIC__ unless told -fno-pic too (glibc adds -fPIC itself for the
# shared objects). The ARMv4T libgcc's objects are EABI version 5, which the linker
# mixes with version 0 only with --no-warn-mismatch; they keep to the calling
# convention both ABIs share for these helpers. The old ABI's loaders know
# DT_HASH alone. All of it is in CC, because glibc links through $(CC) in
# ways that don't all take LDFLAGS.
old_abi_cc() {
    echo "$target-gcc $CONSOLE_FLAGS -fno-pic -no-pie" \
        "-Wl,--no-warn-mismatch -Wl,--hash-style=sysv -L$libgcc_dir"
}

die() {
    echo "glibc-$VERSION.sh: $*" >&2
    exit 1
}

start_build() {
    [ $# -eq 2 ] ||
        die "usage: LOADER=NAME CONSOLE_FLAGS=FLAGS glibc-$VERSION.sh SOURCES_DIR OUT_DIR"
    { [ -n "${LOADER:-}" ] && [ -n "${CONSOLE_FLAGS:-}" ]; } || die "no LOADER or no CONSOLE_FLAGS"
    sources=$(cd "$1" 2>/dev/null && pwd) || die "no sources folder $1"
    for tarball in $TARBALLS; do
        [ -f "$sources/$tarball" ] || die "missing $sources/$tarball"
    done
    here=$(cd "$(dirname "$0")" && pwd)
    patchfile=$here/glibc-$VERSION.patch
    [ -f "$patchfile" ] || die "missing $patchfile"
    for tool in $target-gcc $target-as $target-ld $target-ar $target-ranlib $target-nm gcc make \
        gawk perl patch xz tar; do
        command -v "$tool" >/dev/null || die "missing the program $tool (.ci/run installs it)"
    done
    mkdir -p "$2"
    out=$(cd "$2" && pwd)
    work=$(mktemp -d "${TMPDIR:-/tmp}/glibc-$VERSION.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    # Old makefiles and scripts, read as they were written, and nothing
    # taken from a make that may have started this script.
    export LC_ALL=C
    unset MAKEFLAGS MFLAGS MAKELEVEL CPPFLAGS LDFLAGS
    for tarball in $TARBALLS; do
        tar -xJf "$sources/$tarball" -C "$work"
    done
    src=$work/glibc-$VERSION
    [ -d "$src" ] || die "the tarballs hold no glibc-$VERSION/"
    build=$work/build
    mkdir "$build"
}

apply_patch() {
    patch -d "$src" -p1 -s --no-backup-if-mismatch <"$patchfile"
}

# configure's --with-headers wants a folder of the kernel's headers alone:
# Debian's armel include folder also holds Debian's glibc's headers, which
# must not stand in for this glibc's. Without __ARM_EABI__, as under the old
# ABI, their asm/unistd.h gives the old ABI's system call numbers
# (0x900000 + n).
copy_kernel_headers() {
    local found
    found=$(echo '#include <linux/version.h>' | "$target-gcc" -E - 2>/dev/null |
        sed -n 's|^# [0-9]* "\(.*\)/linux/version.h".*|\1|p' | head -n 1)
    { [ -n "$found" ] && [ -f "$found/asm/unistd.h" ]; } ||
        die "no armel kernel headers (linux-libc-dev-armel-cross)"
    mkdir "$work/kernel-headers"
    cp -a "$found/linux" "$found/asm" "$found/asm-generic" "$work/kernel-headers/"
}

# Debian's armel libgcc.a is ARMv5TE code: its division helpers use clz,
# which the ARM920T lacks. The default multilib of gcc-arm-none-eabi is
# ARMv4T ARM code with the same helper ABI: alone in a folder that goes
# first in the library path, it stands in for Debian's.
armv4t_libgcc() {
    local libgcc
    command -v arm-none-eabi-gcc >/dev/null || die "missing arm-none-eabi-gcc (gcc-arm-none-eabi)"
    libgcc=$(arm-none-eabi-gcc -print-libgcc-file-name)
    [ -f "$libgcc" ] || die "missing gcc-arm-none-eabi's libgcc.a ($libgcc)"
    libgcc_dir=$work/libgcc
    mkdir "$libgcc_dir"
    ln -s "$libgcc" "$libgcc_dir/libgcc.a"
}

# The build's settings: no static or profiled objects and no programs, and
# each LINE, a line of make.
# Its lines are optional: some versions need none.
# shellcheck disable=SC2120
write_configparms() {
    printf '%s\n' "build-static = no" "build-profile = no" "build-programs = no" "$@" \
        >"$build/configparms"
}

# Configures $src for ARM Linux in $build, out of the tree, compiled with CC
# and CFLAGS and the cross toolchain's programs, against the kernel headers
# of copy_kernel_headers, with no FPU code, profiling, gd or SELinux, and
# with each OPTION of the version's own (--host among them). --build too: a
# configure of this age takes the build machine for the host when given
# --host alone, or never decides that it cross-compiles and tries to run
# ARM test programs here.
configure_glibc() {
    local cc=$1 cflags=$2
    shift 2
    (cd "$build" && CC=$cc CFLAGS=$cflags AR=$target-ar RANLIB=$target-ranlib AS=$target-as \
        LD=$target-ld "$src/configure" --prefix=/usr --build="$(sh "$src/scripts/config.guess")" \
        --without-fp --disable-profile --without-gd --without-selinux \
        --with-headers="$work/kernel-headers" "$@") >"$work/configure.log" 2>&1 || {
        tail -n 30 "$work/configure.log" >&2
        die "configure failed"
    }
}

# "make lib" compiles every folder's part of libc, then links elf/ld.so and
# libc.so; with write_configparms's settings, no static or profiled objects
# and no programs either.
# The old makefiles use bash's ways, and Debian's /bin/sh is dash.
# shellcheck disable=SC2120 # make's arguments, where there are any
make_lib() {
    make -C "$build" -j"${JOBS:-$(nproc)}" SHELL=/bin/bash "$@" lib >"$work/make.log" 2>&1 || {
        grep -E 'error|Error' "$work/make.log" | head -n 40 >&2
        tail -n 15 "$work/make.log" >&2
        die "make failed"
    }
}

install_sysroot() {
    local loader=$LOADER library
    for library in elf/ld.so libc.so; do
        [ -f "$build/$library" ] || die "the build made no $library"
    done
    mkdir -p "$out/lib"
    install -m 755 "$build/elf/ld.so" "$out/lib/ld-$VERSION.so"
    install -m 755 "$build/libc.so" "$out/lib/libc-$VERSION.so"
    ln -sfn "ld-$VERSION.so" "$out/lib/$loader"
    ln -sfn "libc-$VERSION.so" "$out/lib/libc.so.6"
    echo "glibc $VERSION: $out/lib/$loader and $out/lib/libc.so.6"
}
