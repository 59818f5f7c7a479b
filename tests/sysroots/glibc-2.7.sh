#!/bin/bash
# Builds glibc 2.7 with its ARM port for the EABI, version 5, soft-float, on
# Linux 2.6 (the console that has it is in cmake/consoles.cmake), into a
# sysroot that holds its loader and libc.so.6 alone, for running programs
# under qemu-arm -L OUT_DIR. glibc-2.7.patch makes its sources of 2007 build
# with gcc 12, binutils 2.40 and make 4.3, saying file by file why. Debian's
# libgcc serves as it is.
# Usage: LOADER=NAME MARCH=ARCH glibc-2.7.sh SOURCES_DIR OUT_DIR
#   (SOURCES_DIR: glibc-2.7.tar.xz and glibc-ports-2.7.tar.xz; glibc.sh says
#   what LOADER and MARCH are)
VERSION=2.7
TARBALLS="glibc-2.7.tar.xz glibc-ports-2.7.tar.xz"
. "$(dirname "$0")/glibc.sh"

start_build "$@"
# The ARM port is an add-on, found in the tree as ports/.
mv "$work/glibc-ports-2.7" "$src/ports"
apply_patch
copy_kernel_headers

cat >"$build/configparms" <<'END'
build-static = no
build-profile = no
build-programs = no
END

# --build too: without it this configure never decides that it cross-
# compiles, and tries to run ARM test programs here. libc_cv_ssp=no: else
# configure has nscd built with -fstack-protector, which doesn't link
# against this libc, and make leaves out gnu/stubs.h.
(cd "$build" && CC=$target-gcc CFLAGS="$glibc_cflags -march=$MARCH -marm -mfloat-abi=soft" \
    libc_cv_ssp=no "$src/configure" --prefix=/usr --host="$target" \
    --build="$(sh "$src/scripts/config.guess")" --enable-kernel=2.6.16 \
    --enable-add-ons=nptl,ports --with-tls --with-__thread --without-fp --disable-profile \
    --without-gd --without-selinux --with-headers="$work/kernel-headers") \
    >"$work/configure.log" 2>&1 ||
    {
        tail -n 30 "$work/configure.log" >&2
        die "configure failed"
    }

make_lib
install_sysroot
