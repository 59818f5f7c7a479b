# What each ABI of the GP2X family's firmwares asks of a launcher built
# for it: the consoles of cmake/consoles.cmake of one ABI share
# one launcher and one zip, "oldabi" and "eabi". For each, below: its
# consoles, its zip, how their menus start a program, how its code is
# compiled, and how Debian's cross toolchain (glibc 2.34 or later) links it
# so that the firmware's loader takes it; and what the binary check
# (tests/binary-check/check-binary.sh) holds a launcher for it to. A console's own
# toolchain builds the one launcher of its ABI, compiled so, and links it
# with its own start files and its linker's defaults.
#
# The calls of the C library that the launcher may make: under the old ABI,
# those of cmake/oldabi-libc.txt, at their versions there (the file says how
# to add one); under the EABI any at GLIBC_2.4, the ABI's first version,
# which every EABI glibc has.
include("${CMAKE_CURRENT_LIST_DIR}/consoles.cmake")

# Each ABI's name, the first symbol version of glibc under it, its flags,
# the calls of the C library a launcher may make, and its link options.
#
# The old ABI (APCS). Linked against a stub of the firmware's C library
# (cmake/firmware-libc.cmake), as a fixed-address executable with the
# classic hash table alone: glibc 2.2.5's loader stops at any dynamic tag it
# doesn't know, DT_GNU_HASH among them. The C library looks _IO_stdin_used up
# in the program (src/arm_start.S).
set(launcher_oldabi_name "old ABI")
set(launcher_oldabi_first_version GLIBC_2.0)
set(launcher_oldabi_abi_flags -mabi=apcs-gnu)
set(launcher_oldabi_calls_file "${CMAKE_CURRENT_LIST_DIR}/oldabi-libc.txt")
set(launcher_oldabi_abi_link_options
    -nostdlib -no-pie -Wl,--hash-style=sysv -Wl,--export-dynamic-symbol=_IO_stdin_used)

# The EABI. Linked against the cross toolchain's own C library, without its
# start files, as a fixed-address executable with both hash tables.
set(launcher_eabi_name "EABI")
set(launcher_eabi_first_version GLIBC_2.4)
set(launcher_eabi_abi_flags -mabi=aapcs-linux)
set(launcher_eabi_calls_file "")
set(launcher_eabi_abi_link_options -nostartfiles -no-pie -Wl,--hash-style=both)

# Each ABI's calls of the C library, read from its file once, here: in
# launcher_ABI_calls, "SYMBOL KIND VERSION" for each row (symbol, what
# it is and its version; the fourth column, glibc's Versions file that gives
# it, is for the file's readers alone), and none where the ABI has no file
# (every call at its first version).
function(launcher_read_calls abi)
  set(table "${launcher_${abi}_calls_file}")
  set(calls "")
  if(NOT table STREQUAL "")
    file(STRINGS "${table}" lines)
    set(line_number 0)
    foreach(line IN LISTS lines)
      math(EXPR line_number "${line_number} + 1")
      if(line MATCHES "^[ \t]*(#|$)")
        continue()
      endif()
      string(REGEX MATCHALL "[^ \t]+" row "${line}")
      list(LENGTH row columns)
      if(NOT columns EQUAL 4)
        message(FATAL_ERROR "${table}:${line_number}: ${columns} columns, not four (symbol, "
                "what, version, Versions file)")
      endif()
      list(GET row 0 symbol)
      list(GET row 1 kind)
      list(GET row 2 version)
      if(NOT kind MATCHES "^(function|object:[0-9]+)$")
        message(FATAL_ERROR "${table}:${line_number}: ${symbol} is a '${kind}', not a function "
                "or object:SIZE")
      endif()
      list(APPEND calls "${symbol} ${kind} ${version}")
    endforeach()
  endif()
  set(launcher_${abi}_calls "${calls}" PARENT_SCOPE)
endfunction()
launcher_read_calls(oldabi)
launcher_read_calls(eabi)

# "A, B and C", of the words given, each followed by SUFFIX.
function(launcher_join_names out suffix)
  set(words "")
  foreach(word IN LISTS ARGN)
    list(APPEND words "${word}${suffix}")
  endforeach()
  list(POP_BACK words last)
  list(JOIN words ", " text)
  if(text STREQUAL "")
    set(text "${last}")
  else()
    string(APPEND text " and ${last}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Each ABI, from its consoles, in the order of the table: its launcher
# is for the first of them, the others share its zip and loader.
set(launcher_abis "")
foreach(console IN LISTS launcher_consoles)
  set(abi ${launcher_console_${console}_abi})
  if(NOT DEFINED launcher_${abi}_name)
    message(FATAL_ERROR "cmake/consoles.cmake: ${console}'s ABI is ${abi}, not oldabi or eabi")
  endif()
  if(NOT abi IN_LIST launcher_abis)
    list(APPEND launcher_abis ${abi})
    set(launcher_${abi}_console ${console})
    set(launcher_${abi}_served "")
    set(launcher_${abi}_models "")
    set(launcher_${abi}_gpe_models "")
    set(launcher_${abi}_ini_models "")
    foreach(field zip loader glibc linux arch)
      set(launcher_${abi}_${field} "${launcher_console_${console}_${field}}")
    endforeach()
    # With the version that the start routine binds __libc_start_main to
    # (src/arm_start.S).
    set(launcher_${abi}_flags ${launcher_${abi}_abi_flags}
        -march=${launcher_console_${console}_march} -mtune=${launcher_console_${console}_cpu}
        -DLAUNCHER_FIRST_VERSION=${launcher_${abi}_first_version})
    set(launcher_${abi}_link_options ${launcher_${abi}_abi_link_options}
        -Wl,--dynamic-linker=${launcher_${abi}_loader})
  endif()
  foreach(field zip loader)
    if(NOT launcher_console_${console}_${field} STREQUAL launcher_${abi}_${field})
      message(FATAL_ERROR "cmake/consoles.cmake: ${console} is of the ${abi} ABI, whose "
              "${field} is ${launcher_${abi}_${field}}: its own is "
              "${launcher_console_${console}_${field}}")
    endif()
  endforeach()
  # gcc's flags for the console's code (launcher_console_CONSOLE_flags): its
  # CPU's architecture, every console's code flags and its ABI's. The card
  # check tells a game's porter them; what the tests build for the console
  # (its C library, a static game) is compiled so.
  set(launcher_console_${console}_flags -march=${launcher_console_${console}_march}
      ${launcher_console_code_flags} ${launcher_${abi}_abi_flags})
  list(APPEND launcher_${abi}_served ${console})
  list(APPEND launcher_${abi}_models ${launcher_console_${console}_models})
  list(APPEND launcher_${abi}_${launcher_console_${console}_menu}_models
       ${launcher_console_${console}_models})
endforeach()

# Each one's zip, named by its consoles, without ".zip": the name of the
# folder that it unpacks into too. Then what the card's README says of each
# (zip/zip.cmake): its consoles, their loader, and for each kind of menu,
# whose menus they are.
foreach(abi IN LISTS launcher_abis)
  set(launcher_${abi}_zip_name "launcher-${PROJECT_VERSION}-${launcher_${abi}_zip}")
  launcher_join_names(models "" ${launcher_${abi}_models})
  set(launcher_${abi}_consoles "${launcher_family} ${models}")
  set(launcher_${abi}_name_and_loader "${launcher_${abi}_name}, ${launcher_${abi}_loader}")
  foreach(kind gpe ini)
    set(launcher_${abi}_${kind}_menus "")
    if(launcher_${abi}_${kind}_models)
      launcher_join_names(launcher_${abi}_${kind}_menus "'s"
                          ${launcher_${abi}_${kind}_models})
    endif()
  endforeach()
endforeach()

# A host build is held to the newest glibc of the consoles: a call of a
# later version is in no console's C library.
set(glibcs "")
foreach(console IN LISTS launcher_consoles)
  list(APPEND glibcs ${launcher_console_${console}_glibc})
endforeach()
list(SORT glibcs COMPARE NATURAL)
list(POP_BACK glibcs launcher_newest_glibc)

# launcher_write_facts(BUILD FILE): the facts that the checks of a launcher
# for BUILD, host or an ABI, hold it to, as shell variables that the
# scripts of tests/ read (". FILE"):
#   abi            host, or the firmware's ABI: eabi or oldabi
#   glibc          the oldest glibc of its consoles; for host, the newest
#   arch           the architecture its code must be for, as Tag_CPU_arch
#                  says it, the first console's
#   loader         the loader it must ask for
#   linux          the oldest Linux of its consoles
#   first_version  the first symbol version of glibc under the ABI
#   calls          the calls of the C library that it may import, a line
#                  each, "SYMBOL KIND VERSION" (KIND function or
#                  object:SIZE); none where it may import any at
#                  first_version
#   calls_file     the file that calls are read from, for messages
#   consoles       the consoles it is for, as the card's README names them
function(launcher_write_facts build file)
  set(text "# The facts of the ${build} launcher, for its checks: cmake/abis.cmake\n")
  string(APPEND text "# writes them from cmake/consoles.cmake.\nabi=${build}\n")
  if(build STREQUAL "host")
    string(APPEND text "glibc=${launcher_newest_glibc}\n")
  else()
    list(JOIN launcher_${build}_calls "\n" calls)
    foreach(fact glibc arch loader linux first_version calls_file consoles)
      string(APPEND text "${fact}='${launcher_${build}_${fact}}'\n")
    endforeach()
    string(APPEND text "calls='${calls}'\n")
    if(NOT launcher_${build}_calls_file STREQUAL "")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                   "${launcher_${build}_calls_file}")
    endif()
  endif()
  file(CONFIGURE OUTPUT "${file}" CONTENT "${text}" @ONLY)
endfunction()
unset(abi)
unset(console)
unset(glibcs)
unset(models)
