# Debian's cross toolchain for ARM (apt-get install g++-arm-linux-gnueabi),
# which builds a launcher for each of the consoles' ABIs: the prefix of its
# programs, the default of LAUNCHER_CROSS_PREFIX (cmake/gp2x.cmake). The
# tests also build the consoles' C libraries and the card machine's kernels
# with it, and run the EABI's launcher under its own C library, in its
# sysroot.
set(launcher_debian_cross_prefix arm-linux-gnueabi-)
set(launcher_debian_cross_package g++-arm-linux-gnueabi)
string(REGEX REPLACE "-$" "" launcher_debian_cross_target "${launcher_debian_cross_prefix}")
set(launcher_debian_cross_sysroot "/usr/${launcher_debian_cross_target}")
