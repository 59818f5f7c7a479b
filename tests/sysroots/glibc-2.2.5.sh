#!/bin/bash
# Builds glibc 2.2.5, the C library of the GP2X F100/F200 (ARM920T, ARMv4T, old ARM ABI,
# soft-float, Linux 2.4), from its sources with Debian's cross compiler, and installs just
# what a dynamically linked program needs to run under qemu-arm:
#
#   OUT_DIR/lib/ld-linux.so.2 -> ld-2.2.5.so
#   OUT_DIR/lib/libc.so.6     -> libc-2.2.5.so
#
# Usage: glibc-2.2.5.sh SOURCES_DIR OUT_DIR
#   SOURCES_DIR holds glibc-2.2.5.tar.xz (it is only read); JOBS sets make's -j (default: nproc).
# Run a program with: qemu-arm -L OUT_DIR -cpu ti925t -r 2.4.25 PROGRAM
# Needs: gcc-arm-linux-gnueabi, binutils-arm-linux-gnueabi, linux-libc-dev-armel-cross,
# gcc-arm-none-eabi, make, gawk, perl, patch, xz-utils.
set -euo pipefail

VERSION=2.2.5
TARGET=arm-linux-gnueabi

die() { echo "glibc-$VERSION.sh: $*" >&2; exit 1; }

[ $# -eq 2 ] || die "usage: glibc-$VERSION.sh SOURCES_DIR OUT_DIR"
sources=$(cd "$1" 2>/dev/null && pwd) || die "no sources folder $1"
tarball=$sources/glibc-$VERSION.tar.xz
[ -f "$tarball" ] || die "missing $tarball"
here=$(cd "$(dirname "$0")" && pwd)
patchfile=$here/glibc-$VERSION.patch
[ -f "$patchfile" ] || die "missing $patchfile"
mkdir -p "$2"
out=$(cd "$2" && pwd)

for tool in $TARGET-gcc $TARGET-as $TARGET-ld $TARGET-ar $TARGET-nm $TARGET-objdump $TARGET-readelf \
            arm-none-eabi-gcc make gawk perl patch xz; do
  command -v "$tool" >/dev/null || die "missing $tool (see the packages named at the top)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/glibc-$VERSION.XXXXXX")
trap 'rm -rf "$work"' EXIT

tar -xJf "$tarball" -C "$work"
src=$work/glibc-$VERSION
[ -d "$src" ] || die "$tarball does not unpack into glibc-$VERSION/"
patch -d "$src" -p1 -s --no-backup-if-mismatch < "$patchfile"

# The rest of what gcc 12 refuses in these sources is mechanical, so it is rewritten here
# rather than carried in the patch.
#
# 1. String literals that run over several lines (gcc dropped them in 3.3): the ld.so entry
#    and trampoline asm in dl-machine.h.  Each raw newline inside a literal becomes "\n" and
#    the literal goes on, on the next line (with a backslash where it is inside a #define).
cat > "$work/split-strings.pl" <<'PERL'
use strict; use warnings;
for my $f (@ARGV) {
    open my $in, '<', $f or die "$f: $!"; my $s = do { local $/; <$in> }; close $in;
    my ($o, $i, $n, $str, $dir, $bol) = ('', 0, length $s, 0, 0, 1);
    while ($i < $n) {
        my $c = substr($s, $i, 1); my $d = substr($s, $i + 1, 1);
        if ($str) {
            if ($c eq '\\') { $o .= $c . $d; $i += 2; next; }
            $str = 0 if $c eq '"';
            $o .= $c eq "\n" ? '\n"' . ($dir ? '\\' : '') . "\n\"" : $c; $i++; next;
        }
        if ($c eq '/' && $d eq '*') {
            my $e = index($s, '*/', $i + 2); die "$f: unterminated comment" if $e < 0;
            $o .= substr($s, $i, $e + 2 - $i); $i = $e + 2; $bol = 0; next;
        }
        if ($c eq '/' && $d eq '/') {
            my $e = index($s, "\n", $i); $e = $n if $e < 0;
            $o .= substr($s, $i, $e - $i); $i = $e; next;
        }
        if ($c eq '\\' && $d eq "\n") { $o .= "\\\n"; $i += 2; next; }
        if ($c eq "\n") { ($dir, $bol) = (0, 1); $o .= $c; $i++; next; }
        $dir = 1 if $bol && $c eq '#';
        $bol = 0 unless $c =~ /[ \t]/;
        if ($c eq "'" && substr($s, $i) =~ /^('(?:\\.|[^'\\\n])*')/) {
            $o .= $1; $i += length $1; next;
        }
        $str = 1 if $c eq '"';
        $o .= $c; $i++;
    }
    die "$f: nothing to rewrite" if $o eq $s;
    open my $fh, '>', $f or die "$f: $!"; print $fh $o; close $fh;
}
PERL
perl "$work/split-strings.pl" "$src/sysdeps/arm/dl-machine.h"

# 2. Casts used as lvalues (gcc dropped them in 4.0): `((T *) p)++' becomes `(*(T **) &p)++',
#    and sunrpc's per-thread variables, `#define x ((T *) RPC_THREAD_VARIABLE (x_s))', become
#    `(*(T **) &RPC_THREAD_VARIABLE (x_s))' so that they can still be assigned to.
(cd "$src" && perl -pi -e '
    s/\(\(((?:const )?[\w ]*?\w ?\*+)\) ?(\w+(?:->\w+)*)\)(\+\+|--)/(*($1*) &$2)$3/g;
    s/\(\(([^()]*?\*)\) ?RPC_THREAD_VARIABLE ?\((\w+)\)\)/(*($1*) &RPC_THREAD_VARIABLE($2))/g;
  ' stdlib/msort.c iconv/gconv_simple.c malloc/obstack.h sunrpc/*.c)

# Kernel headers: glibc wants a folder of just linux/, asm/ and asm-generic/.  Debian's armel
# uapi headers give the old ABI's system call numbers (0x900000 + n) when __ARM_EABI__ is not
# defined, as it is not with -mabi=apcs-gnu.
kinc=$(echo '#include <linux/version.h>' | $TARGET-gcc -E - 2>/dev/null |
       sed -n 's|^# [0-9]* "\(.*\)/linux/version.h".*|\1|p' | head -n 1)
[ -n "$kinc" ] && [ -f "$kinc/asm/unistd.h" ] ||
  die "no armel kernel headers (linux-libc-dev-armel-cross)"
mkdir -p "$work/kernel-headers"
cp -a "$kinc/linux" "$kinc/asm" "$kinc/asm-generic" "$work/kernel-headers/"

# Debian's armel libgcc.a is ARMv5TE code (its division helpers use clz, which the ARM920T
# lacks: SIGILL under qemu-arm -cpu ti925t).  gcc-arm-none-eabi's default multilib libgcc.a
# is ARMv4T ARM code with the same helper ABI: first in the library path, it replaces it.
libgcc=$(arm-none-eabi-gcc -print-libgcc-file-name)
[ -f "$libgcc" ] || die "missing gcc-arm-none-eabi's libgcc.a ($libgcc)"
mkdir -p "$work/libgcc"
ln -s "$libgcc" "$work/libgcc/libgcc.a"

# The old ABI: APCS, ARMv4T, soft-float; -fno-pic as Debian's gcc defines __PIC__ otherwise
# (glibc adds -fPIC itself for the shared objects).  libgcc's objects are EABI version 5,
# which the linker refuses to mix with version 0 without --no-warn-mismatch; they keep to the
# calling convention both share for these helpers.  glibc 2.2.5's ld.so knows only DT_HASH.
CC="$TARGET-gcc -mabi=apcs-gnu -march=armv4t -mfloat-abi=soft -marm -fno-pic -no-pie"
CC="$CC -Wl,--no-warn-mismatch -Wl,--hash-style=sysv -L$work/libgcc"
# What these sources need from gcc 12: -O2 (glibc must be optimised); gnu89 inline and common
# symbols as in 2002; no stack protector or fortify; no strict aliasing (the sources pun
# pointers freely); no turning loops into the memset/memcpy calls that are being defined, or
# malloc+memset into a call to calloc from calloc itself; no section anchors; null pointer
# checks and paths kept as written; -w as the warnings of 2002 code are thousands.
CFLAGS="-O2 -fgnu89-inline -fcommon -fno-stack-protector -U_FORTIFY_SOURCE"
CFLAGS="$CFLAGS -fno-strict-aliasing -fno-tree-loop-distribute-patterns -fno-optimize-strlen"
CFLAGS="$CFLAGS -fno-section-anchors -fno-delete-null-pointer-checks"
CFLAGS="$CFLAGS -fno-isolate-erroneous-paths-dereference -w"

build=$work/build
mkdir -p "$build"
# Only the shared objects: no libc.a objects, no profiling, no programs.
printf 'build-static=no\nbuild-profile=no\nbuild-programs=no\n' > "$build/configparms"

# configure's version checks are lifted by the patch.  --build is given since a configure of
# this age takes the build machine to be the host when only --host is.  linuxthreads is left
# out: qemu-user refuses its clone flags anyway, and the launcher needs no threads.
buildsys=$(sh "$src/scripts/config.guess") || die "config.guess does not know this machine"
(cd "$build" && CC="$CC" CFLAGS="$CFLAGS" AR=$TARGET-ar RANLIB=$TARGET-ranlib AS=$TARGET-as \
  LD=$TARGET-ld "$src/configure" --host=arm-unknown-linux-gnu --build="$buildsys" \
  --prefix=/usr --enable-kernel=2.4.0 --without-fp --without-tls --without-__thread \
  --disable-profile --without-gd --without-selinux --disable-sanity-checks \
  --with-headers="$work/kernel-headers") > "$work/configure.log" 2>&1 ||
  { tail -n 30 "$work/configure.log" >&2; die "configure failed"; }

# `make lib' builds every directory's part of libc.so, then libc.so and the ld.so it links
# against.  Emptying extra-libs leaves out libm, libresolv, libcrypt, libnss_*, ...;
# use-ldconfig=no leaves out ldconfig's objects.
make -C "$build" -j"${JOBS:-$(nproc)}" SHELL=/bin/bash \
  extra-libs= extra-libs-others= use-ldconfig=no lib > "$work/make.log" 2>&1 ||
  { grep -E 'error|Error' "$work/make.log" | head -n 40 >&2; tail -n 15 "$work/make.log" >&2
    die "make failed"; }

# Instructions the ARM920T lacks: ARMv5's, ARMv5TE's DSP ones, ARMv6's and later ones.
armv5=$'^\\s+[0-9a-f]+:\\s+[0-9a-f]{8}\\s+(blx|bkpt|clz|pld|ldrd|strd|mcrr|mrrc|cdp2|ldc2|stc2|mcr2|mrc2'
armv5+='|q(d?)(add|sub)|smul[bt][bt]|smulw[bt]|smla[bt][bt]|smlaw[bt]|smlal[bt][bt]'
armv5+='|ldrex|strex|rev|[su]xt|movw|movt|bxj)'
ldso=$build/elf/ld.so
libc=$build/libc.so
for f in "$ldso" "$libc"; do
  [ -f "$f" ] || die "the build made no $f"
  name=$(basename "$f")
  # Old ABI: EABI version 0, soft-float (flags 0x600).
  $TARGET-readelf -h "$f" | grep -q 'Flags: *0x600,' || die "$name is not old-ABI soft-float"
  bad=$($TARGET-objdump -d "$f" | grep -P "$armv5" | head -n 5 || true)
  [ -z "$bad" ] || die "$name holds instructions the ARMv4T lacks:"$'\n'"$bad"
  # A function that gcc 12 dropped or never got shows up as an unversioned undefined symbol.
  undef=$($TARGET-nm -D --undefined-only "$f" | grep -v '@' | grep ' U ' || true)
  [ -z "$undef" ] || die "$name refers to undefined symbols:"$'\n'"$undef"
done

mkdir -p "$out/lib"
install -m 755 "$ldso" "$out/lib/ld-$VERSION.so"
install -m 755 "$libc" "$out/lib/libc-$VERSION.so"
ln -sfn "ld-$VERSION.so" "$out/lib/ld-linux.so.2"
ln -sfn "libc-$VERSION.so" "$out/lib/libc.so.6"
echo "glibc $VERSION installed in $out/lib"
