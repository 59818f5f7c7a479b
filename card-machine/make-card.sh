#!/bin/bash
# Makes IMAGE an empty SD card for the card machine, of 64 MiB: an MBR and
# one FAT32 partition from 1 MiB on, of type 0x0c (FAT32, LBA); mtools reach
# it as IMAGE@@1M. Each card case (tests/card-cases/run-card.sh) and the
# benchmark (bench/card-machine/run.sh) start from one.
# Usage: make-card.sh IMAGE
set -euo pipefail
PATH=$PATH:/usr/sbin:/sbin
image=$1
size_mib=64
rm -f "$image"
truncate -s ${size_mib}M "$image"
mkfs.vfat -F 32 -n CARD --offset 2048 "$image" $(((size_mib - 1) * 1024)) >/dev/null
sectors=$(((size_mib - 1) * 2048))
# shellcheck disable=SC2059 # the format is the bytes, as octal escapes
le32() { printf "\\$(printf %03o $(($1 & 255)))\\$(printf %03o $((($1 >> 8) & 255)))\\$(printf %03o $((($1 >> 16) & 255)))\\$(printf %03o $(($1 >> 24)))"; }
{
    printf '\000\376\377\377\014\376\377\377'
    le32 2048
    le32 $sectors
} | dd of="$image" bs=1 seek=446 conv=notrunc status=none
printf '\125\252' | dd of="$image" bs=1 seek=510 conv=notrunc status=none
