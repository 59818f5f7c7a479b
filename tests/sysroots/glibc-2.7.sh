#!/bin/bash
# Builds glibc 2.7 with its ARM port for the EABI, version 5, soft-float, on
# Linux 2.6 (the console that has it is in cmake/consoles.cmake), into a
# sysroot that holds its loader and libc.so.6 alone, for running programs
# under qemu-arm -L OUT_DIR. glibc-2.7.patch makes its sources of 2007 build
# with gcc 12, binutils 2.40 and make 4.3, saying file by file why. Debian's
# libgcc serves as it is.
# Usage: LOADER=NAME CONSOLE_FLAGS=FLAGS glibc-2.7.sh SOURCES_DIR OUT_DIR
#   (SOURCES_DIR: glibc-2.7.tar.xz and glibc-ports-2.7.tar.xz; glibc.sh says
#   what LOADER and CONSOLE_FLAGS are)
VERSION=2.7
TARBALLS="glibc-2.7.tar.xz glibc-ports-2.7.tar.xz"
. "$(dirname "$0")/glibc.sh"

start_build "$@"
# The ARM port is an add-on, found in the tree as ports/.
mv "$work/glibc-ports-2.7" "$src/ports"
apply_patch
copy_kernel_headers

# Only libc and its loader: none of the libraries besides libc (libm,
# libpthread, whose objects make lib would otherwise compile, and the
# others: extra-libs) nor elf's test modules (modules-names); override wins
# over the folders' own settings.
write_configparms "override extra-libs :=" "override extra-libs-others :=" \
    "override modules-names :="

# libc_cv_ssp=no: else configure has nscd built with -fstack-protector, which
# doesn't link against this libc, and make leaves out gnu/stubs.h.
export libc_cv_ssp=no
configure_glibc "$target-gcc" "$glibc_cflags $CONSOLE_FLAGS" \
    --host="$target" --enable-kernel=2.6.16 --enable-add-ons=nptl,ports --with-tls --with-__thread

make_lib
install_sysroot
