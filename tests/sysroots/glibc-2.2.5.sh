#!/bin/bash
# Builds glibc 2.2.5 for the old ABI, soft-float, on Linux 2.4 (the console
# that has it is in cmake/consoles.cmake), into a sysroot that holds its
# loader and libc.so.6 alone, for running programs under qemu-arm -L
# OUT_DIR. glibc-2.2.5.patch makes its sources of 2002 build with gcc 12,
# binutils 2.40 and make 4.3, saying file by file why; what is mechanical is
# rewritten below.
# Usage: LOADER=NAME CONSOLE_FLAGS=FLAGS glibc-2.2.5.sh SOURCES_DIR OUT_DIR
#   (SOURCES_DIR: glibc-2.2.5.tar.xz; glibc.sh says what LOADER and CONSOLE_FLAGS are)
VERSION=2.2.5
TARBALLS=glibc-2.2.5.tar.xz
. "$(dirname "$0")/glibc.sh"

start_build "$@"
apply_patch

# The rest of what gcc 12 refuses in these sources is mechanical, so it is rewritten here
# rather than carried in the patch.
#
# 1. String literals that run over several lines (gcc dropped them in 3.3): the ld.so entry
#    and trampoline asm in dl-machine.h.  Each raw newline inside a literal becomes "\n" and
#    the literal goes on, on the next line (with a backslash where it is inside a #define).
cat > "$work/split-strings.pl" <<'PERL'
use strict; use warnings;
for my $f (@ARGV) {
    open my $in, '<', $f or die "$f: $!"; my $s = do { local $/; <$in> }; close $in;
    my ($o, $i, $n, $str, $dir, $bol) = ('', 0, length $s, 0, 0, 1);
    while ($i < $n) {
        my $c = substr($s, $i, 1); my $d = substr($s, $i + 1, 1);
        if ($str) {
            if ($c eq '\\') { $o .= $c . $d; $i += 2; next; }
            $str = 0 if $c eq '"';
            $o .= $c eq "\n" ? '\n"' . ($dir ? '\\' : '') . "\n\"" : $c; $i++; next;
        }
        if ($c eq '/' && $d eq '*') {
            my $e = index($s, '*/', $i + 2); die "$f: unterminated comment" if $e < 0;
            $o .= substr($s, $i, $e + 2 - $i); $i = $e + 2; $bol = 0; next;
        }
        if ($c eq '/' && $d eq '/') {
            my $e = index($s, "\n", $i); $e = $n if $e < 0;
            $o .= substr($s, $i, $e - $i); $i = $e; next;
        }
        if ($c eq '\\' && $d eq "\n") { $o .= "\\\n"; $i += 2; next; }
        if ($c eq "\n") { ($dir, $bol) = (0, 1); $o .= $c; $i++; next; }
        $dir = 1 if $bol && $c eq '#';
        $bol = 0 unless $c =~ /[ \t]/;
        if ($c eq "'" && substr($s, $i) =~ /^('(?:\\.|[^'\\\n])*')/) {
            $o .= $1; $i += length $1; next;
        }
        $str = 1 if $c eq '"';
        $o .= $c; $i++;
    }
    die "$f: nothing to rewrite" if $o eq $s;
    open my $fh, '>', $f or die "$f: $!"; print $fh $o; close $fh;
}
PERL
perl "$work/split-strings.pl" "$src/sysdeps/arm/dl-machine.h"

# 2. Casts used as lvalues (gcc dropped them in 4.0): `((T *) p)++' becomes `(*(T **) &p)++',
#    and sunrpc's per-thread variables, `#define x ((T *) RPC_THREAD_VARIABLE (x_s))', become
#    `(*(T **) &RPC_THREAD_VARIABLE (x_s))' so that they can still be assigned to.
(cd "$src" && perl -pi -e '
    s/\(\(((?:const )?[\w ]*?\w ?\*+)\) ?(\w+(?:->\w+)*)\)(\+\+|--)/(*($1*) &$2)$3/g;
    s/\(\(([^()]*?\*)\) ?RPC_THREAD_VARIABLE ?\((\w+)\)\)/(*($1*) &RPC_THREAD_VARIABLE($2))/g;
  ' stdlib/msort.c iconv/gconv_simple.c malloc/obstack.h sunrpc/*.c)

copy_kernel_headers
armv4t_libgcc

# Beyond what every build needs of gcc 12: no turning malloc and memset into
# a call to calloc from calloc itself; null pointer checks and the paths that
# reach them kept as written (gcc 12 didn't take weak_extern's symbols as
# weak); -w, as the warnings of code of 2002 are thousands.
CFLAGS="$glibc_cflags -fno-optimize-strlen -fno-delete-null-pointer-checks"
CFLAGS="$CFLAGS -fno-isolate-erroneous-paths-dereference -w"

write_configparms

# linuxthreads is left out: qemu-user refuses its clone flags anyway, and the
# launcher needs no threads.
configure_glibc "$(old_abi_cc)" "$CFLAGS" --host=arm-unknown-linux-gnu --enable-kernel=2.4.0 \
    --without-tls --without-__thread --disable-sanity-checks

# Emptying extra-libs leaves out libm, libresolv, libcrypt, libnss_* and the
# others; use-ldconfig=no leaves out ldconfig's objects, and emptying
# modules-names elf's test modules.
make_lib extra-libs= extra-libs-others= use-ldconfig=no modules-names=

# A function that gcc 12 dropped or never got, as with weak_extern's, shows
# up as an undefined symbol without a version.
for library in elf/ld.so libc.so; do
    undefined=$("$target-nm" -D --undefined-only "$build/$library" | grep -v '@' | grep ' U ' ||
        true)
    [ -z "$undefined" ] || die "$library refers to undefined symbols:"$'\n'"$undefined"
done
install_sysroot
