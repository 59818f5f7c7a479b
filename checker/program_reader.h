#ifndef PROGRAM_READER_H
#define PROGRAM_READER_H

// What a console does with a program, read as its Linux and its glibc's
// loader read it: a pure function of the bytes, which reads a program's
// first bytes, then the tables that its headers point to, wherever they lie,
// each read and their total bounded, whatever its headers say.

#include "verdict.h"

#include <map>
#include <string>
#include <vector>

struct Console;

// The most bytes of a program that the check reads, its first bytes and its
// tables together; and the most of one table. A program's tables are a few
// KiB; one that needs more is one that the check can't judge.
const unsigned long long program_read_limit = 512 * 1024;
const unsigned long long table_read_limit = 256 * 1024;
// How much is read of a program first: its ELF header and program headers,
// or a script's first line.
const unsigned long long program_head = 4096;

// What a static glibc before 2.36 says, and stops, on an older Linux than
// it was built for.
extern const char kernel_too_old[];

// A range of a file's bytes: count of them from offset on.
struct Range {
    unsigned long long offset, count;
};

// The bytes of a file that the check holds: its first bytes, and pieces of
// it further on, each by its offset.
struct FileBytes {
    const std::string &head;
    const std::map<unsigned long long, std::string> &pieces;
    // Whether they hold the range, then copied into out.
    bool holds(const Range &range, std::string &out) const;
};

// The libraries beyond glibc's that a dynamic program needs, and where its
// RPATH and RUNPATH (the last of each, as the loader takes them) tell the
// console's loader to look for them.
struct LibraryNeeds {
    std::vector<std::string> libraries; // DT_NEEDED, but the firmware's glibc's, in order
    bool has_rpath = false, has_runpath = false;
    std::string rpath, runpath;
};

// Where the console's loader looks for a library that a program of these
// needs asks for, before the firmware's own folders: the entries of its
// RUNPATH, or else of its RPATH (which a RUNPATH makes it ignore), as
// written, between their ':'. So do glibc 2.2.5, 2.3.6 and 2.7 alike
// (elf/dl-load.c), with no LD_LIBRARY_PATH between, as the launcher sets
// none: an entry "" is the working folder, and a relative one is taken from
// it; "$ORIGIN" (followed by a "/" or the end) and "${ORIGIN}" stand for the
// folder of the program's file as /proc/self/exe gives it, however it was
// started (an entry is left out where it can't be had); a file found there
// of another class or processor is passed over, and one that isn't ELF
// stops the program.
std::vector<std::string> search_entries(const LibraryNeeds &needs);

// What the console does with a program the launcher starts.
struct ProgramOutcome {
    // UNJUDGED: its headers or tables take more than the check reads of them.
    enum Result { STARTS, FAILS, STOPS_AT_ONCE, UNJUDGED, NEEDS_BYTES } result;
    const char *rule;        // the ID of the rule that decided it (rules.cpp)
    std::string why;         // FAILS, STOPS_AT_ONCE, UNJUDGED: why, for "    why: "
    std::string change;      // FAILS, STOPS_AT_ONCE, UNJUDGED: for "    change: "
    std::vector<Note> notes; // said whatever the result
    LibraryNeeds needs;      // STARTS, STOPS_AT_ONCE: of a dynamic program
};

// What the console's loader does with a library that it finds for a game
// where it looks, as glibc 2.2.5, 2.3.6 and 2.7 open one (elf/dl-load.c).
struct LibraryOutcome {
    enum Result {
        FITS,     // the console's: the game starts as far as it goes
        STOPS,    // the loader stops the game at once, or the game stops at once
        SKIPPED,  // the loader passes it over (another processor's), and looks on
        UNJUDGED, // its headers or tables take more than the check reads of them
        NEEDS_BYTES
    } result;
    std::string why;    // but FITS: what it is and what it does, for a verdict's why
    std::string change; // but FITS: for "    change: "
};

// A segment of an ELF file, as its program header gives it.
struct Segment {
    unsigned long type, offset, address, file_size;
};

// An ELF file, as Linux reads it to start it: its header, program headers
// and loader's name.
struct Elf {
    bool complete; // the bytes held all that was needed
    Range wanted;  // else the range to read first
    bool is_elf;
    bool arm32;         // 32-bit, little-endian ARM, a program
    std::string kind;   // what it is otherwise
    bool other_machine; // a program for another processor (or ARM's 64 bits): kind says which
    std::string damage; // why Linux refuses it, or why the check can't judge it
    bool unjudged;      // damage says why the check can't judge it
    std::string abi;    // oldabi or eabi
    unsigned long flags;
    bool has_loader;
    std::string loader;
    std::vector<Segment> segments;
    unsigned long section_headers;
    unsigned section_header_size, section_count, section_names; // e_shstrndx
};

// The ELF file of size bytes, of which b holds what the check has read.
Elf read_elf(const FileBytes &b, unsigned long long size);

// What console does with the program of size bytes, of which b holds what
// the check has read, when the launcher starts it; NEEDS_BYTES with the
// ranges to read first in wanted (each within the file, their total within
// program_read_limit).
ProgramOutcome read_program(const FileBytes &b, unsigned long long size, const Console &console,
                            std::vector<Range> &wanted);

// What the console's loader does with the library name, of size bytes of
// which b holds what the check has read, found for a game where it looks,
// at path (as the loader's errors name it); NEEDS_BYTES with wanted set as
// read_program's.
LibraryOutcome read_library(const FileBytes &b, unsigned long long size, const std::string &name,
                            const std::string &path, const Console &console,
                            std::vector<Range> &wanted);

#endif
