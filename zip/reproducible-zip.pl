#!/usr/bin/perl
# Makes each ZIP the same bytes wherever and whenever it was packed, in
# place: every time that it records EPOCH (seconds since 1970, UTC), every
# owner root, and every mode 755 (a folder, or a file that any may run) or
# 644. That is, for each entry, the MS-DOS time and date of its local header
# and its central directory record (as UTC), the times of its extended
# timestamp field ("UT"), the owner of its Unix field ("ux") and the Unix
# mode in its external attributes. CPack's ZIP writer takes them from each
# packed file (its change time, which no one can set, and modes under the
# umask too). Nothing moves: no offset changes.
# Usage: reproducible-zip.pl EPOCH ZIP...
use strict;
use warnings;

my $epoch = shift @ARGV;
defined $epoch && $epoch =~ /^[0-9]+$/ or die "usage: reproducible-zip.pl EPOCH ZIP...\n";
# MS-DOS times begin in 1980 and count every two seconds: an earlier EPOCH
# (0, where none is known) is 1980-01-01's.
$epoch = 315532800 if $epoch < 315532800;
my ($sec, $min, $hour, $day, $month, $year) = gmtime $epoch;
my $dos = pack 'vv', ($hour << 11) | ($min << 5) | ($sec >> 1),
    (($year - 80) << 9) | (($month + 1) << 5) | $day;

# fix_fields(BYTES, START, LENGTH): the extra fields from START, for LENGTH bytes.
sub fix_fields {
    my ($bytes, $start, $length) = @_;
    my $at = $start;
    while ($at + 4 <= $start + $length) {
        my ($id, $size) = unpack 'vv', substr($$bytes, $at, 4);
        my $end = $at + 4 + $size;
        if ($id == 0x5455 && $size >= 1) {
            # Flags, then the times that they name: modified, accessed, created.
            my $time = $at + 5;
            for my $bit (1, 2, 4) {
                next unless ord(substr $$bytes, $at + 4, 1) & $bit;
                last if $time + 4 > $end;
                substr($$bytes, $time, 4) = pack 'V', $epoch;
                $time += 4;
            }
        } elsif ($id == 0x7875 && $size >= 1) {
            # Version, then the owner's and the group's ids, each after its size.
            my $id_at = $at + 5;
            for (1, 2) {
                last if $id_at >= $end;
                my $id_size = ord substr $$bytes, $id_at, 1;
                last if $id_at + 1 + $id_size > $end;
                substr($$bytes, $id_at + 1, $id_size) = "\0" x $id_size;
                $id_at += 1 + $id_size;
            }
        }
        $at = $end;
    }
}

for my $zip (@ARGV) {
    open my $file, '+<:raw', $zip or die "reproducible-zip.pl: $zip: $!\n";
    my $bytes = do { local $/; <$file> };
    my $end = rindex $bytes, "PK\x05\x06";
    $end >= 0 or die "reproducible-zip.pl: $zip: no end of a central directory\n";
    my ($entries, $offset) = unpack 'x10 v x4 V', substr($bytes, $end, 22);
    my $at = $offset;
    for (1 .. $entries) {
        substr($bytes, $at, 4) eq "PK\x01\x02" or die "reproducible-zip.pl: $zip: a broken central directory\n";
        my ($name, $extra, $comment) = unpack 'vvv', substr($bytes, $at + 28, 6);
        my $local = unpack 'V', substr($bytes, $at + 42, 4);
        substr($bytes, $at + 12, 4) = $dos;
        # The Unix mode, in the top half of the external attributes.
        my $attributes = unpack 'V', substr($bytes, $at + 38, 4);
        my $type = ($attributes >> 16) & 0170000;
        my $mode = $type == 0040000 || ($attributes >> 16) & 0111 ? 0755 : 0644;
        substr($bytes, $at + 38, 4) = pack 'V', (($type | $mode) << 16) | ($attributes & 0xffff);
        fix_fields(\$bytes, $at + 46 + $name, $extra);
        substr($bytes, $local, 4) eq "PK\x03\x04" or die "reproducible-zip.pl: $zip: a broken local header\n";
        my ($local_name, $local_extra) = unpack 'vv', substr($bytes, $local + 26, 4);
        substr($bytes, $local + 10, 4) = $dos;
        fix_fields(\$bytes, $local + 30 + $local_name, $local_extra);
        $at += 46 + $name + $extra + $comment;
    }
    seek $file, 0, 0 or die "reproducible-zip.pl: $zip: $!\n";
    print $file $bytes or die "reproducible-zip.pl: $zip: $!\n";
    close $file or die "reproducible-zip.pl: $zip: $!\n";
}
