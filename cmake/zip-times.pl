#!/usr/bin/perl
# Sets every time that each ZIP records to EPOCH (seconds since 1970, UTC),
# and every owner to root, in place: the MS-DOS time and date of each entry,
# in its local header and in the central directory (as UTC), the times of
# its extended timestamp field ("UT") and the owner of its Unix field
# ("ux"). CPack's ZIP writer takes each file's times from the file (its
# change time too), which no one can set; so the zips of one commit are the
# same bytes wherever and whenever they are packed. Nothing moves: no
# offset changes.
# Usage: zip-times.pl EPOCH ZIP...
use strict;
use warnings;

my $epoch = shift @ARGV;
defined $epoch && $epoch =~ /^[0-9]+$/ or die "zip-times.pl: usage: zip-times.pl EPOCH ZIP...\n";
# MS-DOS times begin in 1980 and count every two seconds.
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
    open my $file, '+<:raw', $zip or die "zip-times.pl: $zip: $!\n";
    my $bytes = do { local $/; <$file> };
    my $end = rindex $bytes, "PK\x05\x06";
    $end >= 0 or die "zip-times.pl: $zip: no end of a central directory\n";
    my ($entries, $offset) = unpack 'x10 v x4 V', substr($bytes, $end, 22);
    my $at = $offset;
    for (1 .. $entries) {
        substr($bytes, $at, 4) eq "PK\x01\x02" or die "zip-times.pl: $zip: a broken central directory\n";
        my ($name, $extra, $comment) = unpack 'vvv', substr($bytes, $at + 28, 6);
        my $local = unpack 'V', substr($bytes, $at + 42, 4);
        substr($bytes, $at + 12, 4) = $dos;
        fix_fields(\$bytes, $at + 46 + $name, $extra);
        substr($bytes, $local, 4) eq "PK\x03\x04" or die "zip-times.pl: $zip: a broken local header\n";
        my ($local_name, $local_extra) = unpack 'vv', substr($bytes, $local + 26, 4);
        substr($bytes, $local + 10, 4) = $dos;
        fix_fields(\$bytes, $local + 30 + $local_name, $local_extra);
        $at += 46 + $name + $extra + $comment;
    }
    seek $file, 0, 0 or die "zip-times.pl: $zip: $!\n";
    print $file $bytes or die "zip-times.pl: $zip: $!\n";
    close $file or die "zip-times.pl: $zip: $!\n";
}
