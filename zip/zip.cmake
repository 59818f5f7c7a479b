# The zips, one for each ABI, named by its consoles
# (cmake/abis.cmake): its folder for the card, with the launcher, stripped,
# launcher.conf, a README.txt for those consoles, the card check's page
# check.html, and the LICENSE. CPack packs them, and its last step makes
# each the same bytes wherever and whenever it is packed
# (reproducible-zip.cmake).
#
# add_zip(ABI LAUNCHER PAGE): the zip of ABI, with the target LAUNCHER and
# the file PAGE. pack_zips(): CPack, for the zips added.

# The README.txt of an ABI's zip: README.txt.in, with its consoles, the
# loaders of both ABIs, and the steps for each of their menus.
function(write_zip_readme abi file)
  set(zip "${PROJECT_SOURCE_DIR}/zip")
  set(consoles "${launcher_${abi}_consoles}")
  set(menus "")
  foreach(kind gpe ini)
    foreach(menu_consoles IN LISTS launcher_${abi}_${kind}_menus)
      file(READ "${zip}/menu-${kind}.txt" steps)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${zip}/menu-${kind}.txt")
      string(CONFIGURE "${steps}" steps @ONLY)
      string(APPEND menus "${steps}")
    endforeach()
  endforeach()
  set(zips "")
  set(loaders "")
  foreach(other IN LISTS launcher_abis)
    string(APPEND zips "  ${launcher_${other}_zip_name}.zip\n"
                       "      ${launcher_${other}_consoles}: ${launcher_${other}_name_and_loader}\n")
    get_filename_component(loader "${launcher_${other}_loader}" NAME)
    list(APPEND loaders "${loader}")
  endforeach()
  list(JOIN loaders " or " loaders)
  # With Windows line ends, as the PC on which it is read may want them: the
  # style converts the template's own lines, not those of what it takes in.
  string(REPLACE "\n" "\r\n" menus "${menus}")
  string(REPLACE "\n" "\r\n" zips "${zips}")
  configure_file("${zip}/README.txt.in" "${file}" @ONLY NEWLINE_STYLE CRLF)
endfunction()

function(add_zip abi launcher page)
  set(name "${launcher_${abi}_zip_name}")
  set(readme "${CMAKE_BINARY_DIR}/${abi}/README.txt")
  write_zip_readme(${abi} "${readme}")
  install(TARGETS ${launcher} RUNTIME DESTINATION ${name} COMPONENT ${abi})
  install(FILES "${PROJECT_SOURCE_DIR}/zip/launcher.conf" "${readme}"
                "${PROJECT_SOURCE_DIR}/LICENSE" "${page}"
          DESTINATION ${name} COMPONENT ${abi})
  string(TOUPPER "${abi}" component)
  set(CPACK_ARCHIVE_${component}_FILE_NAME ${name} PARENT_SCOPE)
  set_property(GLOBAL APPEND PROPERTY launcher_zips ${abi})
endfunction()

# A macro: CPack reads its settings from the scope that includes it.
macro(pack_zips)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  get_property(CPACK_COMPONENTS_ALL GLOBAL PROPERTY launcher_zips)
  set(CPACK_STRIP_FILES ON)
  # Each entry's time is the commit's (or SOURCE_DATE_EPOCH, where set);
  # CPack orders the entries by name.
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(CPACK_LAUNCHER_SOURCE_DATE "$ENV{SOURCE_DATE_EPOCH}")
  else()
    # Whoever owns the clone: git refuses a clone of another owner by default.
    execute_process(COMMAND git -c safe.directory=* log -1 --format=%ct
                    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                    OUTPUT_VARIABLE CPACK_LAUNCHER_SOURCE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE git_failed ERROR_QUIET)
    if(git_failed)
      # Sources without their history: the earliest time, which
      # reproducible-zip.pl makes the first that a zip can hold.
      set(CPACK_LAUNCHER_SOURCE_DATE 0)
    endif()
  endif()
  required_program(perl perl "the zips' times and modes are set with it")
  set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/zip/reproducible-zip.cmake")
  include(CPack)
endmacro()
