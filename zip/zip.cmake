# The README.txt of a firmware's zip: zip/README.txt.in, with the
# firmware's consoles, and the steps for each of their menus.
#
# write_zip_readme(ABI FILE)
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
  foreach(other IN LISTS launcher_abis)
    string(APPEND zips "  launcher-${PROJECT_VERSION}-${launcher_${other}_zip}.zip\n"
                       "      ${launcher_${other}_consoles}: ${launcher_${other}_name_and_loader}\n")
  endforeach()
  # With Windows line ends, as the PC on which it is read may want them: the
  # style converts the template's own lines, not those of what it takes in.
  string(REPLACE "\n" "\r\n" menus "${menus}")
  string(REPLACE "\n" "\r\n" zips "${zips}")
  configure_file("${zip}/README.txt.in" "${file}" @ONLY NEWLINE_STYLE CRLF)
endfunction()
