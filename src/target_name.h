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

#endif
