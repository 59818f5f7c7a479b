#!/bin/sh
# Builds a copy of the launcher's sources with a remainder of two values
# known only at run time, for which the compiler calls a helper of its own
# (__umodsi3 under the old ABI, __aeabi_uidivmod under the EABI), and checks:
# - the old ABI's launcher doesn't link, and the build says that the symbol
#   is a compiler helper and what to do;
# - the helper written into the old ABI's C library file stops configure,
#   saying the same;
# - the EABI's launcher links the helper in from the compiler's libgcc, and
#   passes the binary check with the EABI's FACTS (check-binary.sh).
# Usage: check-compiler-helper.sh CMAKE SOURCE_DIR WORK TOOLCHAIN CHECK FACTS...
set -u
cmake=$1
source=$2
work=$3
toolchain=$4
check=$5
shift 5
status=0
fail() {
    echo "FAIL: $*"
    status=1
}
rm -rf "$work"
mkdir -p "$work/source"
# What a build without its tests reads.
for part in CMakeLists.txt LICENSE cmake zip src; do
    cp -R "$source/$part" "$work/source/" || exit 1
done
cat >>"$work/source/src/launcher.cpp" <<'END'

unsigned remainder_of(unsigned dividend, unsigned divisor);
unsigned remainder_of(unsigned dividend, unsigned divisor) { return dividend % divisor; }
END

configure() {
    "$cmake" -S "$work/source" -B "$work/$1" --toolchain "$toolchain" \
        -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF >"$work/$1.configure" 2>&1
}
configure build || {
    cat "$work/build.configure"
    exit 1
}
"$cmake" --build "$work/build" --target launcher-oldabi >"$work/oldabi.build" 2>&1
built=$?
cat "$work/oldabi.build"
if [ $built -eq 0 ]; then
    fail "the old ABI's launcher was built with a compiler helper"
elif grep -q "calls __umodsi3, a compiler helper.*'%'.*write that code without it" \
    "$work/oldabi.build"; then
    echo "ok: the old ABI's build stopped, naming __umodsi3 as a compiler helper"
else
    fail "the old ABI's build did not say that __umodsi3 is a compiler helper"
fi

"$cmake" --build "$work/build" --target launcher-eabi >"$work/eabi.build" 2>&1 || {
    cat "$work/eabi.build"
    fail "the EABI's launcher did not build"
}
if [ -f "$work/build/eabi/launcher" ]; then
    helpers=$(readelf -s "$work/build/eabi/launcher" | awk '$7 != "UND" { print $8 }' |
        grep -x '__aeabi_uidivmod\|__udivsi3\|__aeabi_uidiv' | tr '\n' ' ')
    echo "EABI launcher's own helpers: $helpers"
    [ -n "$helpers" ] || fail "the EABI's launcher defines no division helper"
    sh "$check" "$work/build/eabi/launcher" "$@" || fail "the EABI's launcher fails the check"
fi

printf '%s\n' "__umodsi3           function    GLIBC_2.0   libio" \
    >>"$work/source/cmake/oldabi-libc.txt"
if configure helper-in-the-table; then
    fail "configure took __umodsi3 in the old ABI's C library"
elif grep -q "__umodsi3 is a compiler helper" "$work/helper-in-the-table.configure"; then
    echo "ok: configure refused __umodsi3 in the old ABI's C library"
else
    cat "$work/helper-in-the-table.configure"
    fail "configure refused __umodsi3 in the old ABI's C library, but not as a compiler helper"
fi
exit $status
