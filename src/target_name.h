#ifndef TARGET_NAME_H
#define TARGET_NAME_H

#include <stddef.h>

// The file in the launcher's folder whose first word is the target name.
#define CONF_FILE_NAME "launcher.conf"

// The target name where that file holds no word that can be one.
#define DEFAULT_TARGET_NAME "brambleshuttle"

// The target name is the first word of "launcher.conf": at most 255 bytes
// and a terminating NUL.
enum { TARGET_NAME_SIZE = 256 };

// How much of "launcher.conf" may hold the first word: its first 64 KiB.
// A file that never ends (a link to /dev/zero) is read no further, so it
// can't keep the console from coming back to its menu.
enum { CONF_READ_LIMIT = 64 * 1024 };

// The bytes of "launcher.conf" as the word is read from them: those at hand,
// from next to end, and, once they are used up, more from the file fd
// (none where fd is -1), a block at a time. consumed counts the bytes taken
// from the file or the caller's bytes so far.
struct ConfBytes {
    int fd;
    const unsigned char *next;
    const unsigned char *end;
    size_t consumed;
    unsigned char block[256];
};

// Reads the first word of conf into name. A UTF-8 byte-order mark (EF BB BF)
// at the very start is skipped, as Windows editors write one; then leading
// whitespace and NUL bytes are skipped, and the word runs up to the next
// whitespace or NUL byte or the end of the bytes. When conf holds no word,
// or its first word is longer than 255 bytes or doesn't lie within the first
// limit bytes, name is DEFAULT_TARGET_NAME. Consumes at most
// limit + 1 bytes, never past the first word, and never writes past the
// field. Returns whether a word was taken: false for the default.
bool read_target_name(ConfBytes &conf, size_t limit, char name[TARGET_NAME_SIZE]);

// The target name of a file's first size bytes, held in memory, as
// read_target_name reads them with CONF_READ_LIMIT; and whether it is a word
// taken from them.
bool target_name_of(const void *bytes, size_t size, char name[TARGET_NAME_SIZE]);

// Reads the target name from the file at conf_path, as read_target_name
// does with CONF_READ_LIMIT; a file that can't be opened gives the default.
// It is read through a block on the stack: nothing of it is left on the
// heap, or open, when this returns.
void choose_target_name(const char *conf_path, char name[TARGET_NAME_SIZE]);

#endif
