# The card check's table of the consoles, consoles.h, written from
# cmake/consoles.cmake and cmake/abis.cmake at configure, for the
# command and the page alike.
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
    string(APPEND rows "    {\"${console}\", \"${models}\", \"${launcher_console_${console}_loader}\", "
           "\"${abi}\", \"${launcher_${abi}_name}\", "
           "\"launcher-${PROJECT_VERSION}-${launcher_console_${console}_zip}.zip\", "
           "\"${charset}\"},\n")
  endforeach()
  set(interpreters "")
  foreach(interpreter IN LISTS launcher_console_interpreters)
    string(APPEND interpreters "\"${interpreter}\", ")
  endforeach()
  file(CONFIGURE OUTPUT "${file}" CONTENT [[
// Written by checker/consoles.cmake from cmake/consoles.cmake: edit that.
static const Console consoles[] = {
@rows@};
static const char *const interpreters[] = {@interpreters@};
]] @ONLY)
endfunction()
