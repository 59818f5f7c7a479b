#!/bin/bash
# The card check held to a static game of the cross toolchain's own C
# library, run as the suite runs programs for the console: under qemu-arm
# reporting the console's Linux (-r). Its C library's ABI note asks for a
# newer Linux than the console's; whether the game then stops ("FATAL:
# kernel too old") or runs, the card check's verdict on a card with it must
# say the same (exit status 5, or 0).
# Usage: check-static-game.sh WORK CC FLAGS LAUNCHER LAUNCHER_CHECK CONSOLE EMULATOR...
#   CC        the cross compiler, with its C library's static libc.a
#   FLAGS     gcc's flags for the console's code, as one word (cmake/abis.cmake)
#   LAUNCHER  the console's launcher, put on the card as the .gpe
#   EMULATOR  the command that runs the console's programs (qemu-arm -r ...)
set -u
work=$1
cc=$2
read -r -a flags <<<"$3"
launcher=$4
check=$5
console=$6
shift 6
rm -rf "$work"
mkdir -p "$work/card/game/shuttle"
printf '#include <stdio.h>\nint main(void) { puts("game: runs"); return 0; }\n' >"$work/game.c"
"$cc" -static "${flags[@]}" -o "$work/card/game/shuttle/shuttle" "$work/game.c" ||
    exit 1
"$@" "$work/card/game/shuttle/shuttle" >"$work/run.log" 2>&1
ran=$?
cp "$launcher" "$work/card/game/shuttle/shuttle.gpe"
printf 'shuttle\n' >"$work/card/game/shuttle/launcher.conf"
"$check" --console "$console" "$work/card" >"$work/check.log" 2>&1
checked=$?

echo "--- the game under $*: exit status $ran"
cat "$work/run.log"
echo "--- the card check: exit status $checked"
cat "$work/check.log"
if grep -q 'FATAL: kernel too old' "$work/run.log"; then
    outcome=5
elif [ "$ran" -eq 0 ] && grep -qx 'game: runs' "$work/run.log"; then
    outcome=0
else
    echo "FAIL: the game neither ran nor stopped for its Linux"
    exit 1
fi
if [ "$checked" -ne "$outcome" ]; then
    echo "FAIL: the card check's verdict (exit status $checked) is not the run's ($outcome)"
    exit 1
fi
