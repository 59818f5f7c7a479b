#include "program_reader.h"

#include "console.h"
#include "verdict.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <map>

namespace
{

// What the consoles' Linux takes of an ELF file (2.4 and 2.6 alike):
// program headers of 32 bytes, at most 64 KiB of them (Linux 6.1, of the
// card cases' machine, takes 4 KiB alone); a loader's name of 2 to PATH_MAX
// bytes, ending in a NUL; the first PT_INTERP.
const unsigned program_header_size = 32;
const unsigned long program_headers_read = 65536;
const unsigned long loader_name_most = 4096;
// What a script's first line is to Linux 2.4 and 2.6: the first 128 bytes
// of the file, of which the last is made a NUL (BINPRM_BUF_SIZE). Linux 6.1
// reads 256, and refuses an interpreter's name that they cut.
const size_t script_line_read = 128 - 1;
// How much is read of the versions needed, from their start: a few entries.
const unsigned long versions_read = 16 * 1024;
// The most dynamic symbols read (of 16 bytes each, and 2 of their
// versions), within what the check reads; the most names shown of the
// symbols that need each version, and the most bytes of each name.
const unsigned long symbols_read = 65536;
const size_t symbols_shown = 4;
const size_t symbol_name_most = 128;

const unsigned long PT_LOAD = 1, PT_DYNAMIC = 2, PT_INTERP = 3, PT_NOTE = 4;
const unsigned long DT_NEEDED = 1, DT_HASH = 4, DT_STRTAB = 5, DT_SYMTAB = 6, DT_STRSZ = 10,
                    DT_RPATH = 15, DT_RUNPATH = 29, DT_VERSYM = 0x6ffffff0, DT_VERNEED = 0x6ffffffe,
                    DT_VERNEEDNUM = 0x6fffffff;
const unsigned long SHT_ARM_ATTRIBUTES = 0x70000003;
const unsigned VER_FLG_WEAK = 2;
const unsigned long EF_ARM_ABI_FLOAT_HARD = 0x400;

// The ELF machines a game is most often built for by mistake.
const char *machine_name(unsigned machine)
{
    switch (machine) {
    case 3:
        return "x86, a PC's 32-bit programs";
    case 62:
        return "x86-64, a PC's";
    case 183:
        return "64-bit ARM (AArch64)";
    case 8:
        return "MIPS";
    case 20:
        return "PowerPC";
    case 40:
        return "ARM";
    default:
        return "a processor other than ARM";
    }
}

// Tag_CPU_arch's values, as the row's arch column names them.
const char *const cpu_arches[] = {
    "Pre-v4", "v4", "v4T",  "v5T",   "v5TE",  "v5TEJ", "v6",   "v6KZ",          "v6T2",
    "v6K",    "v7", "v6-M", "v6S-M", "v7E-M", "v8-A",  "v8-R", "v8-M.baseline", "v8-M.mainline"};

unsigned get16(const std::string &b, size_t at)
{
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

unsigned long get32(const std::string &b, size_t at)
{
    return get16(b, at) | static_cast<unsigned long>(get16(b, at + 2)) << 16;
}

// Where the bytes [offset, offset + count) of a file are: held, or to be
// read, or past the file's end, or past what the check reads.
enum Reach { HELD, TO_READ, PAST_END, PAST_LIMIT };

// The reads of a program: each range from b where it holds it, else asked
// for in wanted; of those past its first bytes (program_head), each at most
// table_read_limit and all, with its first bytes, at most
// program_read_limit, in the order asked.
struct Reader {
    const FileBytes &b;
    unsigned long long size;
    unsigned long long total;
    std::vector<Range> wanted;
    Reader(const FileBytes &b, unsigned long long size)
        : b(b), size(size), total(std::min(size, program_head))
    {
    }
    Reach get(unsigned long long offset, unsigned long long count, std::string &out)
    {
        out.clear();
        if (offset > size || count > size - offset)
            return PAST_END;
        if (count == 0)
            return HELD;
        bool head = offset + count <= program_head;
        if (!head && (count > table_read_limit || total + count > program_read_limit))
            return PAST_LIMIT;
        if (!head)
            total += count;
        Range range = {offset, count};
        if (b.holds(range, out))
            return HELD;
        // Within its first bytes: those, as far as the range's end.
        if (head)
            range = Range{0, std::min(size, program_head)};
        wanted.push_back(range);
        return TO_READ;
    }
};

// How much the check reads of a program, for a reason: "512 KiB".
std::string kib(unsigned long long bytes)
{
    return number(bytes / 1024) + " KiB";
}

// A version as numbers, "2.3.6" as {2, 3, 6}; empty for one that isn't.
std::vector<unsigned long> version_numbers(const std::string &text)
{
    std::vector<unsigned long> numbers;
    const char *at = text.c_str();
    while (*at >= '0' && *at <= '9') {
        char *end;
        numbers.push_back(strtoul(at, &end, 10));
        at = *end == '.' ? end + 1 : end;
        if (*end != '.')
            break;
    }
    if (*at)
        numbers.clear();
    return numbers;
}

// The text of b from at up to a NUL (or the end of b or of limit bytes).
std::string text_at(const std::string &b, size_t at, size_t limit)
{
    if (at >= b.size())
        return "";
    size_t end = std::min(b.size(), at + limit);
    size_t nul = b.find('\0', at);
    return b.substr(at, (nul == std::string::npos || nul > end ? end : nul) - at);
}

Elf damaged(Elf elf, const std::string &damage)
{
    elf.damage = damage;
    return elf;
}

// What the check reads of a program's tables, for a verdict's why.
std::string read_bounds()
{
    return kib(table_read_limit) + " of a table, " + kib(program_read_limit) +
           " of a program in all";
}

// elf, its headers lying where get() didn't find them held: past its end,
// or past what the check reads.
Elf out_of_reach(Elf elf, Reach where, const std::string &what, bool plural)
{
    if (where == PAST_END)
        return damaged(elf, "a damaged program, cut short: " + what + (plural ? " lie" : " lies") +
                                " past its end");
    elf = damaged(elf, "a program this check can't judge: " + what + (plural ? " take" : " takes") +
                           " more than it reads (" + read_bounds() + ")");
    elf.unjudged = true;
    return elf;
}

// The program headers of elf, from its ELF header h.
Elf read_segments(Elf elf, const std::string &h, Reader &r)
{
    const std::string &b = h;
    unsigned long phoff = get32(b, 28);
    unsigned phentsize = get16(b, 42);
    unsigned phnum = get16(b, 44);
    if (phentsize != program_header_size)
        return damaged(elf, "a damaged program: its program headers are of " + number(phentsize) +
                                " bytes each, and Linux takes them of 32 alone");
    if (phnum == 0 || phnum * program_header_size > program_headers_read)
        return damaged(elf, "a damaged program: it has " + number(phnum) +
                                " program headers, and Linux reads 1 to " +
                                number(program_headers_read / program_header_size));
    std::string t;
    Reach where = r.get(phoff, phnum * program_header_size, t);
    if (where == TO_READ) {
        elf.complete = false;
        return elf;
    }
    if (where != HELD)
        return out_of_reach(elf, where, "its program headers", true);
    for (unsigned i = 0; i < phnum; ++i) {
        size_t at = i * program_header_size;
        Segment segment = {get32(t, at), get32(t, at + 4), get32(t, at + 8), get32(t, at + 16)};
        elf.segments.push_back(segment);
    }
    return elf;
}

// Its loader's name, as Linux takes it: the first PT_INTERP's.
Elf read_loader(Elf elf, Reader &r)
{
    for (size_t i = 0; i < elf.segments.size(); ++i) {
        const Segment &interp = elf.segments[i];
        if (interp.type != PT_INTERP)
            continue;
        if (interp.file_size < 2 || interp.file_size > loader_name_most)
            return damaged(elf, "a damaged program: its loader's name (PT_INTERP) is of " +
                                    number(interp.file_size) + " bytes, and Linux takes 2 to 4096");
        std::string name;
        Reach where = r.get(interp.offset, interp.file_size, name);
        if (where == TO_READ) {
            elf.complete = false;
            return elf;
        }
        if (where != HELD)
            return out_of_reach(elf, where, "its loader's name", false);
        if (name[name.size() - 1] != '\0')
            return damaged(elf, "a damaged program: its loader's name (PT_INTERP) doesn't end "
                                "in a NUL, and Linux refuses it so");
        elf.has_loader = true;
        elf.loader = name.substr(0, name.find('\0'));
        return elf;
    }
    return elf;
}

const Console *console_of_loader(const std::string &loader)
{
    for (const Console &console : consoles)
        if (loader == console.loader)
            return &console;
    return 0;
}

// Whether the console has a folder of this path ("" for "/"): one that
// holds an interpreter that every firmware has.
bool console_folder(const std::string &path)
{
    for (const char *interpreter : interpreters)
        if (strncmp(interpreter, path.c_str(), path.size()) == 0 && interpreter[path.size()] == '/')
            return true;
    return false;
}

// Whether path leads to an interpreter that every firmware has, as Linux
// resolves it: from "/", a slash or more between names, "." where it is,
// ".." back from a folder that is there. Past what the console is known to
// hold ("..", a relative path), it doesn't.
bool is_interpreter(const std::string &path)
{
    if (path.empty() || path[0] != '/')
        return false;
    std::string at;
    bool folder = false; // it ends as a folder's path does
    for (size_t start = 1, end = 0; end != std::string::npos; start = end + 1) {
        end = path.find('/', start);
        std::string part = path.substr(start, end == std::string::npos ? end : end - start);
        folder = part.empty() || part == "." || part == "..";
        if (part == ".." && !console_folder(at))
            return false;
        if (part == "..")
            at = at.substr(0, at.rfind('/'));
        else if (!folder)
            at += "/" + part;
    }
    for (const char *interpreter : interpreters)
        if (!folder && at == interpreter)
            return true;
    return false;
}

std::string interpreter_list()
{
    std::string list;
    for (const char *interpreter : interpreters)
        list += std::string(list.empty() ? "" : ", ") + interpreter;
    return list;
}

// The outcome that the rule of ID rule decides.
ProgramOutcome outcome(const char *rule, ProgramOutcome::Result result, const std::string &change,
                       const std::string &why)
{
    ProgramOutcome out;
    out.rule = rule;
    out.result = result;
    out.change = change;
    out.why = why;
    return out;
}

// The change of a file that isn't the console's game, with more before its
// end.
std::string replace_it(const Console &console, const std::string &more = "")
{
    return std::string("put the game for the ") + console.full_name + " there, under that name" +
           more + ".";
}

ProgramOutcome not_a_program(const Console &console, const std::string &kind,
                             const char *rule = "game.not-a-program")
{
    return outcome(rule, ProgramOutcome::FAILS, replace_it(console),
                   "not a program for this console: " + kind + ".");
}

const char *const unix_line_ends =
    "save it with Unix line ends (LF), as any programmer's editor can.";

// A script, as Linux 2.4 and 2.6 read its first line: up to a line end or a
// NUL within its first 127 bytes, without the blanks at its end; the
// interpreter's path runs from after "#!" and blanks to a blank, and what
// follows the blanks after it is one argument.
ProgramOutcome read_script(const std::string &b)
{
    std::string line = b.substr(2, std::min(b.size(), script_line_read) - 2);
    line = line.substr(0, line.find_first_of(std::string("\n\0", 2)));
    line = line.substr(0, line.find_last_not_of(" \t") + 1);
    size_t start = line.find_first_not_of(" \t");
    std::string interpreter, argument;
    if (start != std::string::npos) {
        size_t blank = line.find_first_of(" \t", start);
        interpreter = line.substr(start, blank == std::string::npos ? blank : blank - start);
        size_t argument_at =
            blank == std::string::npos ? std::string::npos : line.find_first_not_of(" \t", blank);
        if (argument_at != std::string::npos)
            argument = line.substr(argument_at);
    }
    if (!interpreter.empty() && interpreter[interpreter.size() - 1] == '\r')
        return outcome("script.crlf-interpreter", ProgramOutcome::FAILS, unix_line_ends,
                       "a script with Windows line ends (CR LF): its first line names the "
                       "interpreter \"" +
                           interpreter.substr(0, interpreter.size() - 1) +
                           "\" with a CR after it, which isn't there.");
    if (!is_interpreter(interpreter))
        return outcome("script.no-interpreter", ProgramOutcome::FAILS,
                       "make it a script for " + interpreter_list() +
                           ", or start its interpreter from the card.",
                       "a script whose interpreter the firmware lacks: its first line names " +
                           (interpreter.empty() ? "none" : interpreter) + "; a console has " +
                           interpreter_list() + ".");
    if (argument.find('\r') != std::string::npos)
        return outcome("script.crlf-argument", ProgramOutcome::STOPS_AT_ONCE, unix_line_ends,
                       "a script with Windows line ends (CR LF): its first line gives " +
                           interpreter + " the argument \"" +
                           argument.substr(0, argument.find('\r')) + "\" with a CR in it, which " +
                           interpreter +
                           " takes for a file's name or an option it lacks, and stops.");
    return outcome("launch.starts", ProgramOutcome::STARTS, "", "");
}

// What a file that isn't ELF nor a script is.
std::string other_kind(const std::string &b)
{
    if (b.compare(0, 2, "MZ") == 0)
        return "a Windows program";
    if (b.compare(0, 4, "PK\003\004") == 0)
        return "a zip: unpack it";
    if (b.substr(0, 128).find('\0') == std::string::npos)
        return "a text";
    return "a file of another kind";
}

// Its file's offset of a memory address, through its PT_LOAD segments; false
// for an address no segment's file bytes hold.
bool file_offset(const Elf &elf, unsigned long address, unsigned long long &offset)
{
    for (const Segment &load : elf.segments)
        if (load.type == PT_LOAD && address >= load.address &&
            address - load.address < load.file_size) {
            offset = load.offset + (address - load.address);
            return true;
        }
    return false;
}

const Segment *first_segment(const Elf &elf, unsigned long type)
{
    for (const Segment &segment : elf.segments)
        if (segment.type == type)
            return &segment;
    return 0;
}

// The libraries of the console's glibc, which every firmware has.
bool is_glibcs(const std::string &library)
{
    for (const char *name : glibc_libraries)
        if (library == name)
            return true;
    return console_of_loader("/lib/" + library) != 0;
}

// What the console's start of a program of elf, which Linux would start,
// comes to: what the dynamic section, the ABI note and the build attributes
// say, each read where the headers say it lies.
struct Tables {
    LibraryNeeds needs;                // its libraries beyond glibc's, its RPATH and RUNPATH
    std::vector<std::string> versions; // GLIBC_x.y needed, not weak
    // The dynamic symbols that need each version: the first symbols_shown
    // names, and how many in all; symbols_read, whether they were read.
    struct Symbols {
        std::vector<std::string> names;
        unsigned long count = 0;
        unsigned long fortify = 0; // of them, _FORTIFY_SOURCE's (__printf_chk)
    };
    std::map<std::string, Symbols> symbols;
    bool symbols_read;
    bool has_abi_note;
    std::vector<unsigned long> linux_needed;
    long cpu_arch; // Tag_CPU_arch, or -1
    bool vfp_arguments;
    // The tables that take more than the check reads, "its dynamic section
    // (PT_DYNAMIC)", or "".
    std::string unread;
    std::string sections;  // its section headers, where they were read
    bool checks_linux;     // its C library's start compares Linux's version with its own
    bool linux_check_read; // all that may hold glibc's text of that check was read
};

// Notes what get() didn't find held, past what the check reads: a table
// that the verdict can't do without.
void note_unread(Tables &tables, Reach where, const std::string &table)
{
    if (where == PAST_LIMIT && tables.unread.empty())
        tables.unread = table;
}

// A symbol of _FORTIFY_SOURCE's, __printf_chk.
bool fortify_symbol(const std::string &name)
{
    return name.size() > 6 && name.compare(0, 2, "__") == 0 &&
           name.compare(name.size() - 4, 4, "_chk") == 0;
}

// The dynamic section's string table and versions needed.
void read_dynamic(const Elf &elf, Reader &r, Tables &tables)
{
    const Segment *dynamic = first_segment(elf, PT_DYNAMIC);
    if (!dynamic)
        return;
    std::string d;
    Reach where = r.get(dynamic->offset, dynamic->file_size, d);
    note_unread(tables, where, "its dynamic section (PT_DYNAMIC)");
    if (where != HELD)
        return;
    unsigned long strtab = 0, strsz = 0, verneed = 0, verneednum = 0, symtab = 0, versym = 0,
                  hash = 0;
    std::vector<unsigned long> needed;
    // Its RPATH and RUNPATH: the last of each, as the loader keeps them.
    unsigned long rpath = 0, runpath = 0;
    bool has_rpath = false, has_runpath = false;
    for (size_t at = 0; at + 8 <= d.size(); at += 8) {
        unsigned long tag = get32(d, at), value = get32(d, at + 4);
        if (tag == 0)
            break;
        if (tag == DT_NEEDED)
            needed.push_back(value);
        else if (tag == DT_STRTAB)
            strtab = value;
        else if (tag == DT_STRSZ)
            strsz = value;
        else if (tag == DT_VERNEED)
            verneed = value;
        else if (tag == DT_VERNEEDNUM)
            verneednum = value;
        else if (tag == DT_SYMTAB)
            symtab = value;
        else if (tag == DT_VERSYM)
            versym = value;
        else if (tag == DT_HASH)
            hash = value;
        else if (tag == DT_RPATH)
            has_rpath = true, rpath = value;
        else if (tag == DT_RUNPATH)
            has_runpath = true, runpath = value;
    }
    unsigned long long strings = 0, versions = 0;
    if (!file_offset(elf, strtab, strings))
        return;
    std::string b; // the strings
    where = r.get(strings, strsz, b);
    note_unread(tables, where, "its dynamic string table (DT_STRTAB, DT_STRSZ)");
    if (where == PAST_END || where == PAST_LIMIT)
        return;
    std::string v; // the versions needed, from their start: a few entries
    bool have_versions = verneed && file_offset(elf, verneed, versions) && versions < r.size;
    if (have_versions) {
        Reach versions_where =
            r.get(versions, std::min<unsigned long long>(versions_read, r.size - versions), v);
        note_unread(tables, versions_where, "its versions needed (DT_VERNEED)");
        have_versions = versions_where != PAST_LIMIT;
    }
    // The dynamic symbols and their versions: as many as the classic hash
    // table's chain has, or else as lie between the symbols and the strings,
    // as a linker lays them out; where they fit in what the check reads.
    unsigned long long symbols = 0, symbol_versions = 0, hash_at = 0;
    unsigned long symbol_count = 0;
    std::string h, sy, sv;
    if (hash && file_offset(elf, hash, hash_at) && r.get(hash_at, 8, h) == HELD)
        symbol_count = get32(h, 4);
    else if (!hash && symtab < strtab)
        symbol_count = (strtab - symtab) / 16;
    symbol_count = std::min(symbol_count, symbols_read);
    bool have_symbols = symtab && versym && symbol_count && file_offset(elf, symtab, symbols) &&
                        file_offset(elf, versym, symbol_versions) &&
                        r.get(symbols, symbol_count * 16ULL, sy) == HELD &&
                        r.get(symbol_versions, symbol_count * 2ULL, sv) == HELD;
    if (!r.wanted.empty())
        return;
    LibraryNeeds &needs = tables.needs;
    for (unsigned long name : needed) {
        std::string library = name < strsz ? text_at(b, name, strsz - name) : "";
        if (name < strsz && !is_glibcs(library))
            needs.libraries.push_back(library);
    }
    needs.has_rpath = has_rpath && rpath < strsz;
    needs.has_runpath = has_runpath && runpath < strsz;
    if (needs.has_rpath)
        needs.rpath = text_at(b, rpath, strsz - rpath);
    if (needs.has_runpath)
        needs.runpath = text_at(b, runpath, strsz - runpath);
    std::map<unsigned, std::string> version_of; // by its index, vna_other
    // The versions needed: a chain of Verneed, each with a chain of Vernaux.
    unsigned long long at = 0;
    for (unsigned long i = 0; have_versions && i < verneednum && i < 256; ++i) {
        if (at + 16 > v.size())
            break;
        unsigned count = get16(v, at + 2);
        unsigned long long aux = at + get32(v, at + 8);
        for (unsigned j = 0; j < count && j < 256 && aux + 16 <= v.size(); ++j) {
            unsigned flags = get16(v, aux + 4);
            unsigned long name = get32(v, aux + 8);
            if (!(flags & VER_FLG_WEAK) && name < strsz) {
                tables.versions.push_back(text_at(b, name, strsz - name));
                version_of[get16(v, aux + 6) & 0x7fff] = tables.versions.back();
            }
            unsigned long next = get32(v, aux + 12);
            if (!next)
                break;
            aux += next;
        }
        unsigned long next = get32(v, at + 12);
        if (!next)
            break;
        at += next;
    }
    tables.symbols_read = have_symbols;
    for (unsigned long i = 1; have_symbols && i < symbol_count; ++i) {
        std::map<unsigned, std::string>::const_iterator version =
            version_of.find(get16(sv, 2 * i) & 0x7fff);
        unsigned long name = get32(sy, 16 * i);
        if (version == version_of.end() || name >= strsz)
            continue;
        Tables::Symbols &of = tables.symbols[version->second];
        std::string text = text_at(b, name, std::min<size_t>(strsz - name, symbol_name_most));
        of.fortify += fortify_symbol(text);
        if (++of.count <= symbols_shown)
            of.names.push_back(text);
    }
}

// The Linux that a static program's glibc asks for, in its ABI note.
void read_abi_note(const Elf &elf, Reader &r, Tables &tables)
{
    for (const Segment &note : elf.segments) {
        if (note.type != PT_NOTE)
            continue;
        std::string b;
        Reach where = r.get(note.offset, note.file_size, b);
        note_unread(tables, where, "its notes (PT_NOTE)");
        if (where != HELD)
            continue;
        for (unsigned long at = 0; at + 12 <= b.size();) {
            unsigned long name_size = get32(b, at), desc_size = get32(b, at + 4),
                          type = get32(b, at + 8);
            unsigned long name_at = at + 12, desc_at = name_at + ((name_size + 3) & ~3UL);
            unsigned long end = desc_at + ((desc_size + 3) & ~3UL);
            if (name_size > b.size() || desc_size > b.size() || end > b.size())
                break;
            // NT_GNU_ABI_TAG: "GNU", then the OS (0, Linux) and its version.
            if (type == 1 && name_size == 4 &&
                b.compare(name_at, 4, std::string("GNU\0", 4)) == 0 && desc_size >= 16 &&
                get32(b, desc_at) == 0) {
                tables.has_abi_note = true;
                tables.linux_needed.clear();
                for (int i = 1; i <= 3; ++i)
                    tables.linux_needed.push_back(get32(b, desc_at + 4 * i));
            }
            at = end;
        }
    }
}

unsigned long long uleb(const std::string &b, size_t &at, size_t end)
{
    unsigned long long value = 0;
    for (int shift = 0; at < end && shift < 64; shift += 7) {
        unsigned char byte = b[at++];
        value |= static_cast<unsigned long long>(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            break;
    }
    return value;
}

// Tag_CPU_arch and Tag_ABI_VFP_args of the "aeabi" attributes of the file,
// found by its section headers (kept in tables.sections).
void read_attributes(const Elf &elf, Reader &r, Tables &tables)
{
    if (elf.section_header_size != 40 || elf.section_count == 0)
        return;
    Reach where = r.get(elf.section_headers,
                        static_cast<unsigned long long>(elf.section_count) * 40, tables.sections);
    note_unread(tables, where, "its section headers");
    if (where != HELD)
        return;
    for (unsigned i = 0; i < elf.section_count; ++i) {
        size_t header = i * 40;
        const std::string &s = tables.sections;
        unsigned long offset = get32(s, header + 16), length = get32(s, header + 20);
        if (get32(s, header + 4) != SHT_ARM_ATTRIBUTES)
            continue;
        std::string b;
        where = r.get(offset, length, b);
        note_unread(tables, where, "its build attributes (.ARM.attributes)");
        if (where != HELD || length < 1 || b[0] != 'A')
            continue;
        size_t end = length;
        for (size_t vendor = 1; vendor + 4 <= end;) {
            unsigned long vendor_length = get32(b, vendor);
            if (vendor_length < 4 || vendor_length > end - vendor)
                break;
            size_t vendor_end = vendor + vendor_length;
            std::string name = text_at(b, vendor + 4, vendor_end - vendor - 4);
            size_t sub = vendor + 4 + name.size() + 1;
            while (name == "aeabi" && sub + 5 <= vendor_end) {
                unsigned kind = static_cast<unsigned char>(b[sub]);
                unsigned long sub_length = get32(b, sub + 1);
                if (sub_length < 5 || sub_length > vendor_end - sub)
                    break;
                size_t sub_end = sub + sub_length;
                for (size_t at = sub + 5; kind == 1 && at < sub_end;) { // Tag_File
                    unsigned long long tag = uleb(b, at, sub_end);
                    // Texts: Tag_CPU_raw_name, Tag_CPU_name, Tag_conformance,
                    // and the odd tags from 32 on; Tag_compatibility holds
                    // a number and a text.
                    if (tag == 32)
                        uleb(b, at, sub_end);
                    if (tag == 4 || tag == 5 || (tag >= 32 && (tag % 2 == 1 || tag == 32))) {
                        at += text_at(b, at, sub_end - at).size() + 1;
                        continue;
                    }
                    unsigned long long value = uleb(b, at, sub_end);
                    if (tag == 6)
                        tables.cpu_arch = static_cast<long>(value);
                    else if (tag == 28)
                        tables.vfp_arguments = value == 1;
                }
                sub = sub_end;
            }
            vendor = vendor_end;
        }
    }
}

// Whether a static program's C library checks Linux's version as it
// starts: glibc's text of that check, which lies in its read-only data
// (.rodata), found by its section headers and their names; read as far as
// the check reads, or, without them, among its first bytes.
void read_linux_check(const Elf &elf, Reader &r, Tables &tables)
{
    const std::string &s = tables.sections;
    std::string names, data;
    Reach where = PAST_END;
    if (elf.section_names < s.size() / 40)
        where = r.get(get32(s, elf.section_names * 40 + 16), get32(s, elf.section_names * 40 + 20),
                      names);
    for (size_t header = 0; where == HELD && header + 40 <= s.size(); header += 40) {
        unsigned long name = get32(s, header), offset = get32(s, header + 16),
                      length = get32(s, header + 20);
        if (name >= names.size() || text_at(names, name, 16) != ".rodata")
            continue;
        // Past what the check reads: as much as it reads.
        unsigned long long most = std::min(table_read_limit, program_read_limit - r.total);
        unsigned long long count = std::min<unsigned long long>(length, most);
        if (r.get(offset, count, data) == HELD) {
            tables.checks_linux = data.find(kernel_too_old) != std::string::npos;
            tables.linux_check_read = count == length;
        }
        return;
    }
    if (where == TO_READ)
        return;
    tables.checks_linux = r.b.head.find(kernel_too_old) != std::string::npos;
    tables.linux_check_read = r.b.head.size() >= r.size;
}

long arch_index(const std::string &arch)
{
    for (size_t i = 0; i < sizeof cpu_arches / sizeof cpu_arches[0]; ++i)
        if (arch == cpu_arches[i])
            return static_cast<long>(i);
    return -1;
}

std::string arch_name(long index)
{
    if (index >= 0 && static_cast<size_t>(index) < sizeof cpu_arches / sizeof cpu_arches[0])
        return std::string("ARM") + cpu_arches[index];
    return "an ARM architecture of number " + number(index);
}

// Whether the version "GLIBC_x.y.z" is newer than the glibc x.y.z given.
bool newer_glibc(const std::string &version, const std::string &glibc)
{
    if (version.compare(0, 6, "GLIBC_") != 0)
        return false;
    std::vector<unsigned long> needed = version_numbers(version.substr(6));
    return !needed.empty() && needed > version_numbers(glibc);
}

std::string joined_version(const std::vector<unsigned long> &numbers)
{
    std::string text;
    for (unsigned long n : numbers)
        text += (text.empty() ? "" : ".") + number(n);
    return text;
}

// Whether a static program's C library asks for a newer Linux than the
// console's.
bool needs_newer_linux(const Elf &elf, const Tables &tables, const Console &console)
{
    return !elf.has_loader && tables.has_abi_note &&
           tables.linux_needed > version_numbers(console.kernel);
}

// The C library to build a game for console against: the firmware's own,
// as the tests' games are built, not a cross compiler's newer one.
std::string against_its_glibc(const Console &console)
{
    return std::string("against the console's own glibc ") + console.glibc +
           " as the sysroot (--sysroot), never Debian's armel glibc, whose start files alone "
           "need GLIBC_2.34";
}

// The build that makes a game for console of one that is what (a
// program for x86-64, hard-float ARMv7 EABI code): gcc's flags of the
// console's code, as the launcher's build has them, and its own glibc.
std::string rebuild(const Console &console, const std::string &what,
                    const std::string &thing = "the game")
{
    return "rebuild " + thing + " (now " + what + ") for the " + std::string(console.full_name) +
           ": gcc " + console.flags + ", " + against_its_glibc(console);
}

std::string use_its_version(const Console &console)
{
    return std::string("; or use the game's version for the ") + console.full_name + ".";
}

bool hard_float(const Elf &elf, const Tables &tables)
{
    return tables.vfp_arguments || (elf.abi == "eabi" && (elf.flags & EF_ARM_ABI_FLOAT_HARD));
}

// What an ARM program's code is, "hard-float ARMv7 EABI code".
std::string code_of(const Elf &elf, const Tables &tables)
{
    std::string words = hard_float(elf, tables) ? "hard-float " : "";
    if (tables.cpu_arch >= 0 &&
        static_cast<size_t>(tables.cpu_arch) < sizeof cpu_arches / sizeof cpu_arches[0])
        words += arch_name(tables.cpu_arch) + " ";
    const Console *its = console_of_abi(elf.abi);
    return words + (its ? its->abi_name : elf.abi.c_str()) + " code";
}

// The versions newer than the console's glibc that a program or library
// needs, the newest first, each once; with the symbols that need them, in
// needs ("GLIBC_2.34 (__libc_start_main@GLIBC_2.34)"), and whether every
// symbol that needs them is _FORTIFY_SOURCE's.
std::vector<std::string> newer_versions(const Tables &tables, const Console &console,
                                        std::string &needs, bool &fortify_alone)
{
    std::vector<std::string> newer;
    for (const std::string &version : tables.versions)
        if (newer_glibc(version, console.glibc) &&
            std::find(newer.begin(), newer.end(), version) == newer.end())
            newer.push_back(version);
    std::sort(newer.begin(), newer.end(), [](const std::string &a, const std::string &b) {
        return version_numbers(a.substr(6)) > version_numbers(b.substr(6));
    });
    needs.clear();
    fortify_alone = tables.symbols_read;
    for (const std::string &version : newer) {
        Tables::Symbols none;
        std::map<std::string, Tables::Symbols>::const_iterator found = tables.symbols.find(version);
        const Tables::Symbols &of = found == tables.symbols.end() ? none : found->second;
        std::string names;
        for (const std::string &name : of.names)
            names += (names.empty() ? "" : ", ") + name + "@" + version;
        if (of.count > of.names.size())
            names += " and " + number(of.count - of.names.size()) + " more";
        fortify_alone = fortify_alone && of.count > 0 && of.fortify == of.count;
        needs += (needs.empty() ? "" : ", ") + version + (names.empty() ? "" : " (" + names + ")");
    }
    return newer;
}

// Tables of which nothing is read yet.
Tables unread_tables()
{
    Tables tables;
    tables.has_abi_note = false;
    tables.cpu_arch = -1;
    tables.vfp_arguments = false;
    tables.symbols_read = false;
    tables.checks_linux = tables.linux_check_read = false;
    return tables;
}

// What stops a program that Linux starts, once started.
ProgramOutcome judge_tables(const Elf &elf, const Tables &tables, const Console &console)
{
    std::vector<Note> notes;
    ProgramOutcome out = outcome("launch.starts", ProgramOutcome::STARTS, "", "");
    std::string full = console.full_name;
    std::string needs;
    bool fortify_alone;
    std::vector<std::string> newer = newer_versions(tables, console, needs, fortify_alone);
    if (!newer.empty()) {
        std::string change;
        if (fortify_alone) {
            change = "build the game with -D_FORTIFY_SOURCE=0 (or -U_FORTIFY_SOURCE): each "
                     "symbol that needs a newer glibc is one of _FORTIFY_SOURCE's (__*_chk), "
                     "which come from it, not from the age of the glibc the game was built "
                     "against.";
        } else {
            change = "build the game " + against_its_glibc(console) + use_its_version(console);
        }
        out = outcome(fortify_alone ? "game.fortify-newer" : "game.glibc-newer",
                      ProgramOutcome::STOPS_AT_ONCE, change,
                      "a game built for a newer C library: it needs " + needs + ", and the " +
                          full + "'s glibc is " + console.glibc +
                          ": the console's loader stops it at once (\"version `" + newer[0] +
                          "' not found\").");
    } else if (needs_newer_linux(elf, tables, console) && tables.checks_linux) {
        out = outcome("game.linux-newer", ProgramOutcome::STOPS_AT_ONCE,
                      std::string("build the game with glibc ") + console.glibc +
                          " (the console's), or link it against the console's own libraries.",
                      "a static game built for a newer Linux: its C library asks for Linux " +
                          joined_version(tables.linux_needed) + " (its ABI note), and the " + full +
                          " has " + console.kernel + ": it stops at once (\"" + kernel_too_old +
                          "\").");
    } else if (tables.cpu_arch > arch_index(console.arch)) {
        out = outcome("game.cpu-newer", ProgramOutcome::STOPS_AT_ONCE,
                      rebuild(console, code_of(elf, tables)) + use_its_version(console),
                      "a game for a newer CPU: its code is for " + arch_name(tables.cpu_arch) +
                          " (Tag_CPU_arch), and the " + full + "'s " + console.cpu + " runs ARM" +
                          console.arch + ": it stops at the first instruction the CPU lacks.");
    } else if (hard_float(elf, tables)) {
        out = outcome("game.hard-float", ProgramOutcome::STOPS_AT_ONCE,
                      rebuild(console, code_of(elf, tables)) + use_its_version(console),
                      "a game built for hard float: it passes numbers in the registers of an "
                      "FPU, and the " +
                          full + " has none: it stops at its first such instruction.");
    }
    if (out.result == ProgramOutcome::STARTS && !tables.unread.empty())
        out = outcome("game.tables-unread", ProgramOutcome::UNJUDGED,
                      "none, if the game runs on the console; where it stops at once, readelf "
                      "-d -V -A of it on a PC names the libraries, the versions of glibc and "
                      "the CPU that it needs.",
                      "a program this check can't judge: " + tables.unread +
                          " takes more than it reads (" + read_bounds() +
                          "), and the libraries, versions of glibc or CPU that the game needs "
                          "are there.");
    // Of note.linux-newer, or of game.linux-check-unread where its
    // read-only data isn't all read.
    if (out.result == ProgramOutcome::STARTS && needs_newer_linux(elf, tables, console))
        notes.push_back(Note{
            "its C library was built for Linux " + joined_version(tables.linux_needed) +
                " (its ABI note), and the " + full + " has " + console.kernel +
                (tables.linux_check_read
                     ? ": it doesn't check that as it starts (glibc 2.36 and newer don't), but may "
                       "stop where it asks Linux for what the console's lacks."
                     : ": if its C library checks that as it starts (glibc before 2.36 does), it "
                       "stops at once (\"" +
                           std::string(kernel_too_old) + "\"); this check reads " +
                           kib(table_read_limit) +
                           " of its read-only data (.rodata, where that check's text lies) at "
                           "most, and can't tell."),
            tables.linux_check_read ? "note.linux-newer" : "game.linux-check-unread"});
    out.notes = notes;
    out.needs = tables.needs;
    return out;
}

} // namespace

const char kernel_too_old[] = "FATAL: kernel too old";

std::string consoles_of(const char *abi)
{
    std::string names;
    for (const Console &console : consoles)
        if (strcmp(console.abi, abi) == 0)
            names += std::string(names.empty() ? "" : ", ") + console.models;
    return family + (" " + names);
}

const Console *console_of_abi(const std::string &abi)
{
    for (const Console &console : consoles)
        if (abi == console.abi)
            return &console;
    return 0;
}

bool FileBytes::holds(const Range &range, std::string &out) const
{
    unsigned long long end = range.offset + range.count;
    if (end <= head.size()) {
        out.assign(head, range.offset, range.count);
        return true;
    }
    std::map<unsigned long long, std::string>::const_iterator piece =
        pieces.upper_bound(range.offset);
    if (piece == pieces.begin())
        return false;
    --piece;
    if (piece->first + piece->second.size() < end)
        return false;
    out.assign(piece->second, range.offset - piece->first, range.count);
    return true;
}

namespace
{

// The ELF file that r reads.
Elf read_elf(Reader &r)
{
    Elf elf;
    elf.complete = true;
    elf.wanted = Range{0, 0};
    const std::string &head = r.b.head;
    unsigned long long size = r.size;
    elf.is_elf = head.size() >= 4 && head.compare(0, 4, "\177ELF") == 0;
    elf.arm32 = false;
    elf.other_machine = false;
    elf.flags = 0;
    elf.has_loader = false;
    elf.unjudged = false;
    elf.section_headers = 0;
    elf.section_header_size = elf.section_count = elf.section_names = 0;
    if (!elf.is_elf)
        return elf;
    if (size < 52) {
        elf.kind = "a damaged program, cut short";
        return elf;
    }
    std::string b;
    if (r.get(0, 52, b) != HELD) {
        elf.complete = false;
        return elf;
    }
    if (b[4] != 1) {
        elf.kind = std::string("a 64-bit program, for ") + machine_name(get16(b, 18));
        elf.other_machine = b[5] == 1;
        if (b[5] != 1)
            elf.kind = "a 64-bit program";
        return elf;
    }
    if (b[5] != 1) {
        elf.kind = "a big-endian program";
        return elf;
    }
    unsigned type = get16(b, 16);
    unsigned machine = get16(b, 18);
    if (machine != 40) {
        elf.kind = std::string("a program for ") + machine_name(machine);
        elf.other_machine = true;
        return elf;
    }
    // Linux starts ET_EXEC and ET_DYN (a PIE) files.
    if (type != 2 && type != 3) {
        elf.kind = "an ARM object file, not a program";
        return elf;
    }
    elf.arm32 = true;
    elf.flags = get32(b, 36);
    elf.abi = (elf.flags >> 24) == 0 ? "oldabi" : "eabi";
    elf.section_headers = get32(b, 32);
    elf.section_header_size = get16(b, 46);
    elf.section_count = get16(b, 48);
    elf.section_names = get16(b, 50);
    elf = read_segments(elf, b, r);
    if (!elf.complete || !elf.damage.empty())
        return elf;
    return read_loader(elf, r);
}

} // namespace

Elf read_elf(const FileBytes &b, unsigned long long size)
{
    Reader r(b, size);
    Elf elf = read_elf(r);
    if (!r.wanted.empty()) {
        elf.complete = false;
        elf.wanted = r.wanted[0];
    }
    return elf;
}

ProgramOutcome read_program(const FileBytes &bytes, unsigned long long size, const Console &console,
                            std::vector<Range> &wanted)
{
    wanted.clear();
    const std::string &b = bytes.head;
    if (size == 0)
        return not_a_program(console, "an empty file", "game.empty");
    if (b.size() < std::min<unsigned long long>(size, 2)) {
        wanted.push_back(Range{0, std::min(size, program_head)});
        return outcome("", ProgramOutcome::NEEDS_BYTES, "", "");
    }
    if (b.compare(0, 2, "#!") == 0)
        return read_script(b);
    Reader r(bytes, size);
    Elf elf = read_elf(r);
    if (!r.wanted.empty()) {
        wanted = r.wanted;
        return outcome("", ProgramOutcome::NEEDS_BYTES, "", "");
    }
    if (!elf.is_elf)
        return not_a_program(console, other_kind(b));
    if (!elf.arm32) {
        ProgramOutcome out = not_a_program(console, elf.kind);
        if (elf.other_machine) {
            out.rule = "game.other-machine";
            out.change = replace_it(console, "; or " + rebuild(console, elf.kind));
        }
        return out;
    }
    if (elf.unjudged)
        return outcome("game.tables-unread", ProgramOutcome::UNJUDGED,
                       "none, if the game runs on the console; if its log says FAILED !, " +
                           replace_it(console),
                       elf.damage + ".");
    if (!elf.damage.empty())
        return outcome("game.damaged", ProgramOutcome::FAILS, replace_it(console),
                       elf.damage + ".");
    std::string models = console.models;
    // What its code is, from its build attributes, for a change.
    Tables tables = unread_tables();
    read_attributes(elf, r, tables);
    if (!r.wanted.empty()) {
        wanted = r.wanted;
        return outcome("", ProgramOutcome::NEEDS_BYTES, "", "");
    }
    std::string rebuilt = rebuild(console, code_of(elf, tables));
    if (elf.has_loader && elf.loader != console.loader) {
        const Console *its = console_of_loader(elf.loader);
        if (its && strcmp(its->abi, console.abi) != 0)
            return outcome("game.loader-of-other-abi", ProgramOutcome::FAILS,
                           rebuilt + use_its_version(console),
                           "a game for the other ABI: it asks for the loader " + elf.loader +
                               ", of the " + its->abi_name + " (" + consoles_of(its->abi) +
                               "); the " + models + " has " + console.loader + ".");
        ProgramOutcome out = not_a_program(
            console, "it asks for " +
                         (elf.loader.empty() ? "a loader of no name" : "the loader " + elf.loader) +
                         ", which no " + std::string(family) + " has (this one's is " +
                         console.loader + ")");
        out.rule = "game.unknown-loader";
        out.change = replace_it(console, "; or " + rebuilt);
        return out;
    }
    // A game of the other ABI without its loader: Linux starts it, and it
    // stops at its first call, of the other ABI's.
    if (elf.abi != console.abi) {
        const Console *its = console_of_abi(elf.abi);
        return outcome(
            "game.other-abi", ProgramOutcome::STOPS_AT_ONCE, rebuilt + use_its_version(console),
            "a game for the other ABI: built for the " +
                std::string(its ? its->abi_name : elf.abi.c_str()) + ", whose calls the " + models +
                "'s Linux and glibc don't take: it stops at its first.");
    }
    if (!first_segment(elf, PT_LOAD))
        return outcome("game.nothing-to-load", ProgramOutcome::STOPS_AT_ONCE, replace_it(console),
                       "a damaged program: none of its program headers is a part to load "
                       "(PT_LOAD), so Linux starts it with nothing of it in memory, and it "
                       "stops at once.");
    read_dynamic(elf, r, tables);
    // A static program's ABI note, and whether its C library checks the
    // Linux that the note asks for.
    if (!elf.has_loader && r.wanted.empty())
        read_abi_note(elf, r, tables);
    if (needs_newer_linux(elf, tables, console) && r.wanted.empty())
        read_linux_check(elf, r, tables);
    if (!r.wanted.empty()) {
        wanted = r.wanted;
        return outcome("", ProgramOutcome::NEEDS_BYTES, "", "");
    }
    return judge_tables(elf, tables, console);
}

std::vector<std::string> search_entries(const LibraryNeeds &needs)
{
    std::vector<std::string> entries;
    if (!needs.has_runpath && !needs.has_rpath)
        return entries;
    const std::string &path = needs.has_runpath ? needs.runpath : needs.rpath;
    for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
        end = path.find(':', start);
        entries.push_back(path.substr(start, end == std::string::npos ? end : end - start));
    }
    return entries;
}

namespace
{

LibraryOutcome library_outcome(LibraryOutcome::Result result, const std::string &change,
                               const std::string &why)
{
    LibraryOutcome out;
    out.result = result;
    out.change = change;
    out.why = why;
    return out;
}

} // namespace

LibraryOutcome read_library(const FileBytes &bytes, unsigned long long size,
                            const std::string &name, const std::string &path,
                            const Console &console, std::vector<Range> &wanted)
{
    wanted.clear();
    const std::string &b = bytes.head;
    const std::string full = console.full_name;
    // The loader's error, which it writes as it stops the game.
    const std::string stops = ": the console's loader refuses it, and stops the game at once";
    const std::string error = stops + " (\"" + path + ": ";
    const std::string replace = "put the library " + name + " for the " + full +
                                " there (the one the game was built with), or link it into the "
                                "game statically.";
    // What the loader reads first: the ELF header (its 52 bytes, or "file
    // too short"), then its program headers.
    if (b.size() < std::min(size, program_head)) {
        wanted.push_back(Range{0, std::min(size, program_head)});
        return library_outcome(LibraryOutcome::NEEDS_BYTES, "", "");
    }
    if (size < 52)
        return library_outcome(LibraryOutcome::STOPS, replace,
                               "a file of " + number(size) + " bytes, not a library" + error +
                                   "file too short\")");
    Reader r(bytes, size);
    Elf elf = read_elf(r);
    if (!r.wanted.empty()) {
        wanted = r.wanted;
        return library_outcome(LibraryOutcome::NEEDS_BYTES, "", "");
    }
    if (!elf.is_elf)
        return library_outcome(LibraryOutcome::STOPS, replace,
                               "not a library: " + other_kind(b) + error +
                                   "ELF file version does not match current one\")");
    // A 64-bit library, or one for another processor, is none of the
    // console's: the loader passes over it and looks on.
    if (!elf.arm32 && (b[4] != 1 || elf.other_machine))
        return library_outcome(LibraryOutcome::SKIPPED, replace,
                               "not a library for this console: " + elf.kind +
                                   ", which the console's loader passes over");
    if (!elf.arm32)
        return library_outcome(LibraryOutcome::STOPS, replace,
                               "not a library for this console: " + elf.kind + stops);
    const std::string unjudged_change =
        "none, if the game runs on the console; if its log says the loader stopped it, " + replace;
    if (elf.unjudged)
        return library_outcome(LibraryOutcome::UNJUDGED, unjudged_change, elf.damage);
    if (!elf.damage.empty())
        return library_outcome(LibraryOutcome::STOPS, replace, elf.damage + stops);
    if (!first_segment(elf, PT_LOAD) || !first_segment(elf, PT_DYNAMIC))
        return library_outcome(LibraryOutcome::STOPS, replace,
                               std::string("a damaged library: none of its program headers is ") +
                                   (first_segment(elf, PT_LOAD) ? "its dynamic section (PT_DYNAMIC)"
                                                                : "a part to load (PT_LOAD)") +
                                   stops);
    Tables tables = unread_tables();
    read_attributes(elf, r, tables);
    if (!r.wanted.empty()) {
        wanted = r.wanted;
        return library_outcome(LibraryOutcome::NEEDS_BYTES, "", "");
    }
    const std::string rebuilt = rebuild(console, code_of(elf, tables), "the library " + name);
    const std::string start_stops = ": the game stops at once";
    if (elf.abi != console.abi) {
        const Console *its = console_of_abi(elf.abi);
        return library_outcome(LibraryOutcome::STOPS, rebuilt + ".",
                               "a library for the other ABI: built for the " +
                                   std::string(its ? its->abi_name : elf.abi.c_str()) +
                                   ", whose calls the " + std::string(console.models) +
                                   "'s glibc doesn't take" + start_stops);
    }
    read_dynamic(elf, r, tables);
    if (!r.wanted.empty()) {
        wanted = r.wanted;
        return library_outcome(LibraryOutcome::NEEDS_BYTES, "", "");
    }
    if (!tables.unread.empty())
        return library_outcome(LibraryOutcome::UNJUDGED, unjudged_change,
                               "a library this check can't judge: " + tables.unread +
                                   " takes more than it reads (" + read_bounds() +
                                   "), and the versions of glibc that it needs are there");
    std::string needs;
    bool fortify_alone;
    std::vector<std::string> newer = newer_versions(tables, console, needs, fortify_alone);
    if (!newer.empty())
        return library_outcome(
            LibraryOutcome::STOPS,
            fortify_alone ? "build the library with -D_FORTIFY_SOURCE=0 (or -U_FORTIFY_SOURCE): "
                            "each symbol that needs a newer glibc is one of _FORTIFY_SOURCE's "
                            "(__*_chk)."
                          : "build the library " + against_its_glibc(console) + ".",
            "a library built for a newer C library: it needs " + needs + ", and the " + full +
                "'s glibc is " + console.glibc +
                ": the console's loader stops the game at once (\"version `" + newer[0] +
                "' not found (required by " + path + ")\")");
    if (tables.cpu_arch > arch_index(console.arch))
        return library_outcome(LibraryOutcome::STOPS, rebuilt + ".",
                               "a library for a newer CPU: its code is for " +
                                   arch_name(tables.cpu_arch) + " (Tag_CPU_arch), and the " + full +
                                   "'s " + console.cpu + " runs ARM" + console.arch +
                                   ": the game stops at the first instruction the CPU lacks");
    if (hard_float(elf, tables))
        return library_outcome(LibraryOutcome::STOPS, rebuilt + ".",
                               "a library built for hard float: it passes numbers in the "
                               "registers of an FPU, and the " +
                                   full + " has none" + start_stops);
    return library_outcome(LibraryOutcome::FITS, "", "");
}
