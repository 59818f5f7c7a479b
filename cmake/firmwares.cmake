# What each firmware of the GP2X family asks of a launcher built for it. A
# firmware is an ABI: the consoles of cmake/consoles.cmake of one ABI share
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
set(launcher_oldabi_libc "${CMAKE_CURRENT_LIST_DIR}/oldabi-libc.txt")
set(launcher_oldabi_abi_link_options
    -nostdlib -no-pie -Wl,--hash-style=sysv -Wl,--export-dynamic-symbol=_IO_stdin_used)

# The EABI. Linked against the cross toolchain's own C library, without its
# start files, as a fixed-address executable with both hash tables.
set(launcher_eabi_name "EABI")
set(launcher_eabi_first_version GLIBC_2.4)
set(launcher_eabi_abi_flags -mabi=aapcs-linux)
set(launcher_eabi_libc ${launcher_eabi_first_version})
set(launcher_eabi_abi_link_options -nostartfiles -no-pie -Wl,--hash-style=both)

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

# Each firmware, from its consoles, in the order of the table: its launcher
# is for the first of them, the others share its zip and loader.
set(launcher_firmwares "")
foreach(console IN LISTS launcher_consoles)
  set(firmware ${launcher_console_${console}_abi})
  if(NOT DEFINED launcher_${firmware}_name)
    message(FATAL_ERROR "cmake/consoles.cmake: ${console}'s ABI is ${firmware}, not oldabi or eabi")
  endif()
  if(NOT firmware IN_LIST launcher_firmwares)
    list(APPEND launcher_firmwares ${firmware})
    set(launcher_${firmware}_console ${console})
    set(launcher_${firmware}_models "")
    set(launcher_${firmware}_gpe_models "")
    set(launcher_${firmware}_ini_models "")
    foreach(field zip loader glibc linux arch)
      set(launcher_${firmware}_${field} "${launcher_console_${console}_${field}}")
    endforeach()
    set(launcher_${firmware}_flags ${launcher_${firmware}_abi_flags}
        -march=${launcher_console_${console}_march} -mtune=${launcher_console_${console}_cpu})
    set(launcher_${firmware}_link_options ${launcher_${firmware}_abi_link_options}
        -Wl,--dynamic-linker=${launcher_${firmware}_loader})
  endif()
  foreach(field zip loader)
    if(NOT launcher_console_${console}_${field} STREQUAL launcher_${firmware}_${field})
      message(FATAL_ERROR "cmake/consoles.cmake: ${console} is of the ${firmware} firmware, whose "
              "${field} is ${launcher_${firmware}_${field}}: its own is "
              "${launcher_console_${console}_${field}}")
    endif()
  endforeach()
  list(APPEND launcher_${firmware}_models ${launcher_console_${console}_models})
  list(APPEND launcher_${firmware}_${launcher_console_${console}_menu}_models
       ${launcher_console_${console}_models})
endforeach()

# What the card's README says of each (zip/zip.cmake): its consoles, and
# for each kind of menu, whose menus they are.
foreach(firmware IN LISTS launcher_firmwares)
  launcher_join_names(models "" ${launcher_${firmware}_models})
  set(launcher_${firmware}_consoles "GP2X ${models}")
  set(launcher_${firmware}_abi "${launcher_${firmware}_name}, ${launcher_${firmware}_loader}")
  foreach(kind gpe ini)
    set(launcher_${firmware}_${kind}_menus "")
    if(launcher_${firmware}_${kind}_models)
      launcher_join_names(launcher_${firmware}_${kind}_menus "'s"
                          ${launcher_${firmware}_${kind}_models})
    endif()
  endforeach()
  # The binary check's facts: the ABI, the architecture, loader, Linux and
  # glibc of the first console, and the C library's calls.
  set(launcher_${firmware}_check ${firmware} ${launcher_${firmware}_arch}
      ${launcher_${firmware}_loader} ${launcher_${firmware}_linux} ${launcher_${firmware}_glibc}
      ${launcher_${firmware}_libc})
endforeach()

# A host build is held to the newest glibc of the consoles: a call of a
# later version is in no console's C library.
set(glibcs "")
foreach(console IN LISTS launcher_consoles)
  list(APPEND glibcs ${launcher_console_${console}_glibc})
endforeach()
list(SORT glibcs COMPARE NATURAL)
list(POP_BACK glibcs launcher_newest_glibc)
set(launcher_host_check host ${launcher_newest_glibc})
unset(firmware)
unset(console)
unset(glibcs)
unset(models)
