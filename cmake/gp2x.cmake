# Cross build for the GP2X family's consoles: ARM, soft-float, no FPU,
# Linux, glibc. Two ways:
# - Debian's cross compiler (cmake/debian-cross.cmake), the default, makes code for both of the consoles' ABIs, so the build makes a
#   launcher for each, the old ABI's and the EABI's, for the consoles of that
#   ABI in cmake/consoles.cmake. Its glibc (2.34 or later) has start files
#   that the consoles' loaders refuse, so each launcher brings its own entry
#   (src/arm_start.S); the old ABI's links against a stub of its firmware's
#   C library, made in the build tree.
# - A console's own toolchain, named by its prefix and sysroot, makes the one
#   launcher of its ABI, linked against the firmware's own C library with the
#   toolchain's start files and its linker's defaults, which are what the
#   firmware's programs are made of:
#     cmake --toolchain cmake/gp2x.cmake \
#           -DLAUNCHER_CROSS_PREFIX=/opt/gph/bin/arm-gph-linux-gnueabi- \
#           -DLAUNCHER_CROSS_SYSROOT=/opt/gph/arm-gph-linux-gnueabi/sys-root ...
# What each ABI asks of a build is in cmake/abis.cmake, from the
# table of the consoles in cmake/consoles.cmake.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
if(NOT DEFINED LAUNCHER_CROSS_PREFIX)
  set(LAUNCHER_CROSS_PREFIX "${launcher_debian_cross_prefix}")
endif()
set(LAUNCHER_CROSS_PREFIX "${LAUNCHER_CROSS_PREFIX}" CACHE STRING
    "Prefix of the cross toolchain's programs: ${launcher_debian_cross_prefix} for Debian's, \
which builds a launcher for each ABI, or a console toolchain's, which builds the one of its ABI")
set(LAUNCHER_CROSS_SYSROOT "${LAUNCHER_CROSS_SYSROOT}" CACHE PATH
    "The cross toolchain's sysroot; empty for the compiler's own")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LAUNCHER_CROSS_PREFIX LAUNCHER_CROSS_SYSROOT)

unset(launcher_cross_compiler CACHE)
find_program(launcher_cross_compiler "${LAUNCHER_CROSS_PREFIX}g++" NO_CMAKE_FIND_ROOT_PATH)
if(NOT launcher_cross_compiler)
  if(LAUNCHER_CROSS_PREFIX STREQUAL launcher_debian_cross_prefix)
    message(FATAL_ERROR "The ARM cross compiler ${launcher_debian_cross_prefix}g++ is not "
                        "installed. On Debian: apt-get install ${launcher_debian_cross_package}")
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

# Each firmware's CPU and ABI flags are added per launcher.
include("${CMAKE_CURRENT_LIST_DIR}/consoles.cmake")
list(JOIN launcher_console_code_flags " " gp2x_flags)
set(CMAKE_C_FLAGS_INIT "${gp2x_flags}")
set(CMAKE_CXX_FLAGS_INIT "${gp2x_flags}")
set(CMAKE_ASM_FLAGS_INIT "${gp2x_flags}")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
