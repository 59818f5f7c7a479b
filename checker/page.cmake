# check.html, the card check's page: one file, which works from file:// with
# no network. Its script is the check's C++ compiled to WebAssembly by
# Debian's emscripten (a compiler for the browser, run on the build's host,
# whatever the build is for), put into the page (page/check.html.in) with
# the page's own script (page/check.js).
#
# add_checker_page(TARGET FILE): builds FILE for TARGET, in the build always.
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/required-program.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/consoles.cmake")

function(add_checker_page target file)
  required_program(emcc emscripten "the card check's page, check.html, is compiled with it")
  find_program(checker_emcc emcc)
  set(here "${CMAKE_CURRENT_FUNCTION_LIST_DIR}")
  set(work "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  file(MAKE_DIRECTORY "${work}")
  write_checker_consoles("${work}/consoles.h")
  set(sources ${here}/page_api.cpp ${here}/card_check.cpp ${here}/card_names.cpp
      ${here}/verdict.cpp ${PROJECT_SOURCE_DIR}/src/target_name.cpp
      ${PROJECT_SOURCE_DIR}/src/program_path.cpp ${PROJECT_SOURCE_DIR}/src/launch_log.cpp)
  set(calls check_consoles check_begin check_add_file check_run check_wanted_count
      check_wanted_path check_wanted_size check_supply check_status check_report malloc free)
  list(TRANSFORM calls PREPEND _)
  list(JOIN calls , calls)
  # Debian's emscripten finds its JavaScript modules (acorn) under a newer
  # node than Debian's own only so.
  add_custom_command(OUTPUT "${work}/check.wasm.js"
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
            ${checker_emcc} -Os -std=c++17 -fno-exceptions -fno-rtti -Wall -Wextra
            -I${work} ${sources} -o ${work}/check.wasm.js
            -sSINGLE_FILE=1 -sENVIRONMENT=web -sFILESYSTEM=0 -sMALLOC=emmalloc
            -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS=${calls}
            -sEXPORTED_RUNTIME_METHODS=ccall
    DEPENDS ${sources} ${here}/card_check.h ${here}/card_names.h ${here}/verdict.h
            ${PROJECT_SOURCE_DIR}/src/target_name.h
            ${PROJECT_SOURCE_DIR}/src/program_path.h ${PROJECT_SOURCE_DIR}/src/launch_log.h
            "${work}/consoles.h"
    COMMENT "The card check's C++ for the page, with emscripten"
    VERBATIM)
  add_custom_command(OUTPUT "${file}"
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${here}/page/check.html.in -DSCRIPT=${here}/page/check.js
            -DWASM=${work}/check.wasm.js -DOUT=${file} -P ${here}/page/assemble.cmake
    DEPENDS "${work}/check.wasm.js" ${here}/page/check.html.in ${here}/page/check.js
            ${here}/page/assemble.cmake
    COMMENT "The card check's page, check.html"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${file}")
endfunction()
