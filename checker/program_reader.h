#ifndef PROGRAM_READER_H
#define PROGRAM_READER_H

// What a console does with a program, read from its first bytes as its
// Linux and its glibc's loader read them: a pure function of the bytes,
// which never reads more of a file than program_read_limit, whatever its
// headers say.

#include "verdict.h"

#include <string>
#include <vector>

struct Console;

// The most of a file that the check reads: a program's headers, its
// loader's name, its libraries' names and the versions it needs lie at its
// start; one whose headers lie further on is one that the check can't judge.
const unsigned long long program_read_limit = 1024 * 1024;
// How much of a program is read first: its ELF header and program headers,
// or a script's first line.
const unsigned long long program_head = 4096;

// What a static glibc before 2.36 says, and stops, on an older Linux than
// it was built for.
extern const char kernel_too_old[];

// What the console does with a program the launcher starts.
struct ProgramOutcome {
    // UNJUDGED: its headers lie past what the check reads (program_read_limit).
    enum Result { STARTS, FAILS, STOPS_AT_ONCE, UNJUDGED, NEEDS_BYTES } result;
    const char *rule;        // the ID of the rule that decided it (rules.cpp)
    std::string why;         // FAILS, STOPS_AT_ONCE, UNJUDGED: why, for "    why: "
    std::string change;      // FAILS, STOPS_AT_ONCE, UNJUDGED: for "    change: "
    std::vector<Note> notes; // said whatever the result (a library the firmware may lack)
};

// A segment of an ELF file, as its program header gives it.
struct Segment {
    unsigned long type, offset, address, file_size;
};

// An ELF file, as Linux reads it to start it: its header, program headers
// and loader's name.
struct Elf {
    bool complete;             // the bytes held all that was needed
    unsigned long long wanted; // else how many of its first bytes are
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
    unsigned section_header_size, section_count;
};

// The ELF file of size bytes whose first bytes are b.
Elf read_elf(const std::string &b, unsigned long long size);

// What console does with the program of size bytes whose first bytes are b,
// when the launcher starts it; NEEDS_BYTES with wanted set (above b.size(),
// at most program_read_limit) when more of its first bytes must be read.
ProgramOutcome read_program(const std::string &b, unsigned long long size, const Console &console,
                            unsigned long long &wanted);

#endif
