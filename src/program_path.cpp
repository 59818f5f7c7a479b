#include "program_path.h"

#include <string.h>

bool append_target_name(char path[PROGRAM_PATH_SIZE], const char *target_name)
{
    size_t used = strlen(path);
    size_t name_length = strlen(target_name);
    bool fits = used + 1 + name_length < PROGRAM_PATH_SIZE;
    if (used + 1 < PROGRAM_PATH_SIZE) {
        path[used++] = '/';
        size_t room = PROGRAM_PATH_SIZE - 1 - used;
        size_t copied = name_length < room ? name_length : room;
        memcpy(path + used, target_name, copied);
        path[used + copied] = '\0';
    }
    return fits;
}
