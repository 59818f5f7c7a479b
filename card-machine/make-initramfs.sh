#!/bin/bash
# Makes the initramfs of a card case's machine, OUT, with the kernel's own
# usr/gen_init_cpio (no root needed): the console's glibc, all of SYSROOT's
# lib/, in /lib; PROGRAMS' init as /init, gp2xmenu as /usr/gp2x/gp2xmenu,
# and game as /bin/sh, which script games name; /dev/console and the empty
# /proc, /dev and /mnt/sd that init mounts. Each LINE given is one more
# line of gen_init_cpio's list, such as the benchmark's shell (bench/card-machine/).
# Usage: make-initramfs.sh GEN_INIT_CPIO SYSROOT PROGRAMS OUT [LINE...]
set -euo pipefail
gen_init_cpio=$1
sysroot=$2
programs=$3
out=$4
shift 4
list=$out.list
{
    echo "dir /dev 0755 0 0"
    echo "nod /dev/console 0600 0 0 c 5 1"
    for dir in /proc /mnt /mnt/sd /lib /bin /usr /usr/gp2x; do
        echo "dir $dir 0755 0 0"
    done
    for file in "$sysroot"/lib/*; do
        name=/lib/$(basename "$file")
        if [ -L "$file" ]; then
            echo "slink $name $(readlink "$file") 0777 0 0"
        else
            echo "file $name $file 0755 0 0"
        fi
    done
    echo "file /init $programs/init 0755 0 0"
    echo "file /usr/gp2x/gp2xmenu $programs/gp2xmenu 0755 0 0"
    echo "file /bin/sh $programs/game 0755 0 0"
    for line; do
        echo "$line"
    done
} >"$list"
"$gen_init_cpio" "$list" >"$out.partial"
mv "$out.partial" "$out"
