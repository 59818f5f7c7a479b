# The consoles of the GP2X family, one row each: what a launcher for it must
# be, and what the tests stand in for it with. The build, the binary check,
# the consoles' C libraries for the tests, the presets (by the console's name,
# LAUNCHER_TEST_CONSOLE) and the card's README take these facts from here.
# All are soft-float, without an FPU.
#
#   console  the name that LAUNCHER_TEST_CONSOLE and the presets give it
#   models   the models it stands for, after the family's name (its full
#            name, "GP2X Wiz", in the card's README and the card check)
#   cpu      its CPU, as gcc's -mtune names it
#   march    its CPU's architecture, as gcc's -march names it
#   arch     the same, as the build attribute Tag_CPU_arch records it
#   qemu     the CPU that qemu-arm -cpu runs for it (qemu has no ARM920T:
#            the TI925T is an ARMv4T too)
#   linux    its firmware's Linux (qemu-arm -r reports it)
#   glibc    its firmware's glibc
#   loader   that glibc's loader
#   abi      its programs' ABI: oldabi (APCS, EABI version 0) or eabi
#   menu     how its menu starts a game: gpe, by browsing the card for
#            *.gpe, or ini, from the .ini files in the card's game/
#            (zip/menu-gpe.txt, zip/menu-ini.txt), which the card check
#            reads then
#   zip      its zip, launcher-VERSION-ZIP.zip (cmake/abis.cmake names it)
#   board    the machine that qemu-system-arm runs for it in the card cases
#            (tests/card-cases/): sx1 has a TI925T, versatilepb an ARM926EJ-S
#   charset  the character set its Linux shows the card's long names in (the
#            kernel's default, which the card cases' kernels have too): the
#            bytes a name in launcher.conf must have, as the card check
#            compares and counts them
#
# Consoles of one ABI share a zip, whose launcher serves them all: it is built
# for the first of them here (its -mtune, -march and arch), whose code the
# others run, and checked against that one's Linux and glibc, the oldest.

# The family's name, before each console's models.
set(launcher_family GP2X)

set(launcher_consoles "")
# A row: launcher_console_CONSOLE_FIELD for each field, and CONSOLE in
# launcher_consoles, in the order of the rows.
function(launcher_console console models cpu march arch qemu linux glibc loader abi menu zip
         board charset)
  if(NOT ARGN STREQUAL "")
    message(FATAL_ERROR "cmake/consoles.cmake: the row of ${console} has more than 14 columns")
  endif()
  set(launcher_consoles ${launcher_consoles} ${console} PARENT_SCOPE)
  string(REPLACE "," ";" models "${models}")
  foreach(field models cpu march arch qemu linux glibc loader abi menu zip board charset)
    set(launcher_console_${console}_${field} "${${field}}" PARENT_SCOPE)
  endforeach()
endfunction()

#               console models     cpu        march   arch qemu   linux  glibc loader             abi    menu zip                board       charset
launcher_console(f100   F100,F200  arm920t    armv4t  v4T  ti925t 2.4.25 2.2.5 /lib/ld-linux.so.2 oldabi gpe  gp2x-f100-f200-wiz sx1         iso8859-1)
launcher_console(wiz    Wiz        arm926ej-s armv5te v5TE arm926 2.6.24 2.3.6 /lib/ld-linux.so.2 oldabi ini  gp2x-f100-f200-wiz versatilepb iso8859-1)
launcher_console(caanoo Caanoo     arm926ej-s armv5te v5TE arm926 2.6.24 2.7   /lib/ld-linux.so.3 eabi   ini  caanoo             versatilepb iso8859-1)

# How every console's code is compiled, whatever its CPU and ABI: ARM code
# (not Thumb), soft float. The cross build (cmake/gp2x.cmake) compiles the
# launchers so; with its CPU's and its ABI's, they make each console's flags
# (launcher_console_CONSOLE_flags, cmake/abis.cmake), which the tests build
# its code with and the card check tells a game's porter.
set(launcher_console_code_flags -marm -mfloat-abi=soft)

# Where every console's firmware mounts the SD card: the start of each
# path on the card that the card's README and the card check give.
set(launcher_card_root /mnt/sd)

# The interpreters that every console's firmware has, which a script game's
# first line may name (#!/bin/sh): the card check (checker/) takes a script
# for another one to fail.
set(launcher_console_interpreters /bin/sh)

# The libraries of glibc that every console's firmware has, besides its
# loader: another one that a game needs, the card check looks for on the
# card, where the console's loader looks.
set(launcher_console_glibc_libraries
    libc.so.6 libm.so.6 libpthread.so.0 libdl.so.2 librt.so.1 libcrypt.so.1 libutil.so.1
    libnsl.so.1 libresolv.so.2 libanl.so.1 libBrokenLocale.so.1 libthread_db.so.1)
