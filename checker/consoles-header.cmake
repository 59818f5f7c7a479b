# The card check's table of the consoles, consoles.h, written from
# cmake/consoles.cmake and cmake/abis.cmake at configure, for the
# command and the page alike: console.h includes it.
#
# write_checker_consoles(FILE)
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/abis.cmake")

function(write_checker_consoles file)
  set(rows "")
  foreach(console IN LISTS launcher_consoles)
    set(abi ${launcher_console_${console}_abi})
    list(JOIN launcher_console_${console}_models ", " models)
    set(charset ${launcher_console_${console}_charset})
    if(NOT charset STREQUAL "iso8859-1")
      message(FATAL_ERROR "checker/card_names.cpp reads names in iso8859-1 alone, not in the "
              "${console}'s ${charset}")
    endif()
    string(TOUPPER "${launcher_console_${console}_cpu}" cpu)
    # How its games are compiled (cmake/abis.cmake), as the launcher's build
    # has it.
    list(JOIN launcher_console_${console}_flags " " flags)
    string(APPEND rows "    {\"${console}\", \"${models}\", \"${launcher_family} ${models}\", "
           "\"${launcher_console_${console}_loader}\", "
           "\"${abi}\", \"${launcher_${abi}_name}\", "
           "\"${launcher_${abi}_zip_name}.zip\", "
           "\"${launcher_console_${console}_glibc}\", \"${launcher_console_${console}_linux}\", "
           "\"${cpu}\", \"${launcher_console_${console}_march}\", "
           "\"${launcher_console_${console}_arch}\", \"${charset}\", "
           "\"${launcher_console_${console}_menu}\", \"${flags}\"},\n")
  endforeach()
  set(interpreters "")
  foreach(interpreter IN LISTS launcher_console_interpreters)
    string(APPEND interpreters "\"${interpreter}\", ")
  endforeach()
  set(libraries "")
  foreach(library IN LISTS launcher_console_glibc_libraries)
    string(APPEND libraries "\"${library}\", ")
  endforeach()
  file(CONFIGURE OUTPUT "${file}" CONTENT [[
// Written by checker/consoles-header.cmake from cmake/consoles.cmake: edit that.
static const Console consoles[] = {
@rows@};
static const char *const interpreters[] = {@interpreters@};
static const char *const glibc_libraries[] = {@libraries@};
// The family's name, and where the firmwares mount the card.
static const char family[] = "@launcher_family@";
static const char card_root[] = "@launcher_card_root@";
]] @ONLY)
endfunction()
