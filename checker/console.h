#ifndef CONSOLE_H
#define CONSOLE_H

// The consoles, a row each of cmake/consoles.cmake, as the card check needs
// them, and their lookups; with the facts of the whole family: its name,
// where the firmwares mount the card, the interpreters and the libraries of
// glibc that every firmware has (consoles.h, written at configure).

#include <string>

struct Console {
    const char *name;      // f100, wiz, caanoo
    const char *models;    // "F100, F200"
    const char *full_name; // the family's name and the models, for the words of a verdict
    const char *loader;    // its glibc's loader
    const char *abi;       // oldabi or eabi
    const char *abi_name;  // "old ABI", "EABI"
    const char *zip;       // the zip whose launcher is for it
    const char *glibc;     // its firmware's glibc, "2.7"
    const char *kernel;    // its firmware's Linux, "2.6.24"
    const char *cpu;       // its CPU, "ARM926EJ-S"
    const char *march;     // its CPU's architecture, as gcc's -march names it
    const char *arch;      // the same, as Tag_CPU_arch names it, "v5TE"
    const char *charset;   // the character set its Linux shows the card's names in
    const char *menu;      // how its menu starts a game: "gpe" or "ini" (from the .ini files
                           // in the card's game/)
};

#include "consoles.h"

// The console of this name or model (F200, say), capitals aside; 0 for none.
const Console *find_console(const std::string &name);
// The consoles' names, "f100, wiz, caanoo", for a message.
std::string console_names();
// The consoles of an ABI, the family's name and their models, for the words
// of a verdict.
std::string consoles_of(const char *abi);
// The first console of an ABI (oldabi, eabi); 0 for none.
const Console *console_of_abi(const std::string &abi);

#endif
