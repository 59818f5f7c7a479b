#!/bin/bash
# The card check held to games that need a library of their own, run as
# the suite runs programs for the console: under qemu-arm, through the
# console's own loader and glibc, in the game's folder by its path, as the
# launcher starts it. Each game is built as the card cases' programs are
# (card-machine/build-programs.sh), with its RPATH or RUNPATH, and its
# library put where the case says; whether the loader finds it there and
# the game runs, or stops it at once, the card check's verdict on a card
# with that game must say the same (exit status 0, or 5).
# Usage: check-library-games.sh WORK CC SOURCE_DIR SYSROOT FLAGS LINK_OPTIONS LAUNCHER
#                               LAUNCHER_CHECK CONSOLE EMULATOR...
#   FLAGS, LINK_OPTIONS  the console's code's and its ABI's (cmake/abis.cmake), each a
#                        space-separated list
#   LAUNCHER             the console's launcher, put on the card as the .gpe
#   EMULATOR             the command that runs the console's programs (qemu-arm -L ...)
set -u
work=$1
cc=$2
source_dir=$3
sysroot=$4
read -r -a flags <<<"$5"
read -r -a link_options <<<"$6"
launcher=$7
check=$8
console=$9
shift 9
loaders=("$sysroot"/lib/ld-linux.so.*)
common=(-Os -fno-pie -fno-stack-protector -U_FORTIFY_SOURCE -nostdlib)
rm -rf "$work"
mkdir -p "$work/build"
printf '#include <unistd.h>\nint lib_hello(void) { return write(1, "library: runs\\n", 14) != 14; }\n' \
    >"$work/build/lib.c"
printf 'int lib_hello(void);\nint main(void) { return lib_hello(); }\n' >"$work/build/game.c"
"$cc" "${common[@]}" "${flags[@]}" -fPIC -shared -Wl,-soname,libshuttle.so.1 -Wl,--hash-style=sysv \
    -o "$work/build/libshuttle.so.1" "$work/build/lib.c" "$sysroot/lib/libc.so.6" || exit 1

failed=0
# A case: its name, the status it must have, the linker's option of the
# game's search path ("" for none), and where its library lies in the
# game's folder ("" for nowhere), or "text:" and the path for a text there.
case_of() {
    local name=$1 status=$2 search=$3 library=$4
    shift 4
    local card="$work/$name/card" folder="$work/$name/card/game/shuttle"
    mkdir -p "$folder"
    local option=()
    [ -z "$search" ] || option=("$search")
    "$cc" "${common[@]}" "${flags[@]}" "${link_options[@]}" "${option[@]}" -o "$folder/shuttle" \
        "$source_dir/src/arm_start.S" "$work/build/game.c" "$work/build/libshuttle.so.1" \
        "$sysroot/lib/libc.so.6" "${loaders[0]}" || exit 1
    case $library in
    "") ;;
    text:*)
        mkdir -p "$(dirname "$folder/${library#text:}")"
        printf 'not a library\n' >"$folder/${library#text:}"
        ;;
    *)
        mkdir -p "$(dirname "$folder/$library")"
        cp "$work/build/libshuttle.so.1" "$folder/$library"
        ;;
    esac
    (cd "$folder" && "$@" "$folder/shuttle") >"$work/$name/run.log" 2>&1
    local ran=$?
    cp "$launcher" "$folder/shuttle.gpe"
    printf 'shuttle\n' >"$folder/launcher.conf"
    "$check" --console "$console" "$card" >"$work/$name/check.log" 2>&1
    local checked=$?
    echo "--- $name: the game under $*: exit status $ran"
    cat "$work/$name/run.log"
    echo "--- $name: the card check: exit status $checked"
    cat "$work/$name/check.log"
    local outcome
    if grep -q 'error while loading shared libraries' "$work/$name/run.log"; then
        outcome=5
    elif [ "$ran" -eq 0 ] && grep -qx 'library: runs' "$work/$name/run.log"; then
        outcome=0
    else
        echo "FAIL: $name: the game neither ran nor was stopped by its loader"
        failed=1
        return
    fi
    if [ "$outcome" -ne "$status" ]; then
        echo "FAIL: $name: the game's run ($outcome) is not the case's ($status)"
        failed=1
    fi
    if [ "$checked" -ne "$outcome" ]; then
        echo "FAIL: $name: the card check's verdict (exit status $checked) is not the run's ($outcome)"
        failed=1
    fi
}
# shellcheck disable=SC2016 # $ORIGIN is the loader's, not the shell's
{
    case_of beside_by_origin 0 '-Wl,-rpath,$ORIGIN,--disable-new-dtags' libshuttle.so.1 "$@"
    case_of in_a_folder_by_a_runpaths_origin 0 '-Wl,-rpath,${ORIGIN}/lib,--enable-new-dtags' \
        lib/libshuttle.so.1 "$@"
    case_of in_a_folder_by_a_relative_rpath 0 '-Wl,-rpath,lib,--disable-new-dtags' \
        lib/libshuttle.so.1 "$@"
    case_of beside_without_a_search_path 5 '' libshuttle.so.1 "$@"
    case_of in_another_folder_by_origin 5 '-Wl,-rpath,$ORIGIN,--disable-new-dtags' \
        lib/libshuttle.so.1 "$@"
    case_of a_text_by_origin 5 '-Wl,-rpath,$ORIGIN,--disable-new-dtags' text:libshuttle.so.1 "$@"
}
exit $failed
