#!/bin/bash
# Builds glibc 2.3.6 for the old ABI, soft-float, on Linux 2.6 (the console
# that has it is in cmake/consoles.cmake), into a sysroot that holds its
# loader and libc.so.6 alone, for running programs under qemu-arm -L
# OUT_DIR. glibc-2.3.6.patch makes its sources of 2005 build with gcc 12,
# binutils 2.40 and make 4.3, saying file by file why.
# Usage: LOADER=NAME CONSOLE_FLAGS=FLAGS glibc-2.3.6.sh SOURCES_DIR OUT_DIR
#   (SOURCES_DIR: glibc-2.3.6.tar.xz; glibc.sh says what LOADER and CONSOLE_FLAGS are)
VERSION=2.3.6
TARBALLS=glibc-2.3.6.tar.xz
. "$(dirname "$0")/glibc.sh"

start_build "$@"
[ -d "$src/linuxthreads" ] || die "glibc-2.3.6.tar.xz holds no glibc-2.3.6/linuxthreads"
apply_patch
copy_kernel_headers
armv4t_libgcc

# Only libc and its loader: no libraries besides libc (libm, libpthread,
# libresolv, the NSS modules and the others: extra-libs) and none of elf's
# test modules (modules-names); override wins over the folders' own settings.
write_configparms "override extra-libs :=" "override extra-libs-others :=" \
    "override modules-names :="

# No TLS (glibc 2.3.6 has none for ARM), and linuxthreads, against which
# libc's stdio locking is written (libc doesn't build without an add-on).
# --enable-kernel leaves out what kernels older than the consoles' would
# need.
configure_glibc "$(old_abi_cc)" "$glibc_cflags" --host=arm-unknown-linux-gnu \
    --enable-add-ons=linuxthreads --enable-kernel=2.4.0 --without-tls --without-__thread

make_lib
install_sysroot
