#!/bin/bash
# The benchmark on the consoles' card machine: each console's launcher
# against the shell idiom, the bare job and the floor, started from a FAT
# card under a real ARM Linux kernel in qemu-system-arm, with the console's
# own glibc, as in the card cases (tests/card-cases/). Builds what it needs,
# boots each console's machine twice, under qemu's -icount (instruction-
# counted time, the figures to compare) and on the wall clock, and prints a
# Markdown report.
#
# Usage: bench/card-machine/run.sh [CYCLES [BUILD]]
#   CYCLES  the counted starts of each variant, for each job of the game (default 100)
#   BUILD   the folder to build in (default: build/ in the project), each
#           console's preset in BUILD/CONSOLE, with the benchmark turned on
#           there (LAUNCHER_CARD_MACHINE_BENCH)
# LAUNCHER_GLIBC_SOURCES, in the environment, is the presets' (README.md).
#
# The variants, each a GAME.gpe in a folder of its own on the card, which
# the machine's init (programs/init.c) starts round robin:
#   launcher  the console's launcher, as in its zip, with launcher.conf "game"
#   idiom     the shell idiom as a script, under busybox sh
#   bare      programs/bare.c: the idiom's job in C
#   floor     bench/floor.c: fork, exec, wait and the menu's exec alone
# The F100's machine (sx1, an ARMv4T) is left out: Debian's busybox is
# built for ARMv5TE, so the idiom has no shell there.
set -euo pipefail
PATH=$PATH:/usr/sbin:/sbin
cycles=${1:-100}
top=$(cd "$(dirname "$0")/../.." && pwd)
builds=${2:-$top/build}
consoles=(wiz caanoo)
mkdir -p "$builds"
builds=$(cd "$builds" && pwd)
export MTOOLS_SKIP_CHECK=1

# The idiom's shell: Debian's static busybox for armel, an EABI program of
# ARMv5TE, which the card machine's kernel runs beside the old ABI's.
shell_dir=$builds/card-machine-bench-shell
busybox=$shell_dir/bin/busybox
if [ ! -x "$busybox" ]; then
    if ! dpkg --print-foreign-architectures | grep -qx armel; then
        dpkg --add-architecture armel
        apt-get update >/dev/null
    fi
    download=$(mktemp -d)
    (cd "$download" && apt-get download busybox-static:armel >/dev/null)
    dpkg-deb -x "$download"/busybox-static_*_armel.deb "$shell_dir"
    rm -rf "$download"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# lay_out CARD: the card, with each variant's folder for each job.
lay_out() {
    local image=$1@@1M job variant folder
    bash "$top/card-machine/make-card.sh" "$1"
    printf '#!/bin/ash\n./game > game_launcher.log 2>&1; sync; cd /usr/gp2x; exec ./gp2xmenu\n' \
        >"$work/idiom"
    printf 'game\n' >"$work/launcher.conf"
    mmd -i "$image" ::/bench
    for job in quiet chatty sleeper; do
        for variant in launcher idiom bare floor; do
            folder=::/bench/$job-$variant
            mmd -i "$image" "$folder"
            mcopy -i "$image" "$programs/game" "$folder/game"
            case $variant in
            launcher)
                mcopy -i "$image" "$launcher" "$folder/GAME.gpe"
                mcopy -i "$image" "$work/launcher.conf" "$folder/launcher.conf"
                ;;
            idiom) mcopy -i "$image" "$work/idiom" "$folder/GAME.gpe" ;;
            *) mcopy -i "$image" "$programs/$variant" "$folder/GAME.gpe" ;;
            esac
        done
    done
}

# boot SERIAL [QEMU_OPTION...]: a boot of the machine on a fresh card, its
# console in SERIAL, until init has printed all it measured.
boot() {
    local serial=$1
    shift
    local dtb=()
    [ -e "$kernel/machine.dtb" ] && dtb=(-dtb "$kernel/machine.dtb")
    lay_out "$work/card.img"
    : >"$serial"
    QEMU_AUDIO_DRV=none qemu-system-arm -M "$machine" "$@" -kernel "$kernel/zImage" "${dtb[@]}" \
        -initrd "$initramfs" -drive "file=$work/card.img,if=sd,format=raw" \
        -append "console=$tty quiet cycles=$cycles" \
        -display none -monitor none -serial "file:$serial" >"$work/qemu.log" 2>&1 &
    local qemu=$!
    until grep -q '^bench: done\|^init: \|Kernel panic' "$serial"; do
        if ! kill -0 $qemu 2>/dev/null; then
            cat "$work/qemu.log" >&2
            break
        fi
        sleep 1
    done
    # versatilepb can't power off: qemu is ended here.
    kill $qemu 2>/dev/null || true
    wait $qemu 2>/dev/null || true
    tr -d '\r' <"$serial" >"$serial.lines"
    mv "$serial.lines" "$serial"
    if ! grep -q '^bench: done' "$serial"; then
        echo "The $console's machine stopped before the end:" >&2
        tail -n 20 "$serial" >&2
        exit 1
    fi
}

# The last commit of src/, and whether src/ has changed since.
source_commit() {
    local commit
    commit=$(git -C "$top" log -1 --format=%h -- src 2>/dev/null) || commit=""
    if [ -z "$commit" ]; then
        echo "? (not a git checkout)"
    elif git -C "$top" diff --quiet HEAD -- src; then
        echo "$commit"
    else
        echo "$commit, with changes"
    fi
}

# The median of the numbers on standard input, one a line.
median() {
    sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# figure SERIAL JOB VARIANT FIELD: the median of FIELD of the variant's
# starts with the game doing JOB: to_game, to_menu, sum (microseconds) or
# writes.
figure() {
    awk -v job="$2" -v variant="$3" -v field="$4" '
        $1 == "bench:" && $2 == "cycle" && $3 == job && $4 == variant {
            if (field == "to_game") print $5
            else if (field == "to_menu") print $6
            else if (field == "sum") print $5 + $6
            else print $7
        }' "$1" | median
}

# waiting SERIAL VARIANT COLUMN: the median of the samples of the memory of
# the variant's waiting process, COLUMN 1 to 3: VmRSS, RssAnon, VmSize.
waiting() {
    awk -v variant="$2" -v column="$3" '
        $1 == "bench:" && $2 == "waiting" && $3 == variant { print $(3 + column) }' "$1" |
        median
}

ms() {
    awk -v us="$1" 'BEGIN { printf "%.3f", us / 1000 }'
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

# The report of one console's two boots, COUNTED and WALL.
report() {
    local counted=$1 wall=$2 job variant sum wall_sum
    for job in quiet chatty; do
        if [ $job = quiet ]; then
            echo "The game writing nothing:"
        else
            echo "The game writing 64 KiB on its stdout:"
        fi
        echo
        echo "| | to the game | back to the menu | whole cycle | launcher vs it | wall clock: whole cycle | launcher vs it | card writes per cycle |"
        echo "|---|---:|---:|---:|---:|---:|---:|---:|"
        local launcher_sum launcher_wall
        launcher_sum=$(figure "$counted" $job launcher sum)
        launcher_wall=$(figure "$wall" $job launcher sum)
        for variant in launcher idiom bare floor; do
            sum=$(figure "$counted" $job $variant sum)
            wall_sum=$(figure "$wall" $job $variant sum)
            printf '| %s | %s ms | %s ms | %s ms | %s | %s ms | %s | %s |\n' $variant \
                "$(ms "$(figure "$counted" $job $variant to_game)")" \
                "$(ms "$(figure "$counted" $job $variant to_menu)")" \
                "$(ms "$sum")" "$(ratio "$launcher_sum" "$sum")" \
                "$(ms "$wall_sum")" "$(ratio "$launcher_wall" "$wall_sum")" \
                "$(figure "$counted" $job $variant writes)"
        done
        echo
    done
    echo "The process waiting while the game runs (/proc/PID/status, median of 3 samples):"
    echo
    echo "| | VmRSS | RssAnon | VmSize |"
    echo "|---|---:|---:|---:|"
    for variant in launcher idiom bare floor; do
        printf '| %s | %s kB | %s kB | %s kB |\n' $variant "$(waiting "$counted" $variant 1)" \
            "$(waiting "$counted" $variant 2)" "$(waiting "$counted" $variant 3)"
    done
    echo
}

: "${LAUNCHER_GLIBC_SOURCES:?the consoles presets need it (README.md)}"
# Set for each console by its build's card-machine-bench/machine.sh.
machine="" kernel="" initramfs="" launcher="" programs="" tty="" glibc=""
for console in "${consoles[@]}"; do
    build=$builds/$console
    cmake -S "$top" -B "$build" --preset "$console" -DLAUNCHER_CARD_MACHINE_BENCH=ON \
        "-DLAUNCHER_CARD_MACHINE_BENCH_SHELL=$busybox" >"$work/cmake.log" ||
        { cat "$work/cmake.log" >&2; exit 1; }
    cmake --build "$build" --target console_bench --parallel 6 >"$work/cmake.log" ||
        { tail -n 40 "$work/cmake.log" >&2; exit 1; }
    # shellcheck source=/dev/null
    . "$build/card-machine-bench/machine.sh"
    echo "$console: booting under -icount shift=1, then on the wall clock ($(date +%T))" >&2
    serial=$build/card-machine-bench/serial
    boot "$serial-icount.log" -icount shift=1
    boot "$serial-wall.log"
    echo "## $console: $machine, glibc $glibc, $cycles cycles of each variant, round robin"
    echo
    echo "The launcher: src/ as of commit $(source_commit), $(wc -c <"$launcher") bytes stripped."
    echo "Medians, under -icount shift=1 (an instruction counts 2 ns) but for the wall-clock"
    echo "columns; \"launcher vs it\": the launcher's whole cycle over the variant's. Each start"
    echo "that the machine printed: $serial-icount.log and -wall.log."
    echo
    report "$serial-icount.log" "$serial-wall.log"
done
