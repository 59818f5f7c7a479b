#include "target_name.h"

#include <string.h>

static bool ends_word(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\0';
}

void read_target_name(FILE *conf, char name[TARGET_NAME_SIZE])
{
    size_t length = 0;
    if (conf) {
        int c;
        do
            c = getc(conf);
        while (c != EOF && ends_word(c));
        while (c != EOF && !ends_word(c) && length < TARGET_NAME_SIZE) {
            name[length++] = static_cast<char>(c);
            c = getc(conf);
        }
    }
    if (length == 0 || length == TARGET_NAME_SIZE) {
        strcpy(name, "brambleshuttle");
        return;
    }
    name[length] = '\0';
}

void choose_target_name(const char *conf_path, char name[TARGET_NAME_SIZE])
{
    char buffer[512];
    FILE *conf = fopen(conf_path, "r");
    if (conf)
        setvbuf(conf, buffer, _IOFBF, sizeof buffer);
    read_target_name(conf, name);
    if (conf)
        fclose(conf);
}
