#ifndef PROGRAM_PATH_H
#define PROGRAM_PATH_H

#include <string.h>

// The program path: the working directory, "/" and the target name, at most
// 99 bytes and a terminating NUL.
enum { PROGRAM_PATH_SIZE = 100 };
enum { PROGRAM_PATH_LONGEST = PROGRAM_PATH_SIZE - 1 };

// Whether a program path of length bytes fits.
inline bool program_path_fits(size_t length)
{
    return length <= PROGRAM_PATH_LONGEST;
}

// Appends "/" and target_name to the folder that path holds, as far as they
// fit. Returns false when they don't fit whole: such a path must not be
// started, and path holds it cut short.
bool append_target_name(char path[PROGRAM_PATH_SIZE], const char *target_name);

// Makes the program path in path, which holds the working directory where
// folder_known is true; where it isn't (the folder's path didn't fit), "."
// stands for it. Returns whether the path may be started: its folder known
// and the name appended whole.
inline bool make_program_path(char path[PROGRAM_PATH_SIZE], bool folder_known,
                              const char *target_name)
{
    if (!folder_known)
        strcpy(path, ".");
    return append_target_name(path, target_name) && folder_known;
}

#endif
