# What each firmware of the GP2X family asks of a launcher built for it.
#
# | console         | CPU                   | Linux  | C library   | loader             | ABI     |
# | --------------- | --------------------- | ------ | ----------- | ------------------ | ------- |
# | GP2X F100, F200 | ARM920T (ARMv4T)      | 2.4.25 | glibc 2.2.5 | /lib/ld-linux.so.2 | old ABI |
# | GP2X Wiz        | ARM926EJ-S (ARMv5TEJ) | 2.6.24 | glibc 2.3.6 | /lib/ld-linux.so.2 | old ABI |
# | GP2X Caanoo     | ARM926EJ-S (ARMv5TEJ) | 2.6.24 | glibc 2.7   | /lib/ld-linux.so.3 | EABI    |
#
# All are soft-float, without an FPU. So one launcher serves each ABI: the
# firmwares "oldabi" (the F100, F200 and Wiz) and "eabi" (the Caanoo). For
# each, below: the consoles it is for, the name of its zip, how their menus
# start a program (by browsing the card for *.gpe, or from the .ini files in
# /mnt/sd/game: card/menu-*.txt), how its code is compiled, and how Debian's
# cross toolchain (glibc 2.34 or later) links it so that the firmware's
# loader takes it. A console's own toolchain builds
# the one launcher of its ABI, compiled so, and links it with its own start
# files and its linker's defaults. tests/binary/check-binary.sh asserts all of it
# of a built launcher.
#
# To call another function of the C library from the launcher: add it to
# launcher_oldabi_libc below, at the version at which the old ABI's glibc
# 2.2.5 has it (it must be there, at that version); under the EABI every
# function the launcher may call is GLIBC_2.4, the ABI's first version,
# which the binary check holds the EABI launcher to.

set(launcher_firmwares oldabi eabi)

# The old ABI: ARMv4T code, which the ARM920T and the ARM926EJ-S both run.
set(launcher_oldabi_consoles "GP2X F100, F200 and Wiz")
set(launcher_oldabi_zip gp2x-f100-f200-wiz)
set(launcher_oldabi_abi "old ABI, /lib/ld-linux.so.2")
set(launcher_oldabi_gpe_menus "F100's and F200's")
set(launcher_oldabi_ini_menus "Wiz's")
set(launcher_oldabi_flags -mabi=apcs-gnu -march=armv4t -mtune=arm920t)
# Linked against a stub of the firmware's C library (launcher_oldabi_libc),
# as a fixed-address executable with the classic hash table alone: glibc
# 2.2.5's loader stops at any dynamic tag it doesn't know, DT_GNU_HASH among
# them. The C library looks _IO_stdin_used up in the program (src/arm_start.S).
set(launcher_oldabi_link_options
    -nostdlib -no-pie -Wl,--hash-style=sysv -Wl,--dynamic-linker=/lib/ld-linux.so.2
    -Wl,--export-dynamic-symbol=_IO_stdin_used)

# The EABI: ARMv5TE code for the ARM926EJ-S.
set(launcher_eabi_consoles "GP2X Caanoo")
set(launcher_eabi_zip caanoo)
set(launcher_eabi_abi "EABI, /lib/ld-linux.so.3")
set(launcher_eabi_ini_menus "Caanoo's")
set(launcher_eabi_flags -mabi=aapcs-linux -march=armv5te -mtune=arm926ej-s)
# Linked against the cross toolchain's own C library, without its start
# files, as a fixed-address executable with both hash tables.
set(launcher_eabi_link_options -nostartfiles -no-pie -Wl,--hash-style=both)

# The C library of the old ABI's firmwares, as far as the launcher uses it:
# each symbol, what it is, and its version in glibc 2.2.5 and 2.3.6 for ARM,
# as glibc's Versions file in the named folder of its source gives it. Under
# this ABI glibc's versions begin at GLIBC_2.0; fopen and fclose are
# GLIBC_2.1, the new stdio's (their GLIBC_2.0 versions are the old stdio's).
# An object is given with its size in bytes.
#
#   symbol             what        version     Versions file
set(launcher_oldabi_libc
    __libc_start_main  function    GLIBC_2.0   csu
    __errno_location   function    GLIBC_2.0   csu
    abort              function    GLIBC_2.0   stdlib
    chdir              function    GLIBC_2.0   io
    close              function    GLIBC_2.0   io
    dup2               function    GLIBC_2.0   io
    getcwd             function    GLIBC_2.0   io
    __xstat            function    GLIBC_2.0   io
    __fxstat           function    GLIBC_2.0   io
    open               function    GLIBC_2.0   io
    execv              function    GLIBC_2.0   posix
    fork               function    GLIBC_2.0   posix
    waitpid            function    GLIBC_2.0   posix
    sync               function    GLIBC_2.0   misc
    memcpy             function    GLIBC_2.0   string
    strcpy             function    GLIBC_2.0   string
    strlen             function    GLIBC_2.0   string
    printf             function    GLIBC_2.0   stdio-common
    snprintf           function    GLIBC_2.0   stdio-common
    fflush             function    GLIBC_2.0   libio
    getc               function    GLIBC_2.0   libio
    puts               function    GLIBC_2.0   libio
    setvbuf            function    GLIBC_2.0   libio
    stdout             object:4    GLIBC_2.0   libio
    fopen              function    GLIBC_2.1   libio
    fclose             function    GLIBC_2.1   libio
)
