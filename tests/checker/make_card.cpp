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
//   library:CONSOLE   a shared library for that console: its ABI, no loader,
//                     libc.so.6 needed as a game's
// A launcher's, game's, static game's or library's CONSOLE may be followed by traits,
// each +NAME or +NAME=VALUE, as a game built so has them:
//   +glibc=V, +weak=V   libc.so.6's version GLIBC_V needed (weak: or not)
//   +symbol=NAME@V      a dynamic symbol NAME that needs libc.so.6's version V
//                       (GLIBC_2.34), needed with it
//   +library=NAME       a library more needed
//   +runpath=PATH       its RUNPATH, PATH
//   +rpath=PATH         its RPATH, PATH
//   +gnu-hash           its symbols without the classic hash table (DT_HASH),
//                       as a linker's default (--hash-style=gnu) makes them
//   +pie                a position-independent program (ET_DYN)
//   +linux=V            its ABI note asking for Linux V ("3.2.0")
//   +kernel-check       the text of a static glibc that checks it (before 2.36)
//   +arch=N             its Tag_CPU_arch (6: ARMv6)
//   +vfp, +hardfloat    Tag_ABI_VFP_args of VFP registers; the EABI's flag of hard float
//   +loader=PATH        its loader's name; +nonul: without its NUL;
//   +interp2=PATH       a second PT_INTERP, naming PATH
//   +phentsize=N, +phoff=N, +nulls=N: its program headers of N bytes
//                       each, at N, with N more of PT_NULL
//   +gap=N              N bytes before its dynamic section, as a big game's code
//   +far=N              N bytes before all its dynamic tables (strings,
//                       versions, entries), as a big Go program has its code
//   +says-strsz=N       its DT_STRSZ saying N, whatever its strings are
//   +code=N             N bytes of code before its texts (+kernel-check's)
//   +rodata=N           its read-only data (.rodata, the texts) of N bytes
//   +says-phoff=N, +says-phnum=N: its header saying so, whatever it holds
//   +size=N             the file cut at N bytes, or made N bytes long
//                       (sparse: zeros after its bytes)
// Each file is written sparse, its runs of zeros holes.
//   elf:MACHINE       a program for that ELF machine number (62: x86-64)
//   text:BYTES        the bytes, with \n, \r, \t, \\, \xHH and \NNN escapes
//   header:PHOFF:PHENTSIZE:PHNUM
//                     an old-ABI ARM program's ELF header alone, its program
//                     headers said to be where and as many as those fields
//   interp-at:OFFSET  an old-ABI ARM program whose PT_INTERP's loader name
//                     is said to lie at OFFSET
//   sparse:SIZE:WHAT  WHAT, then a hole up to SIZE bytes
//   copies:N:WHAT     N files of WHAT, each % in PATH the copy's number
//   dated:SECONDS:WHAT  WHAT, modified SECONDS after 1970 (the others: now)
//   folder            an empty folder
//   link:TARGET       a symbolic link to TARGET
//   fifo              a FIFO
// PATH takes the escapes of text:, and may lead out of FOLDER with "..".

#include "card_check.h"

#include "../../src/launch_log.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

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

// What an ELF file holds, beyond its machine, flags and loader.
struct Traits {
    unsigned type = 2; // ET_EXEC; ET_DYN for a PIE
    bool loader_nul = true;
    std::string second_loader;
    std::vector<std::string> libraries; // DT_NEEDED; libc.so.6 first where a loader is
    std::vector<std::string> versions;  // needed of libc.so.6
    std::vector<std::string> weak_versions;
    std::vector<std::pair<std::string, std::string>> symbols; // name, version
    std::string runpath, rpath;
    bool gnu_hash = false;    // its symbols without the classic hash table
    std::string linux_needed; // its ABI note's, "3.2.0"
    long cpu_arch = -1;       // Tag_CPU_arch, none for -1
    bool vfp_arguments = false;
    unsigned phentsize = 32;
    unsigned long phoff = 52;
    unsigned null_headers = 0;   // PT_NULL program headers more
    unsigned long long size = 0; // the file's size, where it differs from its bytes'
    size_t gap = 0;              // bytes before the dynamic section's entries, as a big game's code
    size_t far = 0;              // bytes before all the dynamic tables
    unsigned long said_strsz = 0; // what its DT_STRSZ says, where it isn't the strings' size
    size_t code = 0;              // bytes of code before the body's texts
    size_t rodata = 0;            // the read-only data's size, where more than the body's
    unsigned long said_phoff = 0; // what its header says of its program headers, where it lies
    unsigned said_phnum = 0;
};

void put_header(std::string &b, size_t at, unsigned long type, unsigned long offset,
                unsigned long size, unsigned long flags)
{
    put32(b, at, type);
    put32(b, at + 4, offset);
    put32(b, at + 8, 0x8000 + offset);
    put32(b, at + 12, 0x8000 + offset);
    put32(b, at + 16, size);
    put32(b, at + 20, size);
    put32(b, at + 24, flags);
    put32(b, at + 28, type == 1 ? 0x1000 : 4);
}

// glibc's hash of a version's name (ELF's).
unsigned long elf_hash(const std::string &name)
{
    unsigned long h = 0;
    for (unsigned char c : name) {
        h = (h << 4) + c;
        unsigned long g = h & 0xf0000000UL;
        if (g)
            h ^= g >> 24;
        h &= ~g;
    }
    return h;
}

void append16(std::string &b, unsigned value)
{
    b += std::string(2, '\0');
    put16(b, b.size() - 2, value);
}

void append32(std::string &b, unsigned long value)
{
    b += std::string(4, '\0');
    put32(b, b.size() - 4, value);
}

void align4(std::string &b)
{
    b.resize((b.size() + 3) & ~size_t(3), '\0');
}

// An executable ELF file, as a linker lays it out: header, program headers
// (PT_INTERP for a loader, PT_NOTE for an ABI note, PT_DYNAMIC for
// libraries, one PT_LOAD of the whole file), the loader's name, the note,
// the dynamic section's strings, versions and entries, then body, the build
// attributes and their section header.
std::string elf(unsigned machine, unsigned long flags, const std::string &loader,
                const std::string &body, const Traits &traits = Traits())
{
    const size_t header = 52;
    std::vector<unsigned long> types;
    if (!loader.empty())
        types.push_back(3);
    if (!traits.second_loader.empty())
        types.push_back(3);
    if (!traits.linux_needed.empty())
        types.push_back(4);
    if (!traits.libraries.empty())
        types.push_back(2);
    types.push_back(1);
    for (unsigned i = 0; i < traits.null_headers; ++i)
        types.push_back(0);
    std::string b(traits.phoff + types.size() * 32, '\0');
    b.replace(0, 4, "\177ELF");
    b[4] = 1; // 32-bit
    b[5] = 1; // little-endian
    b[6] = 1; // version
    put16(b, 16, traits.type);
    put16(b, 18, machine);
    put32(b, 20, 1);
    put32(b, 28, traits.phoff);
    put32(b, 36, flags);
    put16(b, 40, header);
    put16(b, 42, traits.phentsize);
    put16(b, 44, types.size());
    put16(b, 46, 40);
    std::vector<std::pair<unsigned long, unsigned long>> places(types.size());
    size_t interp = 0;
    for (const std::string *name : {&loader, &traits.second_loader}) {
        if (name->empty())
            continue;
        places[interp++] = {b.size(), name->size() + traits.loader_nul};
        b += *name;
        if (traits.loader_nul)
            b += '\0';
    }
    size_t next = interp;
    if (!traits.linux_needed.empty()) {
        // NT_GNU_ABI_TAG: "GNU", Linux (0) and its version.
        align4(b);
        size_t at = b.size();
        append32(b, 4);
        append32(b, 16);
        append32(b, 1);
        b += std::string("GNU\0", 4);
        append32(b, 0);
        std::string version = traits.linux_needed;
        for (int i = 0; i < 3; ++i) {
            append32(b, strtoul(version.c_str(), 0, 10));
            version = version.find('.') == std::string::npos
                          ? "0"
                          : version.substr(version.find('.') + 1);
        }
        places[next++] = {at, b.size() - at};
    }
    if (!traits.libraries.empty()) {
        // The strings, then the versions needed of the first library, then the
        // entries.
        b += std::string(traits.far, '\0');
        std::string table(1, '\0');
        std::vector<unsigned long> names;
        for (const std::string &library : traits.libraries) {
            names.push_back(table.size());
            table += library + '\0';
        }
        std::vector<std::pair<std::string, bool>> versions;
        for (const std::string &version : traits.versions)
            versions.push_back({version, false});
        for (const std::string &version : traits.weak_versions)
            versions.push_back({version, true});
        std::vector<unsigned long> version_names;
        for (const auto &version : versions) {
            version_names.push_back(table.size());
            table += version.first + '\0';
        }
        size_t runpath = table.size();
        if (!traits.runpath.empty())
            table += traits.runpath + '\0';
        size_t rpath = table.size();
        if (!traits.rpath.empty())
            table += traits.rpath + '\0';
        std::vector<unsigned long> symbol_names;
        for (const auto &symbol : traits.symbols) {
            symbol_names.push_back(table.size());
            table += symbol.first + '\0';
        }
        // As a linker lays them out: the classic hash table (one bucket; none
        // for +gnu-hash, as a linker's default makes), the symbols (the first
        // one null), the strings, the symbols' versions (each the index of
        // its version needed), the versions needed.
        size_t hash = 0, symbols = 0, symbol_versions = 0;
        if (!traits.symbols.empty()) {
            size_t count = traits.symbols.size() + 1;
            if (!traits.gnu_hash) {
                hash = b.size();
                append32(b, 1);
                append32(b, count);
                append32(b, count - 1);
                for (size_t i = 0; i < count; ++i)
                    append32(b, i ? i - 1 : 0);
            }
            symbols = b.size();
            b += std::string(16, '\0');
            for (unsigned long name : symbol_names) {
                append32(b, name);
                append32(b, 0);
                append32(b, 0);
                b += std::string("\022\0\0\0", 4); // a function, global; undefined
            }
        }
        size_t strings = b.size();
        b += table;
        align4(b);
        if (symbols) {
            symbol_versions = b.size();
            append16(b, 0);
            for (const auto &symbol : traits.symbols) {
                size_t index = 0;
                while (versions[index].first != symbol.second)
                    ++index;
                append16(b, index + 2);
            }
            align4(b);
        }
        size_t needed = b.size();
        if (!versions.empty()) {
            append16(b, 1);
            append16(b, versions.size());
            append32(b, names[0]);
            append32(b, 16);
            append32(b, 0);
            for (size_t i = 0; i < versions.size(); ++i) {
                append32(b, elf_hash(versions[i].first));
                append16(b, versions[i].second ? 2 : 0);
                append16(b, i + 2);
                append32(b, version_names[i]);
                append32(b, i + 1 < versions.size() ? 16 : 0);
            }
        }
        b += std::string(traits.gap, '\0');
        size_t dynamic = b.size();
        for (unsigned long name : names) {
            append32(b, 1); // DT_NEEDED
            append32(b, name);
        }
        if (!traits.runpath.empty()) {
            append32(b, 29); // DT_RUNPATH
            append32(b, runpath);
        }
        if (!traits.rpath.empty()) {
            append32(b, 15); // DT_RPATH
            append32(b, rpath);
        }
        if (symbols) {
            unsigned long entries[][2] = {{4, 0x8000 + hash},
                                          {6, 0x8000 + symbols},
                                          {11, 16},
                                          {0x6ffffff0, 0x8000 + symbol_versions}};
            for (auto &entry : entries) {
                if (entry[0] == 4 && !hash)
                    continue;
                append32(b, entry[0]);
                append32(b, entry[1]);
            }
        }
        unsigned long entries[][2] = {{5, 0x8000 + strings},
                                      {10, traits.said_strsz ? traits.said_strsz : table.size()},
                                      {0x6ffffffe, 0x8000 + needed},
                                      {0x6fffffff, versions.empty() ? 0UL : 1UL},
                                      {0, 0}};
        for (auto &entry : entries) {
            if (entry[0] == 0x6ffffffe && versions.empty())
                continue;
            append32(b, entry[0]);
            append32(b, entry[1]);
        }
        places[next++] = {dynamic, b.size() - dynamic};
    }
    size_t load = next;
    b += std::string(traits.code, '\0');
    size_t rodata = b.size();
    b += body;
    if (traits.rodata > body.size())
        b += std::string(traits.rodata - body.size(), '\0');
    size_t rodata_size = b.size() - rodata;
    if (traits.cpu_arch >= 0) {
        // The build attributes: "aeabi", Tag_File, Tag_CPU_name, Tag_CPU_arch,
        // Tag_ABI_VFP_args; the sections' names; and the section headers:
        // none, then the attributes', the read-only data's (the body) and
        // the names'.
        std::string tags;
        tags += '\005';
        tags += std::string("ARM CPU\0", 8);
        tags += '\006';
        tags += static_cast<char>(traits.cpu_arch);
        tags += '\034';
        tags += static_cast<char>(traits.vfp_arguments);
        std::string file(1, '\001');
        append32(file, 5 + tags.size());
        file += tags;
        std::string vendor;
        append32(vendor, 4 + 6 + file.size());
        vendor += std::string("aeabi\0", 6) + file;
        size_t attributes = b.size();
        b += 'A' + vendor;
        const std::string names(std::string("\0.ARM.attributes\0.rodata\0.shstrtab\0", 35));
        size_t names_at = b.size();
        b += names;
        align4(b);
        put32(b, 32, b.size());
        put16(b, 46, 40);
        put16(b, 48, 4);
        put16(b, 50, 3);
        b += std::string(40, '\0');
        // Name, type, offset, size of each.
        unsigned long sections[][4] = {{1, 0x70000003, attributes, 1 + vendor.size()},
                                       {17, 1, rodata, rodata_size},
                                       {25, 3, names_at, names.size()}};
        for (auto &fields : sections) {
            std::string section(40, '\0');
            put32(section, 0, fields[0]);
            put32(section, 4, fields[1]); // SHT_ARM_ATTRIBUTES, SHT_PROGBITS, SHT_STRTAB
            put32(section, 16, fields[2]);
            put32(section, 20, fields[3]);
            put32(section, 32, 1);
            b += section;
        }
    } else {
        put16(b, 46, 0);
    }
    places[load] = {0, b.size()};
    put32(b, 24, 0x8000 + header);
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i])
            put_header(b, traits.phoff + i * 32, types[i], places[i].first, places[i].second,
                       types[i] == 1 ? 5 : 4);
    if (traits.said_phoff)
        put32(b, 28, traits.said_phoff);
    if (traits.said_phnum)
        put16(b, 44, traits.said_phnum);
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

// The traits after a kind's argument, "+glibc=2.34+pie", onto traits.
void read_traits(const std::string &list, Traits &traits, unsigned long &flags, std::string &loader,
                 std::string &body)
{
    for (size_t start = 0; start < list.size();) {
        size_t end = list.find('+', start + 1);
        std::string trait =
            list.substr(start + 1, end == std::string::npos ? end : end - start - 1);
        start = end == std::string::npos ? list.size() : end;
        size_t equals = trait.find('=');
        std::string name = trait.substr(0, equals);
        std::string value = equals == std::string::npos ? "" : trait.substr(equals + 1);
        unsigned long long number = strtoull(value.c_str(), 0, 0);
        if (name == "pie")
            traits.type = 3;
        else if (name == "glibc")
            traits.versions.push_back("GLIBC_" + value);
        else if (name == "symbol") {
            std::string version = value.substr(value.find('@') + 1);
            traits.symbols.push_back({value.substr(0, value.find('@')), version});
            if (std::find(traits.versions.begin(), traits.versions.end(), version) ==
                traits.versions.end())
                traits.versions.push_back(version);
        } else if (name == "weak")
            traits.weak_versions.push_back("GLIBC_" + value);
        else if (name == "library")
            traits.libraries.push_back(value);
        else if (name == "gnu-hash")
            traits.gnu_hash = true;
        else if (name == "runpath")
            traits.runpath = value;
        else if (name == "rpath")
            traits.rpath = value;
        else if (name == "linux")
            traits.linux_needed = value;
        else if (name == "kernel-check")
            body += "FATAL: kernel too old"; // a static glibc's before 2.36
        else if (name == "arch")
            traits.cpu_arch = static_cast<long>(number);
        else if (name == "vfp")
            traits.vfp_arguments = true;
        else if (name == "hardfloat")
            flags |= 0x400; // EF_ARM_ABI_FLOAT_HARD
        else if (name == "phentsize")
            traits.phentsize = static_cast<unsigned>(number);
        else if (name == "phoff")
            traits.phoff = static_cast<unsigned long>(number);
        else if (name == "gap")
            traits.gap = static_cast<size_t>(number);
        else if (name == "code")
            traits.code = static_cast<size_t>(number);
        else if (name == "far")
            traits.far = static_cast<size_t>(number);
        else if (name == "says-strsz")
            traits.said_strsz = static_cast<unsigned long>(number);
        else if (name == "rodata")
            traits.rodata = static_cast<size_t>(number);
        else if (name == "says-phoff")
            traits.said_phoff = static_cast<unsigned long>(number);
        else if (name == "says-phnum")
            traits.said_phnum = static_cast<unsigned>(number);
        else if (name == "nulls")
            traits.null_headers = static_cast<unsigned>(number);
        else if (name == "nonul")
            traits.loader_nul = false;
        else if (name == "loader")
            loader = value;
        else if (name == "interp2")
            traits.second_loader = value;
        else if (name == "size")
            traits.size = number;
        else {
            fprintf(stderr, "make-card: no such trait: %s\n", trait.c_str());
            exit(2);
        }
    }
}

// A game or launcher for a console: its ABI and loader, the C library's
// libc.so.6 and the ABI's first version of it, its CPU's architecture in
// its build attributes; then the traits. A library has no loader.
std::string console_program(const Console &c, std::string body, const std::string &list,
                            bool dynamic, Traits &traits, bool with_loader = true)
{
    unsigned long flags = abi_flags(c.abi);
    std::string loader = dynamic && with_loader ? c.loader : "";
    if (dynamic) {
        traits.libraries.push_back("libc.so.6");
        traits.versions.push_back(strcmp(c.abi, "eabi") == 0 ? "GLIBC_2.4" : "GLIBC_2.0");
    }
    traits.cpu_arch = strcmp(c.arch, "v4T") == 0 ? 2 : 4; // Tag_CPU_arch
    read_traits(list, traits, flags, loader, body);
    return elf(40, flags, loader, body, traits);
}

// The bytes of a file of the kind what, and its size in size.
std::string contents(const std::string &what, unsigned long long &size)
{
    size_t colon = what.find(':');
    std::string kind = what.substr(0, colon);
    std::string arg = colon == std::string::npos ? "" : what.substr(colon + 1);
    std::string traits_list;
    if (kind != "text" && kind != "sparse" && arg.find('+') != std::string::npos) {
        traits_list = arg.substr(arg.find('+'));
        arg.erase(arg.find('+'));
    }
    // What only the launcher holds, as its code and its conf's name.
    const char *banner[3];
    start_banner_texts("", banner);
    std::string launcher_texts =
        std::string("\0launcher.conf\0", 15) + banner[0] + '\0' + banner[2] + '\0';
    std::string game_code("game code", 9);
    Traits traits;
    std::string bytes;
    if (kind == "launcher" && arg == "pc")
        bytes = elf(62, 0, "/lib64/ld-linux-x86-64.so.2", launcher_texts);
    else if (kind == "launcher")
        bytes = console_program(console(arg), launcher_texts, traits_list, true, traits);
    else if (kind == "game")
        bytes = console_program(console(arg), game_code, traits_list, true, traits);
    else if (kind == "static")
        bytes = console_program(console(arg), game_code, traits_list, false, traits);
    else if (kind == "library") {
        traits.type = 3; // ET_DYN
        bytes = console_program(console(arg), game_code, traits_list, true, traits, false);
    } else if (kind == "loader")
        bytes = elf(40, abi_flags("eabi"), arg, game_code);
    else if (kind == "elf")
        bytes = elf(static_cast<unsigned>(strtoul(arg.c_str(), 0, 10)), 0,
                    "/lib64/ld-linux-x86-64.so.2", game_code);
    else if (kind == "text")
        bytes = unescaped(arg);
    else if (kind == "header") {
        bytes = elf(40, 0, "", "");
        bytes.resize(52);
        unsigned long phoff = strtoul(arg.c_str(), 0, 10);
        size_t colon = arg.find(':');
        unsigned phentsize = static_cast<unsigned>(strtoul(arg.c_str() + colon + 1, 0, 10));
        unsigned phnum =
            static_cast<unsigned>(strtoul(arg.c_str() + arg.find(':', colon + 1) + 1, 0, 10));
        put32(bytes, 28, phoff);
        put16(bytes, 42, phentsize);
        put16(bytes, 44, phnum);
    } else if (kind == "interp-at") {
        bytes = elf(40, 0, "/lib/ld-linux.so.2", "");
        put32(bytes, 52 + 4, strtoul(arg.c_str(), 0, 10));
    } else if (kind == "sparse") {
        bytes = contents(arg.substr(arg.find(':') + 1), size);
        size = strtoull(arg.c_str(), 0, 10);
        return bytes;
    } else {
        fprintf(stderr, "make-card: no such kind of file: %s\n", what.c_str());
        exit(2);
    }
    size = traits.size ? traits.size : bytes.size();
    if (size < bytes.size())
        bytes.resize(size);
    return bytes;
}

// Writes bytes to file, each block of zeros a hole, and makes it size bytes
// long: a big game's code stays small on the disk.
bool write_sparse(FILE *file, const std::string &bytes, unsigned long long size)
{
    const size_t block = 65536;
    for (size_t at = 0; at < bytes.size(); at += block) {
        size_t count = std::min(block, bytes.size() - at);
        const char *start = bytes.data() + at;
        if (std::all_of(start, start + count, [](char c) { return c == '\0'; })) {
            if (fseeko(file, static_cast<off_t>(count), SEEK_CUR) != 0)
                return false;
        } else if (fwrite(start, 1, count, file) != count) {
            return false;
        }
    }
    return fflush(file) == 0 && ftruncate(fileno(file), static_cast<off_t>(size)) == 0;
}

// The folder of path, open, made part by part where it is missing (so that
// a path longer than a system call takes is made too), and the last part of
// path in name; exits with a message where it can't be made.
int folder_of(const std::string &path, std::string &name)
{
    size_t last = path.rfind('/');
    name = path.substr(last + 1);
    int at = open(path[0] == '/' ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (size_t start = 0, end; at >= 0 && last != std::string::npos && start < last;
         start = end + 1) {
        end = path.find('/', start);
        std::string part = path.substr(start, end - start);
        if (part.empty())
            continue;
        int next = -1;
        if (mkdirat(at, part.c_str(), 0777) == 0 || errno == EEXIST)
            next = openat(at, part.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(at);
        at = next;
    }
    if (at < 0) {
        perror(path.c_str());
        exit(1);
    }
    return at;
}

// Makes the file at path, of what; false with a message when it can't.
bool make(const std::string &path, const std::string &what)
{
    std::string name;
    int folder = folder_of(path, name);
    bool made;
    if (what.compare(0, 6, "dated:") == 0) {
        size_t colon = what.find(':', 6);
        struct timespec times[2] = {};
        times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(strtoll(what.c_str() + 6, 0, 10));
        made = make(path, what.substr(colon + 1));
        if (made && utimensat(folder, name.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
            perror(path.c_str());
            made = false;
        }
        close(folder);
        return made;
    }
    if (what == "folder")
        made = mkdirat(folder, name.c_str(), 0777) == 0;
    else if (what == "fifo")
        made = mkfifoat(folder, name.c_str(), 0666) == 0;
    else if (what.compare(0, 5, "link:") == 0)
        made = symlinkat(what.c_str() + 5, folder, name.c_str()) == 0;
    else {
        unsigned long long size;
        std::string bytes = contents(what, size);
        // A file longer than its bytes is sparse, its end of zeros.
        int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        FILE *file = fd < 0 ? 0 : fdopen(fd, "wb");
        if (!file && fd >= 0)
            close(fd);
        made = file && write_sparse(file, bytes, size) && fclose(file) == 0;
    }
    if (!made)
        perror(path.c_str());
    close(folder);
    return made;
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
        std::string path = folder + "/" + unescaped(arg.substr(0, equals));
        std::string what = arg.substr(equals + 1);
        unsigned long copies = 1;
        if (what.compare(0, 7, "copies:") == 0) {
            copies = strtoul(what.c_str() + 7, 0, 10);
            what = what.substr(what.find(':', 7) + 1);
        }
        for (unsigned long copy = 1; copy <= copies; ++copy) {
            std::string numbered = path;
            for (size_t at = numbered.find('%'); at != std::string::npos;
                 at = numbered.find('%', at))
                numbered.replace(at, 1, std::to_string(copy));
            if (!make(numbered, what))
                return 1;
        }
    }
    return 0;
}
