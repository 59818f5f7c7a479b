#!/bin/bash
# Builds the GP2X Caanoo's C library, glibc 2.7 with its ARM port, for the ARM
# EABI (version 5, soft-float, ARMv5TE, as the Caanoo's ARM926EJ-S runs it),
# and puts its loader and libc.so.6 into a sysroot for qemu-arm:
#   OUT_DIR/lib/ld-linux.so.3 -> ld-2.7.so
#   OUT_DIR/lib/libc.so.6     -> libc-2.7.so
# Usage: glibc-2.7.sh SOURCES_DIR OUT_DIR
#   SOURCES_DIR holds glibc-2.7.tar.xz and glibc-ports-2.7.tar.xz (it is only read).
# Needs Debian's gcc-arm-linux-gnueabi, binutils-arm-linux-gnueabi and
# linux-libc-dev-armel-cross, and make, gawk, perl, patch, xz-utils.
# JOBS (default: the number of CPUs) is make's -j.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 SOURCES_DIR OUT_DIR" >&2
    exit 2
fi
sources=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
patchfile=$here/glibc-2.7.patch
target=arm-linux-gnueabi
# Debian's linux-libc-dev-armel-cross puts the armel kernel headers here.
kernel_headers=/usr/$target/include

fail() { echo "glibc-2.7.sh: $*" >&2; exit 1; }

for f in glibc-2.7.tar.xz glibc-ports-2.7.tar.xz; do
    [ -f "$sources/$f" ] || fail "missing $sources/$f"
done
[ -f "$patchfile" ] || fail "missing $patchfile"
for tool in $target-gcc $target-ld $target-ar make gawk perl patch xz; do
    command -v "$tool" >/dev/null || fail "missing the program $tool"
done
for h in linux/version.h asm/unistd.h asm-generic/errno-base.h; do
    [ -f "$kernel_headers/$h" ] ||
        fail "missing $kernel_headers/$h (Debian's linux-libc-dev-armel-cross)"
done

mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/glibc-2.7.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

# Old makefiles and scripts, read the way they were written; and the build
# takes nothing from a make that may have started this script.
export LC_ALL=C
unset MAKEFLAGS MFLAGS MAKELEVEL CPPFLAGS LDFLAGS

tar -xJf "$sources/glibc-2.7.tar.xz"
tar -xJf "$sources/glibc-ports-2.7.tar.xz"
mv glibc-ports-2.7 glibc-2.7/ports
(cd glibc-2.7 && patch -p1 --forward --no-backup-if-mismatch <"$patchfile")

# Only the kernel's own headers: the folder also holds Debian's glibc headers,
# which must not stand in for glibc 2.7's.
mkdir headers
cp -a "$kernel_headers/linux" "$kernel_headers/asm" "$kernel_headers/asm-generic" headers/

mkdir build
cd build
# Only the shared libc and its loader: no static or profiled objects, and no
# programs.
cat >configparms <<'EOF'
build-static=no
build-profile=no
build-programs=no
EOF

# What gcc 12 does differently from the gcc of glibc 2.7's day:
#   -fgnu89-inline   the sources rely on gnu89's meaning of "extern inline";
#   -fcommon         and on tentative definitions merging across files;
#   -fno-stack-protector -U_FORTIFY_SOURCE  Debian's defaults the library
#                    can't have (it is what provides them);
#   -fno-strict-aliasing  the sources of the day weren't written for it;
#   -fno-tree-loop-distribute-patterns  else memset's and memcpy's own loops
#                    become calls to memset and memcpy;
#   -fno-section-anchors  gcc for ARM now reaches static data as offsets
#                    from one anchor symbol; the library is written for (and
#                    was tested with) each variable reached by its own symbol.
# libc_cv_ssp=no: else configure has nscd built with -fstack-protector,
# which doesn't link against this libc.
cflags="-O2 -march=armv5te -marm -mfloat-abi=soft -fgnu89-inline -fcommon
 -fno-stack-protector -U_FORTIFY_SOURCE -fno-strict-aliasing
 -fno-tree-loop-distribute-patterns -fno-section-anchors"
# --build too: without it this configure never decides that it cross-compiles,
# and tries to run ARM test programs here.
CC=$target-gcc CFLAGS=$(echo $cflags) libc_cv_ssp=no \
    ../glibc-2.7/configure --prefix=/usr --host=$target \
    --build="$(sh ../glibc-2.7/scripts/config.guess)" \
    --enable-kernel=2.6.16 --enable-add-ons=nptl,ports \
    --with-tls --with-__thread --without-fp --disable-profile \
    --without-gd --without-selinux --with-headers="$work/headers"

# "lib" compiles libc's objects in every folder, links elf/ld.so and then
# libc.so; a whole "make" would build libm, libpthread and the others, the
# programs and the locale modules too.
make -j"${JOBS:-$(nproc)}" lib

mkdir -p "$out/lib"
cp elf/ld.so "$out/lib/ld-2.7.so"
cp libc.so "$out/lib/libc-2.7.so"
ln -sfn ld-2.7.so "$out/lib/ld-linux.so.3"
ln -sfn libc-2.7.so "$out/lib/libc.so.6"
echo "glibc 2.7: ld-linux.so.3 and libc.so.6 are in $out/lib"
