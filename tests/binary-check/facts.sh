# shellcheck shell=sh
# What the checks of the launcher and of the consoles' C libraries share,
# for the scripts that source this file (POSIX sh).

# read_facts FILE: the facts of a launcher's build as shell variables,
# from the file that cmake/abis.cmake writes (launcher_write_facts,
# which says what each is): abi, glibc, and for an ABI's arch, loader,
# linux, first_version, calls, calls_file and consoles.
read_facts() {
    [ -f "$1" ] || {
        echo "FAIL: no facts file $1" >&2
        exit 1
    }
    # shellcheck disable=SC2034 # for the scripts that source this file
    abi="" glibc="" arch="" loader="" linux="" first_version="" calls="" calls_file="" consoles=""
    # shellcheck disable=SC1090 # written by the build
    . "$1"
    case $abi in
    host | eabi | oldabi) ;;
    *)
        echo "FAIL: $1 names no ABI: host, eabi or oldabi" >&2
        exit 1
        ;;
    esac
}

# The symbol versions of glibc that the calls may be imported at, in
# order, as words: those of the calls, or first_version alone.
call_versions() {
    if [ -n "$calls" ]; then
        echo "$calls" | awk '{ print $3 }' | sort -uV | tr '\n' ' ' | sed 's/ $//'
    else
        echo "$first_version"
    fi
}

# True when version $1 is newer than version $2.
newer() {
    [ "$1" != "$2" ] && [ "$(printf '%s\n' "$1" "$2" | sort -V | tail -n 1)" = "$1" ]
}

# The ELF header's flags of file $1, as 0x....
elf_flags() {
    readelf -h "$1" | sed -n 's/.*Flags:[[:space:]]*\(0x[0-9a-f]*\).*/\1/p'
}

# What is wrong with the ELF header's flags of file $1 for the ABI $2, or
# nothing: the EABI version is the flags' top byte, 0 for the old ABI and 5
# for the EABI, and soft-float is 0x200 (EF_ARM_SOFT_FLOAT, and
# EF_ARM_ABI_FLOAT_SOFT of EABI version 5).
abi_fault() {
    flags_of_file=$(elf_flags "$1")
    case $2 in
    oldabi) wanted_eabi=0 ;;
    *) wanted_eabi=5 ;;
    esac
    if [ $((flags_of_file >> 24)) -ne $wanted_eabi ]; then
        if [ $wanted_eabi -eq 0 ]; then
            echo "not the old ABI: its flags are $flags_of_file"
        else
            echo "not EABI version 5: its flags are $flags_of_file"
        fi
    elif [ $((flags_of_file & 0x200)) -eq 0 ]; then
        echo "its flags ($flags_of_file) don't say soft-float"
    fi
}
