// Makes a card's folder for a case of the card check, from its rows.
//   make-card FOLDER PATH=WHAT...
// PATH is a file's path in FOLDER.
// WHAT is what the file holds:
//   launcher:CONSOLE  a launcher for that console's row of the table: an ARM
//                     ELF of its ABI and loader, holding the launcher's own
//                     texts, as a built launcher does
//   launcher:pc       a launcher built for a PC (x86-64)
//   game:CONSOLE      a game for that console: its ABI and loader
//   static:CONSOLE    a game of its ABI without a loader
//   loader:PATH       an EABI game asking for the loader PATH
//   elf:MACHINE       a program for that ELF machine number (62: x86-64)
//   text:BYTES        the bytes, with \n, \r, \t, \\, \xHH and \NNN escapes
//   folder            an empty folder

#include "card_check.h"

#include "../../src/launch_log.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <string>

namespace
{

void put16(std::string &b, size_t at, unsigned value)
{
    b[at] = static_cast<char>(value & 0xff);
    b[at + 1] = static_cast<char>(value >> 8 & 0xff);
}

void put32(std::string &b, size_t at, unsigned long value)
{
    put16(b, at, value & 0xffff);
    put16(b, at + 2, value >> 16 & 0xffff);
}

// An executable ELF file: header, one PT_INTERP program header (none for
// an empty loader) and a PT_LOAD, the loader's name, then body.
std::string elf(unsigned machine, unsigned long flags, const std::string &loader,
                const std::string &body)
{
    const size_t header = 52, program_header = 32;
    unsigned count = loader.empty() ? 1 : 2;
    size_t interp_at = header + count * program_header;
    std::string b(interp_at, '\0');
    b.replace(0, 4, "\177ELF");
    b[4] = 1;        // 32-bit
    b[5] = 1;        // little-endian
    b[6] = 1;        // version
    put16(b, 16, 2); // ET_EXEC
    put16(b, 18, machine);
    put32(b, 20, 1);
    put32(b, 24, 0x8000 + interp_at);
    put32(b, 28, header);
    put32(b, 36, flags);
    put16(b, 40, header);
    put16(b, 42, program_header);
    put16(b, 44, count);
    put16(b, 46, 40);
    size_t at = header;
    if (!loader.empty()) {
        put32(b, at, 3); // PT_INTERP
        put32(b, at + 4, interp_at);
        put32(b, at + 8, 0x8000 + interp_at);
        put32(b, at + 12, 0x8000 + interp_at);
        put32(b, at + 16, loader.size() + 1);
        put32(b, at + 20, loader.size() + 1);
        put32(b, at + 24, 4);
        put32(b, at + 28, 1);
        at += program_header;
        b += loader;
        b += '\0';
    }
    b += body;
    put32(b, at, 1); // PT_LOAD, of the whole file
    put32(b, at + 8, 0x8000);
    put32(b, at + 12, 0x8000);
    put32(b, at + 16, b.size());
    put32(b, at + 20, b.size());
    put32(b, at + 24, 5);
    put32(b, at + 28, 0x1000);
    return b;
}

const Console &console(const std::string &name)
{
    const Console *found = find_console(name);
    if (!found) {
        fprintf(stderr, "make-card: no console %s\n", name.c_str());
        exit(2);
    }
    return *found;
}

unsigned long abi_flags(const std::string &abi)
{
    // The EABI's version 5, soft-float; the old ABI's none.
    return abi == "eabi" ? 0x05000200UL : 0;
}

std::string unescaped(const std::string &text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char c = text[++i];
        if (c == 'n')
            out += '\n';
        else if (c == 'r')
            out += '\r';
        else if (c == 't')
            out += '\t';
        else if (c == 'x') {
            out += static_cast<char>(strtoul(text.substr(i + 1, 2).c_str(), 0, 16));
            i += 2;
        } else if (c >= '0' && c <= '7') {
            out += static_cast<char>(strtoul(text.substr(i, 3).c_str(), 0, 8));
            i += 2;
        } else
            out += c;
    }
    return out;
}

std::string contents(const std::string &what)
{
    size_t colon = what.find(':');
    std::string kind = what.substr(0, colon);
    std::string arg = colon == std::string::npos ? "" : what.substr(colon + 1);
    // What only the launcher holds, as its code and its conf's name.
    const char *banner[3];
    start_banner_texts("", banner);
    std::string launcher_texts =
        std::string("\0launcher.conf\0", 15) + banner[0] + '\0' + banner[2] + '\0';
    if (kind == "launcher" && arg == "pc")
        return elf(62, 0, "/lib64/ld-linux-x86-64.so.2", launcher_texts);
    if (kind == "launcher") {
        const Console &c = console(arg);
        return elf(40, abi_flags(c.abi), c.loader, launcher_texts);
    }
    if (kind == "game") {
        const Console &c = console(arg);
        return elf(40, abi_flags(c.abi), c.loader, std::string("game code", 9));
    }
    if (kind == "static") {
        const Console &c = console(arg);
        return elf(40, abi_flags(c.abi), "", std::string("game code", 9));
    }
    if (kind == "loader")
        return elf(40, abi_flags("eabi"), arg, std::string("game code", 9));
    if (kind == "elf")
        return elf(static_cast<unsigned>(strtoul(arg.c_str(), 0, 10)), 0,
                   "/lib64/ld-linux-x86-64.so.2", std::string("game code", 9));
    if (kind == "text")
        return unescaped(arg);
    fprintf(stderr, "make-card: no such kind of file: %s\n", what.c_str());
    exit(2);
}

void make_folders(const std::string &path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        if (mkdir(path.substr(0, slash).c_str(), 0777) != 0 && errno != EEXIST) {
            perror(path.substr(0, slash).c_str());
            exit(1);
        }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "Usage: make-card FOLDER PATH=WHAT...\n");
        return 2;
    }
    std::string folder = argv[1];
    mkdir(folder.c_str(), 0777);
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        size_t equals = arg.find('=');
        if (equals == std::string::npos) {
            fprintf(stderr, "make-card: %s is no PATH=WHAT\n", arg.c_str());
            return 2;
        }
        std::string path = folder + "/" + arg.substr(0, equals);
        make_folders(path);
        if (arg.substr(equals + 1) == "folder") {
            mkdir(path.c_str(), 0777);
            continue;
        }
        std::string bytes = contents(arg.substr(equals + 1));
        FILE *file = fopen(path.c_str(), "wb");
        if (!file || fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
            fclose(file) != 0) {
            perror(path.c_str());
            return 1;
        }
    }
    return 0;
}
