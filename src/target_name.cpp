#include "target_name.h"

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

// What next_byte gives at the end of the bytes.
enum { END = -1 };

// The next byte of conf, or END, reading no further than limit + 1 bytes.
static int next_byte(ConfBytes &conf, size_t limit)
{
    if (conf.next == conf.end && conf.fd >= 0 && conf.consumed <= limit) {
        size_t wanted = limit + 1 - conf.consumed;
        if (wanted > sizeof conf.block)
            wanted = sizeof conf.block;
        ssize_t got = read(conf.fd, conf.block, wanted);
        conf.next = conf.block;
        conf.end = conf.block + (got > 0 ? got : 0);
    }
    if (conf.next == conf.end)
        return END;
    ++conf.consumed;
    return *conf.next++;
}

// Whitespace, a NUL byte and the end of the bytes end a word.
static bool ends_word(int c)
{
    return c == END || c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' ||
           c == '\0';
}

bool read_target_name(ConfBytes &conf, size_t limit, char name[TARGET_NAME_SIZE])
{
    static const unsigned char byte_order_mark[] = {0xEF, 0xBB, 0xBF};
    // Only a byte taken while consumed is at most limit may be part of the
    // name: the byte at offset limit, past it, may only end the word.
    size_t length = 0;
    int c = next_byte(conf, limit);
    // The mark is skipped whole; a part of one begins the word.
    while (length < sizeof byte_order_mark && c == byte_order_mark[length] &&
           conf.consumed <= limit) {
        name[length++] = static_cast<char>(c);
        c = next_byte(conf, limit);
    }
    if (length == sizeof byte_order_mark)
        length = 0;
    if (length == 0)
        while (c != END && ends_word(c) && conf.consumed <= limit)
            c = next_byte(conf, limit);
    while (!ends_word(c) && conf.consumed <= limit && length + 1 < TARGET_NAME_SIZE) {
        name[length++] = static_cast<char>(c);
        c = next_byte(conf, limit);
    }
    // A word that goes on past the field or past the limit is no name.
    if (length == 0 || !ends_word(c)) {
        strcpy(name, DEFAULT_TARGET_NAME);
        return false;
    }
    name[length] = '\0';
    return true;
}

bool target_name_of(const void *bytes, size_t size, char name[TARGET_NAME_SIZE])
{
    ConfBytes conf;
    conf.fd = -1;
    conf.next = static_cast<const unsigned char *>(bytes);
    conf.end = conf.next + size;
    conf.consumed = 0;
    return read_target_name(conf, CONF_READ_LIMIT, name);
}

void choose_target_name(const char *conf_path, char name[TARGET_NAME_SIZE])
{
    ConfBytes conf;
    conf.fd = open(conf_path, O_RDONLY);
    conf.next = conf.end = conf.block;
    conf.consumed = 0;
    read_target_name(conf, CONF_READ_LIMIT, name);
    if (conf.fd >= 0)
        close(conf.fd);
}
