#include "target_name.h"

#include <string.h>

// Whitespace, a NUL byte and the end of the file end a word.
static bool ends_word(int c)
{
    return c == EOF || c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' ||
           c == '\0';
}

// The next byte of conf, whose offset in the file is then offset.
static int next_byte(FILE *conf, size_t &offset)
{
    ++offset;
    return getc(conf);
}

void read_target_name(FILE *conf, size_t limit, char name[TARGET_NAME_SIZE])
{
    static const unsigned char byte_order_mark[] = {0xEF, 0xBB, 0xBF};
    size_t length = 0;
    int c = EOF;
    if (conf) {
        // Only a byte whose offset is below limit may be part of the name.
        size_t offset = 0;
        c = getc(conf);
        // The mark is skipped whole; a part of one begins the word.
        while (length < sizeof byte_order_mark && c == byte_order_mark[length] && offset < limit) {
            name[length++] = static_cast<char>(c);
            c = next_byte(conf, offset);
        }
        if (length == sizeof byte_order_mark)
            length = 0;
        if (length == 0)
            while (c != EOF && ends_word(c) && offset < limit)
                c = next_byte(conf, offset);
        while (!ends_word(c) && offset < limit && length + 1 < TARGET_NAME_SIZE) {
            name[length++] = static_cast<char>(c);
            c = next_byte(conf, offset);
        }
    }
    // A word that goes on past the field or past the limit is no name.
    if (length == 0 || !ends_word(c)) {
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
    read_target_name(conf, CONF_READ_LIMIT, name);
    if (conf)
        fclose(conf);
}
