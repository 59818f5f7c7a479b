#ifndef TARGET_NAME_H
#define TARGET_NAME_H

#include <stdio.h>

// The target name is the first word of "launcher.conf": at most 255 bytes
// and a terminating NUL.
enum { TARGET_NAME_SIZE = 256 };

// Reads the first word of conf into name: leading whitespace and NUL bytes
// are skipped, and the word runs up to the next whitespace or NUL byte or the
// end of the stream. When conf is null, holds no word, or its first word is
// longer than 255 bytes, name is the default target "brambleshuttle".
// Never reads past the first word and never writes past the field.
void read_target_name(FILE *conf, char name[TARGET_NAME_SIZE]);

// Reads the target name from the file at conf_path, as read_target_name
// does; a file that can't be opened gives the default. The stream reads
// through a buffer on the stack, so the heap keeps only the stream itself
// while the launcher waits for the game.
void choose_target_name(const char *conf_path, char name[TARGET_NAME_SIZE]);

#endif
