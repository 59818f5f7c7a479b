# check.html, the card check's page: one file, which works from file:// with
# no network. Its script is the check's C++ compiled to WebAssembly by
# Debian's emscripten (a compiler for the browser, run on the build's host,
# whatever the build is for), put into the page (page/check.html.in) with
# the page's own script (page/check.js).
#
# add_checker_page(TARGET FILE [CONSOLES NAME...]): builds FILE for TARGET,
# in the build always, a page for the consoles NAME... (as cmake/consoles.cmake
# names them): the page of a zip for one console is for that one from the
# start; of a zip for several, or of none (all), it asks which. It is made
# of the check's sources (sources.cmake) and the launcher's own steps (those of its
# target launch_steps_BUILD), compiled with the launcher's options.
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/required-program.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/consoles-header.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/sources.cmake")

# The check compiled, once for all the pages.
function(add_checker_wasm wasm)
  required_program(emcc emscripten "the card check's page, check.html, is compiled with it")
  find_program(checker_emcc emcc)
  set(here "${CMAKE_CURRENT_FUNCTION_LIST_DIR}")
  get_filename_component(work "${wasm}" DIRECTORY)
  file(MAKE_DIRECTORY "${work}")
  write_checker_consoles("${work}/consoles.h")
  # The launcher's steps, with the header beside each where there is one.
  list(GET launcher_builds 0 build)
  get_target_property(steps launch_steps_${build} SOURCES)
  list(TRANSFORM steps PREPEND "${PROJECT_SOURCE_DIR}/")
  set(headers ${checker_headers})
  foreach(step IN LISTS steps)
    string(REGEX REPLACE "\\.cpp$" ".h" header "${step}")
    if(EXISTS "${header}")
      list(APPEND headers "${header}")
    endif()
  endforeach()
  set(sources "${here}/page/page_api.cpp" ${checker_sources} ${steps})
  # The page's calls are exported by page/page_api.cpp itself; these are
  # the C library's that its script calls too.
  set(calls _malloc,_free)
  # Debian's emscripten finds its JavaScript modules (acorn) under a newer
  # node than Debian's own only so. At -O2, a bigger page than at -Os, it
  # lists a big card's files quicker.
  add_custom_command(OUTPUT "${wasm}"
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
            ${checker_emcc} -O2 -std=c++17 ${launcher_compile_options}
            -I${work} -I${here} ${sources} -o ${wasm}
            -sSINGLE_FILE=1 -sENVIRONMENT=web -sFILESYSTEM=0 -sMALLOC=emmalloc
            -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS=${calls}
            -sEXPORTED_RUNTIME_METHODS=ccall
    DEPENDS ${sources} ${headers} "${work}/consoles.h"
    COMMENT "The card check's C++ for the page, with emscripten"
    VERBATIM)
  add_custom_target(checker_wasm DEPENDS "${wasm}")
endfunction()

function(add_checker_page target file)
  cmake_parse_arguments(PARSE_ARGV 2 page "" "" "CONSOLES")
  set(here "${CMAKE_CURRENT_FUNCTION_LIST_DIR}")
  if(NOT TARGET checker_wasm)
    set(wasm "${CMAKE_CURRENT_BINARY_DIR}/checker_wasm/check.wasm.js")
    set_property(GLOBAL PROPERTY checker_wasm "${wasm}")
    add_checker_wasm("${wasm}")
  endif()
  get_property(wasm GLOBAL PROPERTY checker_wasm)
  list(JOIN page_CONSOLES " " consoles)
  add_custom_command(OUTPUT "${file}"
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${here}/page/check.html.in -DSCRIPT=${here}/page/check.js
            -DWASM=${wasm} -DSTATUS=${here}/status.h "-DCONSOLES=${consoles}" -DOUT=${file}
            -P ${here}/page/assemble.cmake
    DEPENDS "${wasm}" ${here}/page/check.html.in ${here}/page/check.js ${here}/status.h
            ${here}/page/assemble.cmake
    COMMENT "The card check's page, ${file}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${file}")
  add_dependencies(${target} checker_wasm)
endfunction()
