# What a preset needs beyond the compiler, looked for at configure, so that
# a missing tool stops configuring with its name and its Debian package in
# place of failing tests later. Each is looked for anew at every configure:
# once the package is installed, configuring again finds it.

# required_program(PROGRAM PACKAGE WHAT [DIR...]): PROGRAM must be on the
# PATH, or in a DIR; PACKAGE is the Debian package that has it, WHAT what
# needs it.
function(required_program program package what)
  find_program(required_program_path "${program}" PATHS ${ARGN} NO_CACHE)
  if(NOT required_program_path)
    message(FATAL_ERROR "${program} is not installed, and ${what}. "
            "On Debian: apt-get install ${package}, then configure again.")
  endif()
endfunction()

# required_node_module(MODULE PACKAGE WHAT): node's MODULE must be in
# Debian's folder of node modules; PACKAGE is the Debian package that has
# it, WHAT what needs it. Sets node_modules_path to that folder, for NODE_PATH.
function(required_node_module module package what)
  find_path(node_modules_path "${module}/package.json" PATHS /usr/share/nodejs
            NO_DEFAULT_PATH NO_CACHE)
  if(NOT node_modules_path)
    message(FATAL_ERROR "node's module ${module} is not installed, and ${what}. "
            "On Debian: apt-get install ${package}, then configure again.")
  endif()
  set(node_modules_path "${node_modules_path}" PARENT_SCOPE)
endfunction()

# required_libfuzzer(PACKAGE WHAT): this build's C++ compiler must link a
# libFuzzer target (clang, with its fuzzer runtime); PACKAGE is the Debian
# package of that runtime, WHAT what needs it.
function(required_libfuzzer package what)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles([[
#include <stddef.h>
#include <stdint.h>
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *, size_t) { return 0; }
]] LAUNCHER_LINKS_LIBFUZZER)
  if(NOT LAUNCHER_LINKS_LIBFUZZER)
    unset(LAUNCHER_LINKS_LIBFUZZER CACHE)
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} can't link a libFuzzer target, and ${what}. "
            "On Debian: apt-get install clang ${package}, then configure again.")
  endif()
endfunction()
