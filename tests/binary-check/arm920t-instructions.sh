#!/bin/sh
# Reads the ARM code of an ELF file with $OBJDUMP (objdump), which must know
# ARM, where its symbol table marks code ($a, $t), and fails on each
# instruction that the ARM920T (ARMv4T) lacks: ARMv5's blx, clz, pld, bkpt
# and coprocessor forms, the ARMv5TE DSP extension (ldrd, strd, mcrr, mrrc,
# the saturating arithmetic and the 16-bit multiplies), and ARMv6's
# exclusive loads and stores, byte reversals and extensions. It fails, too,
# when it reads no instruction at all: then it has checked nothing.
# Usage: arm920t-instructions.sh FILE
set -u
file=$1
if ! readelf -s "$file" | grep -q ' \$[at]$'; then
    echo "FAIL: $file has no symbol table that marks its code" >&2
    exit 1
fi
if ! listing=$("${OBJDUMP:-objdump}" -d "$file" 2>&1); then
    echo "FAIL: ${OBJDUMP:-objdump} could not read $file: $(echo "$listing" | tail -n 1)" >&2
    exit 1
fi
# Lines of code are "ADDRESS:<tab>WORD <tab>MNEMONIC<tab>OPERANDS".
counts=$(echo "$listing" | awk -F '\t' '
    $1 ~ /^ *[0-9a-f]+:$/ && $3 != "" && $3 !~ /^\.(word|short|byte|inst)/ { read++ }
    $3 ~ /^(blx|clz|pld|bkpt|ldrd|strd|mcrr|mrrc|cdp2|ldc2|stc2|mcr2|mrc2|q(d)?(add|sub)|smla[bt][bt]|smlaw[bt]|smlal[bt][bt]|smul[bt][bt]|smulw[bt]|ldrex|strex|rev|[su]xt)/ {
        lacking++; if (lacking <= 3) shown = shown $3 " " $4 "; " }
    END { printf "%d %d %s\n", read, lacking, shown }')
read_count=${counts%% *}
rest=${counts#* }
lacking=${rest%% *}
shown=${rest#* }
if [ "$read_count" -eq 0 ]; then
    echo "FAIL: ${OBJDUMP:-objdump} showed no ARM instruction in $file" >&2
    exit 1
fi
if [ "$lacking" -ne 0 ]; then
    echo "FAIL: has instructions that the ARM920T lacks: $shown" >&2
    exit 1
fi
echo "$read_count instructions, none that the ARM920T lacks"
