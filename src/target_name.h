#ifndef TARGET_NAME_H
#define TARGET_NAME_H

#include <stdio.h>

// The target name is the first word of "launcher.conf": at most 255 bytes
// and a terminating NUL.
enum { TARGET_NAME_SIZE = 256 };

// How much of "launcher.conf" may hold the first word: its first 64 KiB.
// A file that never ends (a link to /dev/zero) is read no further, so it
// can't keep the console from coming back to its menu.
enum { CONF_READ_LIMIT = 64 * 1024 };

// Reads the first word of conf into name. A UTF-8 byte-order mark (EF BB BF)
// at the very start is skipped, as Windows editors write one; then leading
// whitespace and NUL bytes are skipped, and the word runs up to the next
// whitespace or NUL byte or the end of the stream. When conf is null or
// holds no word, or its first word is longer than 255 bytes or doesn't lie
// within the stream's first limit bytes, name is the default target
// "brambleshuttle". Reads at most limit + 1 bytes, never past the first
// word, and never writes past the field.
void read_target_name(FILE *conf, size_t limit, char name[TARGET_NAME_SIZE]);

// Reads the target name from the file at conf_path, as read_target_name
// does with CONF_READ_LIMIT; a file that can't be opened gives the default.
// The stream reads through a buffer on the stack, so the heap keeps only
// the stream itself while the launcher waits for the game.
void choose_target_name(const char *conf_path, char name[TARGET_NAME_SIZE]);

#endif
