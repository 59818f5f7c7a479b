#ifndef PROGRAM_PATH_H
#define PROGRAM_PATH_H

// The program path: the working directory, "/" and the target name, at most
// 99 bytes and a terminating NUL.
enum { PROGRAM_PATH_SIZE = 100 };

// Appends "/" and target_name to the folder that path holds, as far as they
// fit. Returns false when they don't fit whole: such a path must not be
// started, and path holds it cut short.
bool append_target_name(char path[PROGRAM_PATH_SIZE], const char *target_name);

#endif
