# Holds what the README and the presets say of the consoles to their table,
# cmake/consoles.cmake, which presets and Markdown can't read: the README's
# table of the consoles, between its two marks, and the display names of the
# presets that test a console's launcher. Where one differs, it fails with
# the text to put in its place, which it also writes to WORK.
# Usage: cmake -DSOURCE=DIR -DPROJECT_VERSION=VERSION -DWORK=DIR -P check-facts.cmake
cmake_minimum_required(VERSION 3.25)
include("${SOURCE}/cmake/abis.cmake")
file(MAKE_DIRECTORY "${WORK}")

# The README's table: a row a console.
set(table "| console | CPU | Linux | C library | loader | ABI | zip | tested under its C library by |
| --- | --- | --- | --- | --- | --- | --- | --- |
")
foreach(console IN LISTS launcher_consoles)
  set(row "launcher_console_${console}")
  list(JOIN ${row}_models ", " models)
  string(TOUPPER "${${row}_cpu}" cpu)
  string(REGEX REPLACE "^armv" "" march "${${row}_march}")
  string(TOUPPER "${march}" march)
  set(abi "${launcher_${${row}_abi}_name}")
  string(APPEND table "| GP2X ${models} | ${cpu} (ARMv${march}) | ${${row}_linux} | "
         "glibc ${${row}_glibc} | `${${row}_loader}` | ${abi} | "
         "`${launcher_${${row}_abi}_zip_name}.zip` | `${console}`: qemu-arm's `${${row}_qemu}`, "
         "qemu-system-arm's `${${row}_board}` |\n")
endforeach()
set(begin "<!-- The table of cmake/consoles.cmake, which tests/docs/check-facts.cmake holds it to -->")
set(end "<!-- The table's end -->")
file(READ "${SOURCE}/README.md" readme)
string(FIND "${readme}" "${begin}\n" from)
string(FIND "${readme}" "${end}" to)
if(from EQUAL -1 OR to EQUAL -1)
  message(SEND_ERROR "FAIL: README.md has no table of the consoles between the lines\n"
          "${begin}\nand\n${end}")
else()
  string(LENGTH "${begin}\n" skip)
  math(EXPR from "${from} + ${skip}")
  math(EXPR length "${to} - ${from}")
  string(SUBSTRING "${readme}" ${from} ${length} written)
  file(WRITE "${WORK}/readme-consoles.md" "${table}")
  if(NOT written STREQUAL table)
    message(NOTICE "FAIL: README.md's table of the consoles is not that of "
            "cmake/consoles.cmake. Put this between its marks (it is in "
            "${WORK}/readme-consoles.md):\n${table}")
    message(SEND_ERROR "README.md's table of the consoles differs")
  else()
    message(STATUS "ok: README.md's table of the consoles is cmake/consoles.cmake's")
  endif()
endif()

# The presets' display names: of each console's, which sets
# LAUNCHER_TEST_CONSOLE, and of each that runs on a console's CPU alone
# (LAUNCHER_TEST_CPU_OF).
file(READ "${SOURCE}/CMakePresets.json" presets)
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
set(tested "")
foreach(index RANGE ${last})
  string(JSON preset GET "${presets}" configurePresets ${index})
  string(JSON name GET "${preset}" name)
  string(JSON display ERROR_VARIABLE none GET "${preset}" displayName)
  foreach(setting LAUNCHER_TEST_CONSOLE LAUNCHER_TEST_CPU_OF)
    string(JSON console ERROR_VARIABLE none GET "${preset}" cacheVariables ${setting})
    if(console STREQUAL "" OR console MATCHES "-NOTFOUND$")
      continue()
    endif()
    if(NOT console IN_LIST launcher_consoles)
      message(SEND_ERROR "FAIL: the preset ${name}'s ${setting} is ${console}, which is no "
              "console of cmake/consoles.cmake")
        continue()
    endif()
    launcher_join_names(models "" ${launcher_console_${console}_models})
    if(setting STREQUAL "LAUNCHER_TEST_CONSOLE")
      list(APPEND tested ${console})
      if(NOT name STREQUAL console)
        message(SEND_ERROR "FAIL: the preset of the console ${console} is named ${name}")
      endif()
      set(wanted "Tests against the launcher of the GP2X ${models} under its own glibc, CPU and "
                 "Linux, under qemu-arm (cmake/consoles.cmake)")
    else()
      string(TOUPPER "${launcher_console_${console}_cpu}" cpu)
      set(wanted "Tests against the EABI's launcher under Debian's armel glibc, on the GP2X "
                 "${models}'s ${cpu}, under qemu-arm")
    endif()
    string(JOIN "" wanted ${wanted})
    if(display STREQUAL wanted)
      message(STATUS "ok: the preset ${name}: ${display}")
    else()
      message(SEND_ERROR "FAIL: the preset ${name}'s displayName is\n  \"${display}\"\n"
              "and from its ${setting} ${console} (cmake/consoles.cmake) it should be\n"
              "  \"${wanted}\"")
      endif()
  endforeach()
endforeach()
foreach(console IN LISTS launcher_consoles)
  if(NOT console IN_LIST tested)
    message(SEND_ERROR "FAIL: no preset of CMakePresets.json has the LAUNCHER_TEST_CONSOLE "
            "${console}: each console of cmake/consoles.cmake has one, named so")
  endif()
endforeach()
