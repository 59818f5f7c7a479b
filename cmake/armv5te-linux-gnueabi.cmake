# Cross build for the consoles' ARM926EJ-S: ARMv5TE, no FPU, soft-float EABI,
# Linux, glibc. By default with Debian's cross compiler
# (apt-get install g++-arm-linux-gnueabi); a console's own toolchain is named
# by its prefix and sysroot, so that the launcher links against the
# firmware's C library:
#   cmake --toolchain cmake/armv5te-linux-gnueabi.cmake \
#         -DLAUNCHER_CROSS_PREFIX=/opt/gph/bin/arm-gph-linux-gnueabi- \
#         -DLAUNCHER_CROSS_SYSROOT=/opt/gph/arm-gph-linux-gnueabi/sys-root ...
#
# How the program is entered follows from the toolchain's glibc. One of 2.34
# or later (Debian's) has start files that the consoles' loader refuses, so
# the launcher brings its own (src/arm_eabi_start.S), linked as a
# fixed-address executable with both hash tables. One older than that (a
# console's own, EABI or the F100/F200's old ARM ABI) keeps its start files
# and its linker's defaults: they are what the firmware's programs are made of.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
# The name of the card's zip: launcher-<version>-armv5te.zip.
set(LAUNCHER_PACKAGE_ARCH armv5te)

if(NOT DEFINED LAUNCHER_CROSS_PREFIX)
  set(LAUNCHER_CROSS_PREFIX "arm-linux-gnueabi-")
endif()
set(LAUNCHER_CROSS_PREFIX "${LAUNCHER_CROSS_PREFIX}" CACHE STRING
    "Prefix of the cross toolchain's programs, such as arm-linux-gnueabi-")
set(LAUNCHER_CROSS_SYSROOT "${LAUNCHER_CROSS_SYSROOT}" CACHE PATH
    "The cross toolchain's sysroot; empty for the compiler's own")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LAUNCHER_CROSS_PREFIX LAUNCHER_CROSS_SYSROOT)

unset(launcher_cross_compiler CACHE)
find_program(launcher_cross_compiler "${LAUNCHER_CROSS_PREFIX}g++" NO_CMAKE_FIND_ROOT_PATH)
if(NOT launcher_cross_compiler)
  if(LAUNCHER_CROSS_PREFIX STREQUAL "arm-linux-gnueabi-")
    message(FATAL_ERROR "The ARM cross compiler arm-linux-gnueabi-g++ is not installed. "
                        "On Debian: apt-get install g++-arm-linux-gnueabi")
  endif()
  message(FATAL_ERROR "No cross compiler ${LAUNCHER_CROSS_PREFIX}g++: LAUNCHER_CROSS_PREFIX "
                      "is what the toolchain's programs begin with, such as "
                      "/opt/toolchain/bin/arm-linux-")
endif()
unset(launcher_cross_compiler CACHE)

set(CMAKE_C_COMPILER "${LAUNCHER_CROSS_PREFIX}gcc")
set(CMAKE_CXX_COMPILER "${LAUNCHER_CROSS_PREFIX}g++")
set(CMAKE_ASM_COMPILER "${LAUNCHER_CROSS_PREFIX}gcc")
if(LAUNCHER_CROSS_SYSROOT)
  set(CMAKE_SYSROOT "${LAUNCHER_CROSS_SYSROOT}")
endif()

set(arm926_flags "-march=armv5te -mtune=arm926ej-s -marm -mfloat-abi=soft")
set(CMAKE_C_FLAGS_INIT "${arm926_flags}")
set(CMAKE_CXX_FLAGS_INIT "${arm926_flags}")
set(CMAKE_ASM_FLAGS_INIT "${arm926_flags}")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
