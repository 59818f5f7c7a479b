// Fuzzes the reading of the target name from "launcher.conf": whatever the
// file holds, the name is the file's first word when that has 1 to 255
// bytes and lies within the bytes that may be read, else "brambleshuttle",
// and nothing is written past the field.
//
// The rule, written out here on its own: a UTF-8 byte-order mark (EF BB BF)
// that the file begins with is not part of it; a word is a maximal run of
// bytes that are neither whitespace (space, tab, line feed, vertical tab,
// form feed, carriage return) nor NUL; a NUL byte ends a word like
// whitespace; the first word must end at or before the limit, an offset
// counted from the file's first byte, mark included.

#include "target_name.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

static bool separates(uint8_t byte)
{
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
           byte == '\r' || byte == '\0';
}

static std::string expected_name(const uint8_t *data, size_t size, size_t limit)
{
    size_t start = size >= 3 && memcmp(data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    while (start < size && separates(data[start]))
        ++start;
    size_t end = start;
    while (end < size && !separates(data[end]))
        ++end;
    size_t length = end - start;
    if (length == 0 || length > 255 || end > limit)
        return "brambleshuttle";
    return std::string(reinterpret_cast<const char *>(data) + start, length);
}

static void check(const uint8_t *data, size_t size, size_t limit)
{
    ConfBytes conf;
    conf.fd = -1;
    conf.next = data;
    conf.end = data + size;
    conf.consumed = 0;
    // Exactly the field's size, so that AddressSanitizer sees any write past it.
    char *name = static_cast<char *>(malloc(TARGET_NAME_SIZE));
    read_target_name(conf, limit, name);

    if (memchr(name, '\0', TARGET_NAME_SIZE) == nullptr)
        abort(); // not terminated within the field
    if (expected_name(data, size, limit) != name)
        abort();
    if (conf.consumed > limit + 1 || conf.next != data + conf.consumed)
        abort(); // read past the limit
    free(name);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The launcher's own limit, which inputs of this size stay within, and
    // one that the input's last byte picks, anywhere in the input.
    check(data, size, CONF_READ_LIMIT);
    check(data, size, size > 0 ? data[size - 1] % (size + 1) : 0);
    return 0;
}
