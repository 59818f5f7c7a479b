#!/bin/bash
# Builds the Linux kernel for one of qemu's ARM machines into OUT, from
# Debian's linux-source tarball: Kconfig's allnoconfig, with the options of
# each FRAGMENT in turn set on it (a later one's over an earlier one's), each
# of which must hold in the end. All that the kernel has is thus what the
# fragments list, and what that selects or needs. OUT then holds
# zImage, the kernel's .config as config, usr/gen_init_cpio (which makes an
# initramfs without root), and with a DTS (a device tree beside the kernel's
# own in arch/arm/boot/dts) its built .dtb as machine.dtb. The tree is
# unpacked and built in OUT.work, removed at the end. In the environment,
# CROSS_COMPILE is the cross toolchain's prefix (cmake/debian-cross.cmake)
# and JOBS make's -j (default: all CPUs). tests/build-cached.sh runs it, into
# the cache.
# Usage: build-kernel.sh TARBALL DTS|- FRAGMENT... OUT
set -euo pipefail
tarball=$1
dts=$2
shift 2
fragments=("${@:1:$#-1}")
out=${*: -1}
jobs=${JOBS:-$(nproc)}
cross=${CROSS_COMPILE:?no CROSS_COMPILE, the cross toolchain prefix}
work=$out.work
trap 'rm -rf "$work"' EXIT

mkdir -p "$out" "$work"
# xz decompresses the tarball's blocks on JOBS threads, which tar alone
# would do on one.
xz -dc -T"$jobs" "$tarball" | tar -x -C "$work"
tree=$(echo "$work"/linux-source-*)
make=(make -C "$tree" O="$work/build" ARCH=arm CROSS_COMPILE="$cross" -j"$jobs")
mkdir -p "$work/build"
"$tree/scripts/kconfig/merge_config.sh" -m -O "$work/build" "${fragments[@]}"
mv "$work/build/.config" "$work/fragments.config"
"${make[@]}" KCONFIG_ALLCONFIG="$work/fragments.config" allnoconfig
# An option that Kconfig didn't take (a dependency unmet, a name misspelt)
# stops the build here, by name.
missing=0
while IFS= read -r line; do
    case $line in
    CONFIG_*=* | "# CONFIG_"*" is not set") ;;
    *) continue ;;
    esac
    name=${line#\# }
    name=${name%% *}
    name=${name%%=*}
    # An option off is also one that Kconfig no longer lists.
    if ! grep -qxF "$line" "$work/build/.config" &&
        ! { [ "${line:0:1}" = "#" ] && ! grep -q "^$name=" "$work/build/.config"; }; then
        echo "The kernel's configuration lacks \"$line\": it has" \
            "\"$(grep -E "^(# )?${name}[= ]" "$work/build/.config" || echo nothing)\"" >&2
        missing=1
    fi
done < <(cat "${fragments[@]}")
[ $missing -eq 0 ]
"${make[@]}" zImage
cp "$work/build/arch/arm/boot/zImage" "$out/zImage"
cp "$work/build/.config" "$out/config"
cp "$work/build/usr/gen_init_cpio" "$out/gen_init_cpio"
if [ "$dts" != - ]; then
    name=$(basename "$dts" .dts)
    cp "$dts" "$tree/arch/arm/boot/dts/$name.dts"
    "${make[@]}" "$name.dtb"
    cp "$work/build/arch/arm/boot/dts/$name.dtb" "$out/machine.dtb"
fi
