#!/bin/bash
# Builds the GP2X Wiz's C library, glibc 2.3.6, as a minimal sysroot for
# running old-ABI programs under qemu-arm:
#
#   glibc-2.3.6.sh SOURCES_DIR OUT_DIR
#
# SOURCES_DIR holds glibc-2.3.6.tar.xz (it is only read).  OUT_DIR gets
# lib/ld-linux.so.2 and lib/libc.so.6, and nothing else:
#
#   qemu-arm -L OUT_DIR -cpu arm926 -r 2.6.24 ./program
#
# The code is old ABI (EABI version 0 ELF, soft-float, flags 0x600) and
# ARMv4T only, so it also runs under -cpu ti925t.  glibc-2.3.6.patch beside
# this script makes the 2005 sources build with Debian 12's cross compiler
# (gcc 12, binutils 2.40, make 4.3); it says file by file why.
#
# Needs (Debian packages): gcc-arm-linux-gnueabi, binutils-arm-linux-gnueabi,
# linux-libc-dev-armel-cross, gcc-arm-none-eabi, make, gawk, bison, perl,
# patch, xz-utils, and a host gcc.  JOBS sets make's -j (default: nproc).
set -euo pipefail

VERSION=2.3.6
LOADER=ld-linux.so.2

die() { echo "glibc-$VERSION.sh: $*" >&2; exit 1; }

[ $# -eq 2 ] || die "usage: glibc-$VERSION.sh SOURCES_DIR OUT_DIR"
[ -d "$1" ] || die "no such sources folder: $1"
SOURCES=$(cd "$1" && pwd)
TARBALL=$SOURCES/glibc-$VERSION.tar.xz
[ -f "$TARBALL" ] || die "missing $TARBALL"
HERE=$(cd "$(dirname "$0")" && pwd)
PATCH=$HERE/glibc-$VERSION.patch
[ -f "$PATCH" ] || die "missing $PATCH"
mkdir -p "$2"
OUT=$(cd "$2" && pwd)

for tool in arm-linux-gnueabi-gcc arm-linux-gnueabi-ld arm-linux-gnueabi-ar \
            arm-linux-gnueabi-readelf arm-none-eabi-gcc gcc make gawk bison \
            perl patch xz tar; do
  command -v "$tool" >/dev/null || die "missing tool: $tool"
done

# Debian's armel libgcc.a is ARMv5TE code (its division helpers use clz, an
# illegal instruction on the F100/F200's ARM920T).  The default multilib of
# gcc-arm-none-eabi is ARMv4T ARM code with the same helper ABI; its folder
# goes first in the library path so that -lgcc finds it.
ARMV4T_LIBGCC=$(arm-none-eabi-gcc -print-libgcc-file-name)
[ -f "$ARMV4T_LIBGCC" ] || die "missing ARMv4T libgcc.a (gcc-arm-none-eabi): $ARMV4T_LIBGCC"
ARMV4T_LIBGCC_DIR=$(dirname "$ARMV4T_LIBGCC")

# The uapi headers of linux-libc-dev-armel-cross, found where the cross
# compiler finds them; without __ARM_EABI__ their asm/unistd.h gives the old
# ABI's system call numbers (0x900000 + n).
if [ -z "${KERNEL_HEADERS:-}" ]; then
  KERNEL_HEADERS=$(echo '#include <asm/unistd.h>' | arm-linux-gnueabi-gcc -M -x c - 2>/dev/null \
                   | tr ' \\' '\n\n' | sed -n 's|/asm/unistd\.h$||p' | head -n 1) \
    || die "the cross compiler finds no <asm/unistd.h> (linux-libc-dev-armel-cross)"
fi
for d in linux asm asm-generic; do
  [ -d "$KERNEL_HEADERS/$d" ] || die "missing kernel headers (linux-libc-dev-armel-cross): $KERNEL_HEADERS/$d"
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/glibc-$VERSION.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

tar -xJf "$TARBALL"
[ -d glibc-$VERSION/linuxthreads ] || die "$TARBALL holds no glibc-$VERSION/linuxthreads"
(cd glibc-$VERSION && patch -p1 --quiet < "$PATCH")

# configure's --with-headers wants a folder of kernel headers alone: with all
# of Debian's armel include folder it would pick up that glibc's headers.
mkdir headers
cp -a "$KERNEL_HEADERS"/{linux,asm,asm-generic} headers/

# The old ABI: APCS with soft-float.  Debian's compiler builds PIE unless
# told not to, and defines __PIC__ under -fno-pie alone.  The linker has to be
# told that EABI libgcc objects may go with old-ABI ones (--no-warn-mismatch),
# and glibc 2.3.6's ld.so knows no DT_GNU_HASH (--hash-style=sysv).  These sit
# in CC because glibc links through $(CC) in several ways, not all of which
# take LDFLAGS.
CC="arm-linux-gnueabi-gcc -mabi=apcs-gnu -march=armv4t -marm -mfloat-abi=soft"
CC="$CC -fno-pic -no-pie -L$ARMV4T_LIBGCC_DIR"
CC="$CC -Wl,--no-warn-mismatch -Wl,--hash-style=sysv"
# What the 2005 sources need of gcc 12: gnu89 inline semantics and common
# symbols, as gcc 4 had; no stack protector or fortify (glibc can't be built
# with them); no type-based aliasing (the old code breaks its rules); no loops
# turned into calls to memset/memcpy (that is how memset itself got to call
# memset); no section anchors (ARM's gcc would reach static variables through
# a neighbour's address, which glibc's own sections and aliases don't allow
# for).
CFLAGS="-O2 -pipe -fgnu89-inline -fcommon -fno-stack-protector -U_FORTIFY_SOURCE"
CFLAGS="$CFLAGS -fno-strict-aliasing -fno-tree-loop-distribute-patterns -fno-section-anchors"

mkdir build
cd build
# No FPU code, no TLS (glibc 2.3.6 has none for ARM), and linuxthreads
# because libc's stdio locking is written against it (without an add-on libc
# does not build).  --enable-kernel leaves out compatibility code for kernels
# older than the consoles run.
CC="$CC" CFLAGS="$CFLAGS" \
AR=arm-linux-gnueabi-ar RANLIB=arm-linux-gnueabi-ranlib \
AS=arm-linux-gnueabi-as LD=arm-linux-gnueabi-ld \
  ../glibc-$VERSION/configure --prefix=/usr --build="$(gcc -dumpmachine)" \
    --host=arm-unknown-linux-gnu --enable-add-ons=linuxthreads \
    --enable-kernel=2.4.0 --without-fp --without-tls --without-__thread \
    --disable-profile --without-gd --without-selinux \
    --with-headers="$WORK/headers" > configure.log 2>&1 \
  || { tail -n 30 configure.log >&2; die "configure failed"; }

# Build time: only ld.so and libc.so are wanted, so `make lib` (no programs,
# no tests, no locales or manual) and, through configparms, no static or
# profiled objects, no libraries besides libc (libm, libpthread, libresolv,
# the NSS modules, ...: extra-libs) and none of elf's test modules
# (modules-names).  `override` wins over the subdirectories' own settings.
cat > configparms <<'EOF'
build-static = no
build-profile = no
build-programs = no
override extra-libs :=
override extra-libs-others :=
override modules-names :=
EOF

# The old makefiles use bash-isms; Debian's /bin/sh is dash.
make -j"${JOBS:-$(nproc)}" SHELL=/bin/bash lib > make.log 2>&1 \
  || { grep -E -B2 -A2 'Error|error:' make.log | tail -n 40 >&2; die "make failed: its last errors are above"; }

for f in elf/ld.so libc.so; do
  [ -f "$f" ] || die "the build made no $f"
  # Old ABI (EABI version 0) soft-float, as the consoles' programs expect.
  arm-linux-gnueabi-readelf -h "$f" | grep -q 'Flags: *0x600,' \
    || die "$f is not an old-ABI soft-float object"
done

mkdir -p "$OUT/lib"
install -m 755 elf/ld.so "$OUT/lib/ld-$VERSION.so"
install -m 755 libc.so "$OUT/lib/libc-$VERSION.so"
ln -sfn "ld-$VERSION.so" "$OUT/lib/$LOADER"
ln -sfn "libc-$VERSION.so" "$OUT/lib/libc.so.6"
echo "glibc $VERSION: $OUT/lib/$LOADER and $OUT/lib/libc.so.6"
