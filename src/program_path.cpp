/*
 * Joins folder and name in a fixed buffer, cutting what doesn't fit.
 */
#include "program_path.h"

#include <string.h>

bool append_target_name(char path[PROGRAM_PATH_SIZE], const char *target_name)
{
    size_t used = strlen(path);
    size_t name_length = strlen(target_name);
    bool fits = program_path_fits(used + 1 + name_length);
    if (used + 1 < PROGRAM_PATH_SIZE) {
        path[used++] = '/';
        path[used] = '\0';
        // With used at 10, at most 89 bytes are added, leaving room for the NUL.
        strncat(path, target_name, PROGRAM_PATH_SIZE - 1 - used);
    }
    return fits;
}
