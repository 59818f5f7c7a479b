#!/bin/bash
# Builds the Linux kernel for one of qemu's ARM machines into KERNEL, from
# Debian's linux-source tarball: DEFCONFIG merged with the options of
# FRAGMENT, each of which must hold in the end. KERNEL then holds zImage,
# the kernel's .config as config, usr/gen_init_cpio (which makes an
# initramfs without root), and with a DTS (a device tree beside the
# kernel's own in arch/arm/boot/dts) its built .dtb as machine.dtb.
# KERNEL's name carries a hash of all it is built from, so a KERNEL that is
# there already is kept as it is. The build's output goes to KERNEL.log;
# its end is shown when it fails. JOBS is make's -j (default: all CPUs).
# Usage: build-kernel.sh TARBALL DEFCONFIG FRAGMENT DTS|- KERNEL [JOBS]
set -euo pipefail
tarball=$1
defconfig=$2
fragment=$3
dts=$4
kernel=$5
jobs=${6:-$(nproc)}
cross=${CROSS_COMPILE:-arm-linux-gnueabi-}

if [ -e "$kernel/zImage" ]; then
    echo "kernel $(basename "$kernel"): built already, in $kernel"
    exit 0
fi
mkdir -p "$(dirname "$kernel")"
# Built aside and then renamed, so that a build cut short leaves no kernel.
partial=$kernel.partial.$$
trap 'rm -rf "$partial"' EXIT
log=$kernel.log
echo "kernel $(basename "$kernel"): building, with its output in $log"
start=$(date +%s)

build() {
    mkdir -p "$partial/out"
    tar -xf "$tarball" -C "$partial"
    local tree
    tree=$(echo "$partial"/linux-source-*)
    local make=(make -C "$tree" O="$partial/build" ARCH=arm CROSS_COMPILE="$cross" -j"$jobs")
    "${make[@]}" "$defconfig"
    "$tree/scripts/kconfig/merge_config.sh" -m -O "$partial/build" "$partial/build/.config" \
        "$fragment"
    "${make[@]}" olddefconfig
    # An option that Kconfig didn't take (a dependency unmet, a name
    # misspelt) stops the build here, by name.
    local missing=0 line
    while IFS= read -r line; do
        case $line in
        CONFIG_*=* | "# CONFIG_"*" is not set") ;;
        *) continue ;;
        esac
        local name=${line#\# }
        name=${name%% *}
        name=${name%%=*}
        # An option off is also one that Kconfig no longer lists.
        if ! grep -qxF "$line" "$partial/build/.config" &&
            ! { [ "${line:0:1}" = "#" ] && ! grep -q "^$name=" "$partial/build/.config"; }; then
            echo "The kernel's configuration lacks \"$line\": it has" \
                "\"$(grep -E "^(# )?$name[= ]" "$partial/build/.config" || echo nothing)\"" >&2
            missing=1
        fi
    done <"$fragment"
    [ $missing -eq 0 ]
    "${make[@]}" zImage
    cp "$partial/build/arch/arm/boot/zImage" "$partial/out/zImage"
    cp "$partial/build/.config" "$partial/out/config"
    cp "$partial/build/usr/gen_init_cpio" "$partial/out/gen_init_cpio"
    if [ "$dts" != - ]; then
        local name
        name=$(basename "$dts" .dts)
        cp "$dts" "$tree/arch/arm/boot/dts/$name.dts"
        "${make[@]}" "$name.dtb"
        cp "$partial/build/arch/arm/boot/dts/$name.dtb" "$partial/out/machine.dtb"
    fi
}
# Run apart, so that its first failing step ends it (set -e holds there).
build >"$log" 2>&1 &
if ! wait $!; then
    tail -n 40 "$log"
    echo "kernel $(basename "$kernel"): the build failed; its output is in $log" >&2
    exit 1
fi
# Another build may have finished first: its kernel is the same.
mv -T "$partial/out" "$kernel" 2>/dev/null || [ -e "$kernel/zImage" ]
echo "kernel $(basename "$kernel"): built in $(($(date +%s) - start)) s, in $kernel"
