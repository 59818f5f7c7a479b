# A stub of the C library of an ABI's firmwares to link a launcher against:
# a shared library named libc.so.6 that defines each of the ABI's calls
# (launcher_ABI_calls, cmake/abis.cmake, from a file such as
# cmake/oldabi-libc.txt) at its version, and nothing else. Its code is never
# run: at run time the firmware's own libc.so.6 is loaded. A call that the
# file lacks fails the launcher's link, and cmake/link-against-firmware.sh
# then says what to do.
#
# add_firmware_libc(TARGET ABI FLAGS...) builds the stub as TARGET,
# with the compile flags of the launcher that links against it, and writes
# the compiler's helpers, one a line, to the file that TARGET_helpers names,
# for cmake/link-against-firmware.sh.
function(add_firmware_libc target abi)
  set(table "${launcher_${abi}_calls_file}")
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
  # The compiler's own helpers (the functions of its libgcc), which it calls
  # for what the CPU has no instruction for: none is the C library's to define.
  execute_process(COMMAND ${CMAKE_C_COMPILER} ${ARGN} -print-libgcc-file-name
                  OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(symbols "")
  if(CMAKE_NM AND EXISTS "${libgcc}")
    execute_process(COMMAND ${CMAKE_NM} --defined-only --extern-only --format=posix "${libgcc}"
                    OUTPUT_VARIABLE symbols ERROR_QUIET)
  endif()
  string(REGEX MATCHALL "(^|\n)[^ \n]+ [TW] " helpers "${symbols}")
  list(TRANSFORM helpers REPLACE "^\n?([^ ]+) .*$" "\\1")
  list(REMOVE_DUPLICATES helpers)
  if(helpers STREQUAL "")
    message(WARNING "No libgcc's symbols from the compiler (its libgcc: '${libgcc}', nm: "
            "'${CMAKE_NM}'): ${table} is not checked for compiler helpers")
  endif()
  list(JOIN helpers "\n" helper_lines)
  file(WRITE "${dir}/compiler-helpers" "${helper_lines}\n")
  set(${target}_helpers "${dir}/compiler-helpers" PARENT_SCOPE)

  set(code "\t.text\n")
  set(data "\t.data\n")
  set(versions "")
  foreach(call IN LISTS launcher_${abi}_calls)
    string(REPLACE " " ";" call "${call}")
    list(POP_FRONT call symbol kind version)
    if(symbol IN_LIST helpers)
      message(FATAL_ERROR "${table}: ${symbol} is a compiler helper, in the "
              "compiler's libgcc, and no function of the firmware's C library: its loader would "
              "refuse the launcher. cmake/link-against-firmware.sh says what to do instead.")
    endif()
    if(kind STREQUAL "function")
      string(APPEND code "\t.globl ${symbol}\n\t.type ${symbol}, %function\n${symbol}:\n")
    elseif(kind MATCHES "^object:([0-9]+)$")
      string(APPEND data "\t.globl ${symbol}\n\t.type ${symbol}, %object\n"
                         "\t.size ${symbol}, ${CMAKE_MATCH_1}\n${symbol}:\n"
                         "\t.space ${CMAKE_MATCH_1}\n")
    endif()
    if(NOT version IN_LIST versions)
      list(APPEND versions ${version})
    endif()
    string(REPLACE "." "_" node "${version}")
    string(APPEND symbols_of_${node} " ${symbol};")
  endforeach()
  # Every function returns at once; nothing calls them.
  string(APPEND code "\tmov pc, lr\n")

  # Each version inherits the one before it, as in glibc.
  list(SORT versions COMPARE NATURAL)
  set(script "")
  set(before "")
  foreach(version IN LISTS versions)
    string(REPLACE "." "_" node "${version}")
    set(local "")
    if(before STREQUAL "")
      set(local " local: *;")
    endif()
    string(APPEND script "${version} { global:${symbols_of_${node}}${local} } ${before};\n")
    set(before "${version}")
  endforeach()

  file(WRITE "${dir}/libc.S" "${code}${data}\t.section .note.GNU-stack, \"\", %progbits\n")
  file(WRITE "${dir}/libc.map" "${script}")
  add_library(${target} SHARED "${dir}/libc.S")
  target_compile_options(${target} PRIVATE ${ARGN})
  # The soname is what the launcher records as the library it needs, by
  # name alone (without one, it would record the stub's path in the build
  # tree): given here as the firmware's, and NO_SONAME keeps CMake from
  # deriving one of its own from the file's name.
  target_link_options(${target} PRIVATE ${ARGN} -nostdlib -Wl,-soname,libc.so.6
                      "-Wl,--version-script=${dir}/libc.map")
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME libc.so.6 SUFFIX "" NO_SONAME ON LINKER_LANGUAGE C
    LIBRARY_OUTPUT_DIRECTORY "${dir}"
    LINK_DEPENDS "${dir}/libc.map")
endfunction()
