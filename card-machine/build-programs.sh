#!/bin/bash
# Builds the programs of a card case's machine into OUT, as the launcher is
# built for its ABI: entered through src/arm_start.S, linked with
# -nostdlib against the loader and libc.so.6 of the console's own glibc in
# SYSROOT. FLAGS and LINK_OPTIONS are the ABI's launcher's (every console's
# code flags of cmake/consoles.cmake, and the ABI's of cmake/abis.cmake),
# OTHER_FLAGS and OTHER_LINK_OPTIONS those of the other ABI, each a
# space-separated list. OUT gets init, gp2xmenu and game (programs/), and
# other-abi-game: a program of the other ABI that asks for that ABI's loader,
# linked against a stand-in C library of no symbol versions (it can't load
# on this console, where that loader is missing; nothing of it is run); and
# newer-glibc-game: a program of this ABI that needs libc.so.6's version
# GLIBC_2.34, as a game built by a toolchain of today does, linked against a
# stand-in libc.so.6 that has it (the console's loader refuses it); and
# newer-cpu-game: a program of this ABI built for ARMv6, newer than every
# console's CPU, whose first instruction is of it (rev).
# With PROGRAM.c files given, OUT gets those programs, each named as its
# file without .c, in place of the card cases' (tests/card-cases/programs/),
# as the benchmark's (bench/card-machine/).
# Usage: build-programs.sh CC SOURCE_DIR SYSROOT OUT FLAGS LINK_OPTIONS \
#                          OTHER_FLAGS OTHER_LINK_OPTIONS [PROGRAM.c...]
set -euo pipefail
cc=$1
source_dir=$2
sysroot=$3
out=$4
read -r -a flags <<<"$5"
read -r -a link_options <<<"$6"
read -r -a other_flags <<<"$7"
read -r -a other_link_options <<<"$8"
shift 8
sources=("$@")
[ ${#sources[@]} -gt 0 ] || sources=("$source_dir"/tests/card-cases/programs/{init,gp2xmenu,game}.c)
mkdir -p "$out"

loaders=("$sysroot"/lib/ld-linux.so.*)
if [ ${#loaders[@]} -ne 1 ] || [ ! -e "${loaders[0]}" ]; then
    echo "$sysroot/lib holds no single loader ld-linux.so.*: ${loaders[*]}" >&2
    exit 1
fi
common=(-Os -fno-pie -fno-stack-protector -U_FORTIFY_SOURCE -Wall -Wextra -Werror)
for source in "${sources[@]}"; do
    "$cc" "${common[@]}" "${flags[@]}" "${link_options[@]}" -nostdlib \
        -o "$out/$(basename "$source" .c)" "$source_dir/src/arm_start.S" "$source" \
        "$sysroot/lib/libc.so.6" "${loaders[0]}"
done

# The other ABI's: its own entry, which calls _exit, against a stub.
cat >"$out/other-abi.S" <<'END'
	.text
	.globl	_start
_start:
	mov	r0, #0
	bl	_exit
	.section .note.GNU-stack, "", %progbits
END
printf '\t.text\n\t.globl _exit\n_exit:\n\tmov pc, lr\n' >"$out/other-abi-libc.S"
mkdir -p "$out/other-abi-libc"
"$cc" "${common[@]}" "${other_flags[@]}" -shared -nostdlib -Wl,-soname,libc.so.6 \
    -o "$out/other-abi-libc/libc.so.6" "$out/other-abi-libc.S"
"$cc" "${common[@]}" "${other_flags[@]}" "${other_link_options[@]}" -nostdlib \
    -o "$out/other-abi-game" "$out/other-abi.S" "$out/other-abi-libc/libc.so.6"

# The newer glibc's: the other's entry, against a stub of that version.
printf 'GLIBC_2.34 { global: _exit; local: *; };\n' >"$out/newer-glibc.map"
mkdir -p "$out/newer-glibc"
"$cc" "${common[@]}" "${flags[@]}" -shared -nostdlib -Wl,-soname,libc.so.6 \
    -Wl,--version-script="$out/newer-glibc.map" -o "$out/newer-glibc/libc.so.6" "$out/other-abi-libc.S"
"$cc" "${common[@]}" "${flags[@]}" "${link_options[@]}" -nostdlib \
    -o "$out/newer-glibc-game" "$out/other-abi.S" "$out/newer-glibc/libc.so.6" "${loaders[0]}"

# The newer CPU's: the console's flags, but of ARMv6.
newer=(armv6 'rev r0, r0')
newer_flags=()
for flag in "${flags[@]}"; do
    case $flag in
    -march=*) newer_flags+=("-march=${newer[0]}") ;;
    -mtune=*) ;;
    *) newer_flags+=("$flag") ;;
    esac
done
cat >"$out/newer-cpu.c" <<END
/* Runs an instruction of ${newer[0]}, then tells the console that it runs. */
#include <fcntl.h>
#include <unistd.h>

int main(void)
{
    __asm__ volatile("${newer[1]}" : : : "r0");
    const char runs[] = "game: runs\\n";
    write(open("/dev/console", O_WRONLY), runs, sizeof runs - 1);
    return 0;
}
END
"$cc" "${common[@]}" "${newer_flags[@]}" "${link_options[@]}" -nostdlib -o "$out/newer-cpu-game" \
    "$source_dir/src/arm_start.S" "$out/newer-cpu.c" "$sysroot/lib/libc.so.6" "${loaders[0]}"
