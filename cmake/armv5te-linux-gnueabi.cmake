# Cross build for the consoles' ARM926EJ-S: ARMv5TE, no FPU, soft-float EABI,
# Linux, glibc. By default Debian's arm-linux-gnueabi- cross compiler; a
# console toolchain is named by its prefix and sysroot:
#   cmake --toolchain cmake/armv5te-linux-gnueabi.cmake \
#         -DLAUNCHER_CROSS_PREFIX=/opt/gph/bin/arm-gph-linux-gnueabi- \
#         -DLAUNCHER_CROSS_SYSROOT=/opt/gph/arm-gph-linux-gnueabi/sys-root ...
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

if(NOT DEFINED LAUNCHER_CROSS_PREFIX)
  set(LAUNCHER_CROSS_PREFIX "arm-linux-gnueabi-")
endif()
set(LAUNCHER_CROSS_PREFIX "${LAUNCHER_CROSS_PREFIX}" CACHE STRING
    "Prefix of the cross toolchain's programs, such as arm-linux-gnueabi-")
set(LAUNCHER_CROSS_SYSROOT "${LAUNCHER_CROSS_SYSROOT}" CACHE PATH
    "The cross toolchain's sysroot; empty for the compiler's own")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LAUNCHER_CROSS_PREFIX LAUNCHER_CROSS_SYSROOT)

set(CMAKE_C_COMPILER "${LAUNCHER_CROSS_PREFIX}gcc")
set(CMAKE_CXX_COMPILER "${LAUNCHER_CROSS_PREFIX}g++")
if(LAUNCHER_CROSS_SYSROOT)
  set(CMAKE_SYSROOT "${LAUNCHER_CROSS_SYSROOT}")
endif()

set(arm926_flags "-march=armv5te -mtune=arm926ej-s -marm -mfloat-abi=soft")
set(CMAKE_C_FLAGS_INIT "${arm926_flags}")
set(CMAKE_CXX_FLAGS_INIT "${arm926_flags}")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
