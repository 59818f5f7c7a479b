// The table of the card check's rules (rules.h): a row each, appended in
// the order of the report's parts. An ID stays once published: a rule that
// comes to mean something else gets a new ID, and docs/rules.md says so.
// A rule that a reader decides (program_reader.cpp) holds the words of its
// verdict too, as templates that words() fills from the reader's facts;
// wordings[] holds the other wordings of some, for their cases, and
// phrases[] the words that several share.

#include "rules.h"

#include "console.h"
#include "status.h"
#include "verdict.h"

#include <string.h>

#include <algorithm>

// The columns are the ID, status, title, what the console does, fix, example and facts, then the
// two templates why and change. A row that ends after its facts leaves both templates null, which
// words() tests for. Only why and change go through fill(); a brace in an earlier column would be
// printed as it stands. rule_list() and rules_markdown() print the rows in this order. find_rule()
// returns the first row of an ID, so a second row with the same ID would be listed but never
// found.
const Rule rules[] = {
    // The launcher itself.
    {"launch.starts", ALL_START, "The launcher starts its game",
     "The console's menu starts the launcher, which reads the game's name from launcher.conf, "
     "writes its banner to the log and starts the game, which the console runs.",
     "Nothing to fix.",
     "launcher.conf holds \"shuttle\", and the file shuttle beside it is the "
     "game, built for the console.",
     "abi loader glibc"},
    {"launcher.damaged", MENU_LOST, "The .gpe is a damaged launcher",
     "The console's Linux refuses the .gpe (its headers are cut short or wrong), so the menu that "
     "started it is gone and nothing brings it back until the console is switched off.",
     "Copy the launcher from the console's zip again, over the damaged one.",
     "A shuttle.gpe copied half-way: copy it again from the zip.", "zip"},
    {"launcher.for-a-pc", MENU_LOST, "The .gpe is a launcher built for a PC",
     "The .gpe is the launcher compiled for a PC's processor, which the console's ARM CPU can't "
     "run: the menu is gone until the console is switched off.",
     "Put back the game's .gpe, then copy the launcher from the console's zip.",
     "A shuttle.gpe from the build for the PC (x86-64): take the one in the zip.", "cpu zip"},
    {"launcher.other-system", MENU_LOST, "The .gpe is a launcher for another system",
     "The .gpe is an ARM launcher whose loader no GP2X has (a Raspberry Pi's, say): the console "
     "can't start it, and the menu is gone until the console is switched off.",
     "Put back the game's .gpe, then copy the launcher from the console's zip.",
     "A shuttle.gpe asking for /lib/ld-linux-armhf.so.3: take the one in the zip.", "loader zip"},
    {"launcher.other-abi", MENU_LOST, "The .gpe is the launcher of the other ABI",
     "Each console runs the programs of one ABI, with that ABI's loader (its facts below): the "
     "launcher of the other ABI's zip can't start, and the menu is gone until the console is "
     "switched off.",
     "Put back the game's .gpe, then copy the launcher from this console's zip.",
     "The Caanoo's launcher on a Wiz: take the one of the Wiz's zip.", "abi loader zip"},
    // The program path that launcher.conf's word makes.
    {"path.too-deep", SOME_FAIL, "The game's path is longer than the launcher takes",
     "The launcher starts the game by its full path on the console, of a bounded length; a "
     "folder too deep makes a longer one, which it won't cut, so it logs FAILED !.",
     "Move the game's folder nearer the card's root, or shorten the folders' names or the game's.",
     "/game/ports/arcade/classics/.../shuttle: move it to /game/shuttle.", ""},
    {"path.name-too-long", SOME_FAIL, "The game's name is too long for any folder",
     "The folder's place on the card isn't known, but the game's name alone, with the card's "
     "root, makes a path longer than the launcher takes, wherever the folder is.",
     "Rename the game to a shorter name, and write that in launcher.conf.",
     "A name of 250 letters: rename it to shuttle.", ""},
    {"place.unknown", NO_STATUS, "The folder's place on the card isn't known",
     "A folder given that holds a launcher itself is taken for a game's folder, whose path on the "
     "card isn't known: the game's full path can't be counted, and the report says how long the "
     "folder's path may be.",
     "Say where the folder lies on the card (launcher-check --at, or the page's field).",
     "--at /game/shuttle.", ""},
    // launcher.conf and its word.
    {"word.ends-as-folder", SOME_FAIL, "launcher.conf's word names a folder's path",
     "The word ends in /, . or .., as a folder's path does: it can name no program, and the "
     "launcher logs FAILED !.",
     "Write the game's own file name as launcher.conf's first word.",
     "\"shuttle/\": write \"shuttle/shuttle\".", ""},
    {"card.outside-given", FAT_DECIDES, "launcher.conf's word leads out of the folder given",
     "The word leads, through .., out of the folder given to the check, to a part of the card "
     "that it wasn't given: what lies there decides what the launcher does.",
     "Check the card's root (its top folder) instead, or give the folder's place on the card.",
     "\"../racer/racer\" in /game/shuttle, given alone: check the card's root.", ""},
    {"card.outside-card", FAT_DECIDES, "launcher.conf's word leads off the card",
     "The word leads, through .., off the card to the console's own files, which this check "
     "can't see: what lies there decides what the launcher does.",
     "Put the game on the card, in the launcher's folder or below, and write its path from "
     "there as launcher.conf's first word.",
     "\"../../../nand/shuttle\": copy the game into /game/shuttle, and write \"shuttle\".", ""},
    {"word.short-name-of-launcher", SOME_FAIL, "launcher.conf's 8.3 short name is a launcher's",
     "The word is an 8.3 short name (SHUTTL~1.GPE) that can only stand for a launcher's .gpe: "
     "whichever it is on the card, the launcher starts a launcher, and no game.",
     "Rename the game away from the .gpe, and write its new long name in launcher.conf.",
     "\"SHUTTL~1.GPE\": rename the game to shuttle and write \"shuttle\".", ""},
    {"fat.short-name", FAT_DECIDES, "launcher.conf writes an 8.3 short name",
     "The word is an 8.3 short name, which the card's FAT gives its files but a PC's listing "
     "doesn't show: which file it is, if any, is the FAT's to say.",
     "Write the file's long name instead.", "\"SPACES~1\": write \"space shuttle\".", ""},
    {"conf.is-a-folder", SOME_FAIL, "launcher.conf is a folder",
     "The launcher opens launcher.conf and reads no word from a folder, so it starts the default "
     "name, which no file has, and logs FAILED !.",
     "Move the folder away, and put the file launcher.conf from the zip in its place.",
     "A folder launcher.conf made by an archive tool: replace it with the file.", "zip"},
    {"conf.missing", SOME_FAIL, "No launcher.conf beside the launcher",
     "Without launcher.conf the launcher starts the default name, which no file has here, and "
     "logs FAILED !.",
     "Copy launcher.conf from the zip beside the launcher, and make its first word the game's "
     "name.",
     "/game/shuttle holds shuttle.gpe and shuttle: add launcher.conf holding \"shuttle\".", "zip"},
    {"conf.saved-as-txt", SOME_FAIL, "launcher.conf was saved as launcher.conf.txt",
     "An editor added .txt to the name (a PC that hides extensions shows launcher.conf): the "
     "launcher finds no launcher.conf, starts the default name and logs FAILED !.",
     "Rename launcher.conf.txt to launcher.conf.",
     "In Windows, Explorer shows the extension with View, Show, File name extensions.", ""},
    {"conf.no-word", SOME_FAIL, "launcher.conf holds no word the launcher can read",
     "launcher.conf is empty, or its first word is longer than the launcher takes, or lies past "
     "what it reads: it starts the default name, which no file has, and logs FAILED !.",
     "Write the game's name as the first word of launcher.conf.",
     "An empty launcher.conf: write \"shuttle\" in it.", ""},
    {"game.missing", SOME_FAIL, "No file has launcher.conf's word",
     "The launcher starts the file that launcher.conf names, from its own folder; Linux finds "
     "none (capitals aside, on FAT), and the launcher logs FAILED !. The report names the files "
     "near the word, such as one whose extension a PC hides.",
     "Write the game's own file name as launcher.conf's first word, or rename the game to it.",
     "\"shuttle\" beside Shuttle.exe: write \"Shuttle.exe\".", ""},
    {"name.utf-8", SOME_FAIL, "launcher.conf writes a name in UTF-8",
     "The console's Linux shows the card's names in its own character set, a byte a letter; "
     "launcher.conf's word in UTF-8 has other bytes for a letter outside ASCII, and names no "
     "file.",
     "Save launcher.conf in the console's character set, or rename the game with ASCII letters "
     "alone.",
     "\"café\" saved in UTF-8: save it in Latin-1, or rename the game to cafe.", "charset"},
    {"conf.game-not-in-charset", SOME_FAIL, "The game's name has a character the console lacks",
     "The game's name has a character outside the console's character set, which its Linux "
     "shows as \"?\": launcher.conf's word doesn't reach it, and a word with \"?\" would start "
     "the game but make no log.",
     "Rename the game with letters of the console's character set alone, and write that in "
     "launcher.conf.",
     "A game named with a Greek letter: rename it with Latin ones.", "charset"},
    {"game.is-a-folder", SOME_FAIL, "launcher.conf's word names a folder",
     "The word leads to a folder, which Linux can't start, and the launcher logs FAILED !. The "
     "report names the programs in it.",
     "Write the game's file in the folder as the word (folder/file), or move the launcher beside "
     "the game.",
     "\"asteroids\" is a folder holding asteroids: write \"asteroids/asteroids\".", ""},
    {"word.names-the-launcher", SOME_FAIL, "launcher.conf names the launcher itself",
     "The word leads to the launcher's own .gpe: the launcher never starts itself, and logs "
     "FAILED !.",
     "Rename the game away from the .gpe, and write its new name in launcher.conf.",
     "\"shuttle.gpe\": rename the game's file to shuttle, and write \"shuttle\".", ""},
    {"word.names-another-launcher", SOME_FAIL, "launcher.conf names another launcher",
     "The word leads to another launcher, which the console starts in this folder: it reads the "
     "same launcher.conf, is asked to start itself, and logs FAILED !.",
     "Write the game's own file name as launcher.conf's first word.",
     "\"racer.gpe\", a launcher: write \"racer\", the game.", ""},
    {"name.not-in-charset", NO_STATUS, "The launcher's path has a character the console lacks",
     "The console's Linux shows each character of a name that its character set lacks as \"?\": "
     "its menu starts the launcher by that name, and the launcher's paths follow it.",
     "Where a name with \"?\" is unwanted, rename the folders and the .gpe with letters of the "
     "console's character set.",
     "/game/Σshuttle/shuttle.gpe: rename the folder to /game/shuttle.", "charset"},
    // The game, as the console's Linux and loader take it.
    {"game.empty", SOME_FAIL, "The game is an empty file",
     "Linux can start no empty file, and the launcher logs FAILED !.",
     "Put the game for the console there, under that name.",
     "A shuttle of 0 bytes, a copy that failed: copy it again.", "",
     "not a program for this console: {kind}.", "{replace_it}."},
    {"game.not-a-program", SOME_FAIL, "The game is no program for the console",
     "The file is a text, a zip, a Windows program, a big-endian or 64-bit program or an object "
     "file: Linux refuses to start it, and the launcher logs FAILED !.",
     "Put the game for the console there, under that name (a zip: unpack it).",
     "shuttle is the game's zip: unpack it into the folder.", "",
     "not a program for this console: {kind}.", "{replace_it}."},
    {"game.other-machine", SOME_FAIL, "The game is a program for another processor",
     "The game is built for another processor (a PC's x86-64, say) than the console's ARM CPU: "
     "Linux refuses it, and the launcher logs FAILED !.",
     "Put the game for the console there, or rebuild it with gcc's flags for the console against "
     "its own glibc.",
     "shuttle for x86-64: rebuild it with the console's flags.", "cpu flags glibc",
     "not a program for this console: {kind}.", "{replace_it}; or rebuild the game {rebuild_for}."},
    {"game.unknown-loader", SOME_FAIL, "The game asks for a loader no GP2X has",
     "The game is ARM code asking for a loader that no GP2X firmware has (a hard-float system's), "
     "so Linux can't start it, and the launcher logs FAILED !.",
     "Put the game for the console there, or rebuild it for the console.",
     "shuttle asks for /lib/ld-linux-armhf.so.3: rebuild it soft-float, against the console's "
     "glibc.",
     "loader flags glibc",
     "not a program for this console: it asks for the loader {its_loader}, which no {family} "
     "has (this one's is {loader}).",
     "{replace_it}; or rebuild the game {rebuild_for}."},
    {"game.damaged", SOME_FAIL, "The game is a damaged program",
     "The game's headers are cut short or wrong as Linux reads them, so it refuses to start it, "
     "and the launcher logs FAILED !.",
     "Put the game for the console there again, a whole copy.",
     "A shuttle cut short by a card taken out too soon: copy it again.", "", "{damage}.",
     "{replace_it}."},
    {"game.loader-of-other-abi", SOME_FAIL, "The game asks for the other ABI's loader",
     "The game is built for the other ABI, and asks for its loader, which this console's firmware "
     "lacks: Linux can't start it, and the launcher logs FAILED !.",
     "Rebuild the game for this console, with its gcc flags against its own glibc, or use the "
     "game's version for it.",
     "The Caanoo's shuttle on a Wiz: take the Wiz's version.", "abi loader flags glibc",
     "a game for the other ABI: it asks for the loader {its_loader}, of the {its_abi} "
     "({its_consoles}); the {models} has {loader}.",
     "rebuild the game {rebuild_for}{use_its_version}"},
    {"game.other-abi", GAME_STOPS, "The game is of the other ABI, without a loader",
     "A static game of the other ABI: Linux starts it, and it stops at its first call, which the "
     "console's Linux takes otherwise.",
     "Rebuild the game for this console, with its gcc flags, or use the game's version for it.",
     "A static EABI shuttle on a Wiz: rebuild it old ABI.", "abi flags",
     "a game for the other ABI: built for the {its_abi}, whose calls the {models}'s Linux and "
     "glibc don't take: it stops at its first.",
     "rebuild the game {rebuild_for}{use_its_version}"},
    {"game.nothing-to-load", GAME_STOPS, "The game has no part to load",
     "None of the game's program headers is a part to load (PT_LOAD): Linux starts it with "
     "nothing of it in memory, and it stops at once.",
     "Put the game for the console there again.", "A shuttle damaged by a broken tool.", "",
     "a damaged program: none of its program headers is a part to load (PT_LOAD), so Linux "
     "starts it with nothing of it in memory, and it stops at once.",
     "{replace_it}."},
    {"game.glibc-newer", GAME_STOPS, "The game needs a newer glibc than the console's",
     "The game asks for versions of glibc's symbols newer than the firmware's glibc has: the "
     "console's loader stops it at once (\"version `GLIBC_2.34' not found\").",
     "Build the game against the console's own glibc as the sysroot (--sysroot), never a newer "
     "cross compiler's, or use the game's version for the console.",
     "A shuttle built with Debian's armel cross compiler needs GLIBC_2.34: build it with "
     "--sysroot pointing at the console's glibc.",
     "glibc flags", "a game {newer_c_library} it at once (\"version `{newest}' not found\").",
     "build the game {against_its_glibc}{use_its_version}"},
    {"game.fortify-newer", GAME_STOPS, "The game needs _FORTIFY_SOURCE's newer symbols",
     "Each symbol of the game that needs a newer glibc than the firmware's is one of "
     "_FORTIFY_SOURCE's checks (__*_chk): the console's loader stops it at once.",
     "Build the game with -D_FORTIFY_SOURCE=0 (or -U_FORTIFY_SOURCE).",
     "shuttle needs __memcpy_chk@GLIBC_2.3.4 on the F100: build it with -U_FORTIFY_SOURCE.",
     "glibc", "a game {newer_c_library} it at once (\"version `{newest}' not found\").",
     "build the game with -D_FORTIFY_SOURCE=0 (or -U_FORTIFY_SOURCE): each symbol that needs "
     "a newer glibc is one of _FORTIFY_SOURCE's (__*_chk), which come from it, not from the age "
     "of the glibc the game was built against."},
    {"game.linux-newer", GAME_STOPS, "The static game needs a newer Linux",
     "A static game whose C library asks for a newer Linux than the firmware's (its ABI note), "
     "and checks that as it starts: it stops at once (\"FATAL: kernel too old\").",
     "Build the game with the console's glibc, or link it against the console's own libraries.",
     "A static shuttle built with a glibc for Linux 3.2.", "linux glibc",
     "a static game built for a newer Linux: its C library asks for Linux {linux_needed} (its "
     "ABI note), and the {full_name} has {kernel}: it stops at once (\"{too_old}\").",
     "build the game with glibc {glibc} (the console's), or link it against the console's own "
     "libraries."},
    {"game.cpu-newer", GAME_STOPS, "The game is for a newer CPU than the console's",
     "The game's code is for a newer ARM architecture (Tag_CPU_arch) than the console's CPU runs: "
     "it stops at the first instruction the CPU lacks.",
     "Rebuild the game with the console's gcc flags (its -march), or use its version for the "
     "console.",
     "shuttle built for ARMv7: rebuild it with the console's -march.", "cpu flags",
     "a game for a newer CPU: its code is for {its_arch} (Tag_CPU_arch), and the {full_name}'s "
     "{cpu} runs ARM{arch}: it stops at the first instruction the CPU lacks.",
     "rebuild the game {rebuild_for}{use_its_version}"},
    {"game.hard-float", GAME_STOPS, "The game is built for hard float",
     "The game passes numbers in an FPU's registers, and no GP2X has an FPU: it stops at its "
     "first such instruction.",
     "Rebuild the game soft-float with the console's gcc flags, or use its version for the "
     "console.",
     "shuttle built with -mfloat-abi=hard: rebuild it with -mfloat-abi=soft.", "flags",
     "a game built for hard float: it passes numbers in the registers of an FPU, and the "
     "{full_name} has none: it stops at its first such instruction.",
     "rebuild the game {rebuild_for}{use_its_version}"},
    {"script.crlf-interpreter", SOME_FAIL, "The script's first line ends in CR LF",
     "The script was saved with Windows line ends: Linux takes the CR for part of the "
     "interpreter's name, finds no such interpreter, and the launcher logs FAILED !.",
     "Save the script with Unix line ends (LF), as any programmer's editor can.",
     "\"#!/bin/sh\" followed by CR LF: save it with LF alone.", "",
     "a script with Windows line ends (CR LF): its first line names the interpreter "
     "\"{interpreter}\" with a CR after it, which isn't there.",
     "{unix_line_ends}"},
    {"script.no-interpreter", SOME_FAIL, "The script's interpreter isn't on the console",
     "The script's first line names an interpreter that the firmware lacks: Linux can't start "
     "it, and the launcher logs FAILED !.",
     "Make it a script for an interpreter the console has, or start its interpreter from the "
     "card.",
     "\"#!/bin/bash\": make it a script for /bin/sh.", "",
     "a script whose interpreter the firmware lacks: its first line names {interpreter}; a "
     "console has {interpreters}.",
     "make it a script for {interpreters}, or start its interpreter from the card."},
    {"script.crlf-argument", GAME_STOPS, "The script's interpreter is given a CR",
     "The script was saved with Windows line ends, and its first line gives the interpreter an "
     "argument: Linux passes it with the CR, which the interpreter takes for a file or an option "
     "it lacks, and stops.",
     "Save the script with Unix line ends (LF), as any programmer's editor can.",
     "\"#!/bin/sh -e\" followed by CR LF: save it with LF alone.", "",
     "a script with Windows line ends (CR LF): its first line gives {interpreter} the argument "
     "\"{argument}\" with a CR in it, which {interpreter} takes for a file's name or an option it "
     "lacks, and stops.",
     "{unix_line_ends}"},
    // The libraries beyond glibc that a game needs, looked for where the
    // console's loader looks: the game's RUNPATH, or else its RPATH ($ORIGIN
    // the game's folder, a relative entry from the working folder, the
    // launcher's), then the firmware's /lib and /usr/lib.
    {"lib.found", NO_STATUS, "The loader finds the game's library on the card",
     "The game needs a library that isn't part of glibc, and the console's loader finds it on the "
     "card where the game's RPATH or RUNPATH leads (through $ORIGIN, the game's folder, or a "
     "folder from the game's, where the launcher starts it): a library for the console, of its "
     "ABI, CPU and glibc, so the game starts as far as that library goes.",
     "Nothing to fix.", "shuttle, linked with -Wl,-rpath,'$ORIGIN', and libSDL-1.2.so.0 beside it.",
     "abi glibc cpu"},
    {"lib.found-stops", GAME_STOPS, "The game's library on the card is none the console takes",
     "The console's loader finds the game's library where the game's RPATH or RUNPATH leads, but "
     "refuses it (not ELF, damaged) or loads one that stops the game at once: a library for the "
     "other ABI, a newer glibc than the firmware's (\"version `GLIBC_2.34' not found\"), a newer "
     "CPU or hard float.",
     "Put the library built for the console there, with its own glibc as the sysroot and gcc's "
     "flags for its code; or link the library into the game statically.",
     "libSDL-1.2.so.0 of Debian's armel, which needs GLIBC_2.34: build it against the console's "
     "glibc.",
     "abi glibc cpu flags"},
    {"lib.found-skipped", GAME_STOPS, "The game's library on the card is another processor's",
     "The console's loader finds a file of the library's name where the game's RPATH or RUNPATH "
     "leads, but it is a library for another processor (a PC's) or of 64 bits, which the loader "
     "passes over to look on: unless the firmware holds a library of that name, it stops the "
     "game at once (\"cannot open shared object file\").",
     "Put the library built for the console there, or link it into the game statically.",
     "libSDL-1.2.so.0 copied from a PC beside shuttle: take the console's build of it.",
     "cpu flags"},
    {"lib.found-unjudged", FAT_DECIDES,
     "The game's library on the card is past what the check reads",
     "The console's loader finds the game's library on the card, but its headers or tables take "
     "more than the check reads of a file: whether the console takes it, the check can't tell.",
     "None, if the game runs on the console; where its log says that the loader stopped it, put "
     "the library built for the console there.",
     "A library whose dynamic string table says it takes a MiB.", ""},
    {"lib.beside-no-rpath", GAME_STOPS,
     "The game's library lies beside it, where the loader doesn't look",
     "The game needs a library that lies beside it on the card, but the game has no RPATH or "
     "RUNPATH that leads there (the launcher sets no LD_LIBRARY_PATH, and a RUNPATH makes the "
     "loader ignore the RPATH): the console's loader looks in the firmware's folders alone and, "
     "unless the firmware holds a library of that name too, stops the game at once.",
     "Link the game with -Wl,-rpath,'$ORIGIN', so that the loader looks beside it; or link the "
     "library into the game statically.",
     "shuttle and libSDL-1.2.so.0 beside it, shuttle linked without an RPATH: link it with "
     "-Wl,-rpath,'$ORIGIN'.",
     "loader"},
    {"lib.elsewhere-on-card", GAME_STOPS,
     "The game's library lies on the card, where the loader doesn't look",
     "The game needs a library that lies elsewhere on the card, where none of the game's RPATH or "
     "RUNPATH leads: unless the firmware holds a library of that name too, the console's loader "
     "stops the game at once.",
     "Move the library beside the game and link the game with -Wl,-rpath,'$ORIGIN'; or link the "
     "library into the game statically.",
     "libSDL-1.2.so.0 in /game/racer, needed by /game/shuttle/shuttle: move it beside shuttle.",
     "loader"},
    {"lib.not-on-card", FAT_DECIDES, "The game needs a library found nowhere on the card",
     "The game needs a library that isn't part of glibc and that lies nowhere on the card: "
     "whether the console's firmware holds it is what the check can't see. Where it doesn't, the "
     "console's loader stops the game at once (\"cannot open shared object file\").",
     "None, where the firmware holds it; else ship the library beside the game and link the game "
     "with -Wl,-rpath,'$ORIGIN', or link the library into the game statically.",
     "shuttle needs libSDL-1.2.so.0: put it beside shuttle, linked with -Wl,-rpath,'$ORIGIN'.",
     "loader"},
    {"lib.too-many", FAT_DECIDES, "The game needs more libraries than the check looks for",
     "The game needs more libraries beyond glibc than the check looks for on the card (it reads "
     "each that it finds): what the others do, it can't tell.",
     "None, where the others lie where the console's loader looks; else link them into the game "
     "statically.",
     "A game that needs a dozen libraries of its own.", ""},
    {"note.linux-newer", NO_STATUS, "The static game's C library was built for a newer Linux",
     "A static game whose C library was built for a newer Linux than the firmware's, and "
     "doesn't check that as it starts (glibc 2.36 and newer don't): it starts, and may stop "
     "where it asks Linux for what the console's lacks.",
     "Build the game with the console's glibc.",
     "A static shuttle built with glibc 2.36 for Linux 3.2.", "linux glibc",
     "its C library was built for Linux {linux_needed} (its ABI note), and the {full_name} has "
     "{kernel}: it doesn't check that as it starts (glibc 2.36 and newer don't), but may stop "
     "where it asks Linux for what the console's lacks.",
     nullptr},
    {"game.tables-unread", FAT_DECIDES,
     "The game's headers or tables take more than the check reads",
     "The game's headers, its dynamic tables (its libraries, the glibc versions it needs) or its "
     "build attributes take more than the check reads of a table, or of a program in all: what "
     "they ask of the console can't be told here.",
     "None, if the game runs on the console; where it stops at once, readelf -d -V -A of it on a "
     "PC names the libraries, the versions of glibc and the CPU that it needs.",
     "A game whose dynamic string table says it holds a megabyte.", "glibc",
     "a program this check can't judge: {table} takes more than it reads ({read_bounds}), and "
     "the libraries, versions of glibc or CPU that the game needs are there.",
     "none, if the game runs on the console; where it stops at once, readelf -d -V -A of it on a "
     "PC names the libraries, the versions of glibc and the CPU that it needs."},
    {"game.linux-check-unread", NO_STATUS, "A static game for a newer Linux, its check unread",
     "A static game whose C library was built for a newer Linux than the firmware's: glibc "
     "before 2.36 checks that as it starts, and stops (\"FATAL: kernel too old\"); the text of "
     "that check lies in its read-only data, past what the check reads, so it can't tell.",
     "Build the game with the console's glibc; or start it on the console and read its log.",
     "A static shuttle with megabytes of read-only data, built with glibc for Linux 3.2.",
     "linux glibc",
     "its C library was built for Linux {linux_needed} (its ABI note), and the {full_name} has "
     "{kernel}: if its C library checks that as it starts (glibc before 2.36 does), it stops at "
     "once (\"{too_old}\"); this check reads {table_most} of its read-only data (.rodata, where "
     "that check's text lies) at most, and can't tell.",
     nullptr},
    // The console's menu (of the consoles whose menu lists .ini files).
    {"menu.not-checked", NO_STATUS, "The menu's .ini files aren't in the folder given",
     "The console's menu lists the .ini files in the card's game folder; the folder given "
     "doesn't hold it, so the launcher's entry in the menu wasn't checked.",
     "Give the check the card's top folder.", "Check the card's root, not /game/shuttle.", "menu"},
    {"menu.no-ini", NO_STATUS, "No .ini lists the launcher",
     "The console's menu shows the games that the .ini files in the card's game folder list: "
     "with none for this launcher, the menu won't show it.",
     "Write the .ini that the report gives, in the card's game folder.",
     "/game/shuttle.ini, with path=\"/shuttle/shuttle.gpe\".", "menu"},
    {"menu.lists", NO_STATUS, "An .ini lists the launcher",
     "The console's menu shows the launcher by the .ini files named, which start it.",
     "Nothing to fix.", "/game/shuttle.ini holds path=\"/shuttle/shuttle.gpe\".", "menu"},
    {"menu.names-the-game", MENU_LOST, "An .ini starts the game without its launcher",
     "The .ini's path names the game itself, not its launcher: the menu starts the game without "
     "it, and isn't brought back after the game (no log is made).",
     "Write the launcher's .gpe as the .ini's path.",
     "path=\"/shuttle/shuttle\": write path=\"/shuttle/shuttle.gpe\".", "menu"},
    {"menu.entry-moved", SOME_FAIL, "An .ini names a launcher that has moved",
     "The .ini's path finds nothing, and a launcher of its name lies elsewhere: the menu shows the "
     "game, and choosing it starts nothing.",
     "Write the launcher's path as the .ini's path.",
     "path=\"/shuttle.gpe\" with the launcher in /game/shuttle: write \"/shuttle/shuttle.gpe\".",
     "menu"},
    {"menu.starts-nothing", SOME_FAIL, "An .ini lists a game that it can't start",
     "The .ini's path finds no file (or a folder): the menu shows the game, and choosing it "
     "starts nothing.",
     "Write as its path the .gpe of a game on the card, or delete the .ini.",
     "path=\"/racer/racer.gpe\" with no folder racer: delete racer.ini.", "menu"},
    // The logs that the launcher left on the card.
    {"log.not-made", NO_STATUS, "The launcher can make no log",
     "The log's path, beside the game, is a folder, lies in no folder, or has a name that FAT "
     "can't hold: the banner and the game's output go to the console's own output.",
     "Rename what takes the log's place, or the game.",
     "A folder shuttle_launcher.log: move it away.", ""},
    {"log.last-start", NO_STATUS, "What a log tells of the last start",
     "A log left on the card by the launcher tells of its last start on the console: the game "
     "it started, and what the game or its loader wrote (a missing library, a newer glibc).",
     "Where it tells of a failure, fix what it names.",
     "\"error while loading shared libraries: libSDL-1.2.so.0\": ship that library.", ""},
    {"log.changed-since", NO_STATUS, "The card has changed since a log's start",
     "The log tells of a start before the card changed: another program path, or launcher.conf "
     "or the game changed after it.",
     "None: start the game again for a fresh log.", "A log older than launcher.conf.", ""},
    // The card's folder as launcher-check reads it.
    {"card.unreadable", WRONG_ARGUMENT, "A folder or file of the card can't be read",
     "launcher-check can't read a folder or file of the folder given (its permissions, a card "
     "failing, a file changed as it was read): the report is of all the others, and its exit "
     "status says that it isn't whole.",
     "Make it readable (or copy the card again), and check it again.",
     "A game's file of mode 000 on the PC's copy of the card: chmod u+r it.", ""},
    {"card.link-not-followed", NO_STATUS, "A link in the folder, not followed",
     "A card's FAT holds no links, so the console sees none: launcher-check doesn't follow a "
     "link of the folder given, and checks the folder without it.",
     "Put the files that the link leads to in its place, if the card is to hold them.",
     "game/shuttle/data, a link to ../../data on the PC's copy of the card: copy the folder data "
     "there.",
     ""},
    {"card.path-too-long", NO_STATUS, "A path too long to be listed",
     "A file or folder of the folder given has a path from it longer than Linux takes, which no "
     "program on the console could open: launcher-check leaves it out of the check.",
     "Move it nearer the card's root, or shorten the names of its folders.",
     "A file in /game/shuttle's folders, nested so deep that its path has thousands of "
     "letters: move it to /game/shuttle.",
     ""},
    {"card.changed-while-read", WRONG_ARGUMENT, "The card's files changed while they were read",
     "Files of the folder given kept changing as the check read them (a copy onto the card still "
     "going on): it gives up, with no report, and its exit status says so.",
     "Let the copy end (or copy the card again), and check it again.",
     "A check while a file manager still copies the game onto the card: check it once the copy "
     "is done.",
     ""},
    // The card without a launcher.
    {"card.no-launcher", NO_LAUNCHER, "No launcher in the folder",
     "No .gpe in the folder or below holds the launcher: there is nothing it will do.",
     "Put the launcher in each game's folder, as steps 1 to 3 of the zip's README.txt say.",
     "/game/shuttle/shuttle.gpe is the game: follow the steps the report gives.", "zip"},
    {"card.game-without-launcher", NO_STATUS, "A game that the menu starts, with no launcher",
     "The .gpe is a game that the console's menu starts directly, with no launcher and no log.",
     "Rename the game, write its new name in launcher.conf, and copy the launcher as the .gpe "
     "(the steps the report gives).",
     "shuttle.gpe: rename it to shuttle, write \"shuttle\" in launcher.conf, copy the launcher "
     "as shuttle.gpe.",
     "zip"},
    {"card.another-game-in-folder", NO_STATUS, "Another game in the same folder",
     "A folder's launchers share its launcher.conf, which names one game: a launcher there "
     "starts one of them.",
     "Give each game a folder of its own.", "racer.gpe beside shuttle.gpe: move it to /game/racer.",
     ""},
};
// The count comes from the array itself, so a row added above is taken in by find_rule(),
// rule_list() and rules_markdown() with no number to update. The division has to stand after the
// table, where the compiler knows the array's bound.
const size_t rule_count = sizeof rules / sizeof rules[0];

// The rules' other wordings, for their cases.
const Wording wordings[] = {
    {"game.tables-unread#headers", "{damage}.",
     "none, if the game runs on the console; if its log says FAILED !, {replace_it}."},
    {"game.unknown-loader#no-name",
     "not a program for this console: it asks for a loader of no name, which no {family} has "
     "(this one's is {loader}).",
     "{replace_it}; or rebuild the game {rebuild_for}."},
    {"script.no-interpreter#none",
     "a script whose interpreter the firmware lacks: its first line names none; a console has "
     "{interpreters}.",
     "make it a script for {interpreters}, or start its interpreter from the card."},
    // A library that the loader finds for a game, as read_library judges
    // it: a part of the verdict's why, after the library's path.
    {"lib.found-stops#short",
     "a file of {size} bytes, not a library{refused} (\"{path}: file too short\")",
     "{replace_library}"},
    {"lib.found-stops#not-elf",
     "not a library: {kind}{refused} (\"{path}: ELF file version does not match current one\")",
     "{replace_library}"},
    {"lib.found-skipped",
     "not a library for this console: {kind}, which the console's loader "
     "passes over",
     "{replace_library}"},
    {"lib.found-stops#not-arm", "not a library for this console: {kind}{refused}",
     "{replace_library}"},
    {"lib.found-unjudged#headers", "{damage}", "{library_unjudged}"},
    {"lib.found-stops#damaged", "{damage}{refused}", "{replace_library}"},
    {"lib.found-stops#no-load",
     "a damaged library: none of its program headers is a part to load (PT_LOAD){refused}",
     "{replace_library}"},
    {"lib.found-stops#no-dynamic",
     "a damaged library: none of its program headers is its dynamic section (PT_DYNAMIC){refused}",
     "{replace_library}"},
    {"lib.found-stops#other-abi",
     "a library for the other ABI: built for the {its_abi}, whose calls the {models}'s glibc "
     "doesn't take: the game stops at once",
     "rebuild the library {library} {rebuild_for}."},
    {"lib.found-unjudged",
     "a library this check can't judge: {table} takes more than it reads ({read_bounds}), and "
     "the versions of glibc that it needs are there",
     "{library_unjudged}"},
    {"lib.found-stops#glibc-newer",
     "a library {newer_c_library} the game at once (\"version `{newest}' not found (required "
     "by {path})\")",
     "build the library {against_its_glibc}."},
    {"lib.found-stops#fortify-newer",
     "a library {newer_c_library} the game at once (\"version `{newest}' not found (required "
     "by {path})\")",
     "build the library with -D_FORTIFY_SOURCE=0 (or -U_FORTIFY_SOURCE): each symbol that needs "
     "a newer glibc is one of _FORTIFY_SOURCE's (__*_chk)."},
    {"lib.found-stops#cpu-newer",
     "a library for a newer CPU: its code is for {its_arch} (Tag_CPU_arch), and the "
     "{full_name}'s {cpu} runs ARM{arch}: the game stops at the first instruction the CPU lacks",
     "rebuild the library {library} {rebuild_for}."},
    {"lib.found-stops#hard-float",
     "a library built for hard float: it passes numbers in the registers of an FPU, and the "
     "{full_name} has none: the game stops at once",
     "rebuild the library {library} {rebuild_for}."},
};

// The words that several templates share, by name: each filled from the
// facts, the console's row and the phrases above it.
const struct {
    // The order of these entries matters: words() fills them from top to bottom, and each sees
    // only the ones already filled. rebuild_for names against_its_glibc, and library_unjudged
    // names replace_library; moved above what it names, either would show a marker such as
    // "{?against_its_glibc}". Punctuation is part of a phrase where it carries any:
    // use_its_version opens with "; " and ends with a full stop, so a template writes
    // {rebuild_for}{use_its_version} with nothing between or after, while replace_it has no full
    // stop and its templates add one.
    const char *name, *text;
} phrases[] = {
    {"replace_it", "put the game for the {full_name} there, under that name"},
    {"against_its_glibc", "against the console's own glibc {glibc} as the sysroot (--sysroot), "
                          "never Debian's armel glibc, whose start files alone need GLIBC_2.34"},
    {"rebuild_for", "(now {code}) for the {full_name}: gcc {flags}, {against_its_glibc}"},
    {"use_its_version", "; or use the game's version for the {full_name}."},
    {"replace_library", "put the library {library} for the {full_name} there (the one the game "
                        "was built with), or link it into the game statically."},
    {"library_unjudged", "none, if the game runs on the console; if its log says the loader "
                         "stopped it, {replace_library}"},
    {"refused", ": the console's loader refuses it, and stops the game at once"},
    {"newer_c_library",
     "built for a newer C library: it needs {needs}, and the {full_name}'s glibc "
     "is {glibc}: the console's loader stops"},
    {"unix_line_ends", "save it with Unix line ends (LF), as any programmer's editor can."},
};

namespace
{

// A fact of a console, by the name that a rule's facts give it.
std::string fact(const Console &console, const std::string &name)
{
    // The names tested here are those of a rule's facts column, not those of a template's braces,
    // which row_fact() knows. The two sets overlap but differ: "linux" here is {kernel} there,
    // "abi" is {abi_name}, and "loader" gives "loader " and the path here but the bare path there.
    // The ABI's name is returned without a label, unlike the other facts.
    if (name == "abi")
        return console.abi_name;
    // The std::string around the label is needed: the console's fields are C strings, and + can't
    // join two of those. The same holds for the branches below that begin with a label.
    if (name == "loader")
        return std::string("loader ") + console.loader;
    // This is the version that a reader's template shows as {glibc}, so the facts line and a
    // verdict's why agree, both being taken from the same field of the console's row.
    if (name == "glibc")
        return std::string("glibc ") + console.glibc;
    // The field is called kernel, while the facts column says "linux". A row that wrote "kernel"
    // in its facts would match no branch, and the bare word would be printed.
    if (name == "linux")
        return std::string("Linux ") + console.kernel;
    // The arch field holds the architecture without its "ARM", which is added here, just as the
    // templates write ARM{arch}. A console's row that held "ARM" in that field too would show it
    // twice in both places.
    if (name == "cpu")
        return std::string("CPU ") + console.cpu + " (ARM" + console.arch + ")";
    // The flags are printed whole, spaces and all. That does no harm to the splitting in
    // facts_of(), which cuts the rule's list of names before it calls this function, not the text
    // that comes back.
    if (name == "flags")
        return std::string("gcc flags ") + console.flags;
    // The charset's name is shown as the console's row writes it. The rules that turn on it are
    // those where launcher.conf's word, or a file's name, has letters that the console shows
    // otherwise.
    if (name == "charset")
        return std::string("names in ") + console.charset;
    // The field is a C string, so strcmp compares its letters; == would compare two addresses.
    // Only "ini" gives the first wording: whatever else the field holds is described as a menu
    // that goes by the .gpe, so a third kind of menu needs a branch of its own here.
    if (name == "menu")
        return std::string("menu by ") + (strcmp(console.menu, "ini") == 0
                                              ? "the .ini files in the card's game folder"
                                              : "the .gpe on the card");
    // The zip is the console's own download, named so that a reader of the launcher's rules can
    // see which one to copy the launcher from.
    if (name == "zip")
        return std::string("zip ") + console.zip;
    // A name that no branch knows is returned as it is, so a slip in a row's facts, say "glib",
    // shows as that bare word in the explanation and on the rules page instead of disappearing.
    return name;
}

// The facts that a rule turns on, of a console: "GP2X Wiz: glibc 2.3.6; ...".
std::string facts_of(const Rule &rule, const Console &console)
{
    // A rule with "" for its facts gets the three that decide whether a program starts at all:
    // path.too-deep, for one, shows the ABI, loader and glibc. The test reads the first character,
    // so a row's facts may be empty but must not be null.
    std::string names = *rule.facts ? rule.facts : "abi loader glibc";
    // The line opens with the console's full name, as explanation() and rules_markdown() print one
    // such line for each console under the same heading and nothing else tells them apart.
    std::string text = std::string(console.full_name) + ": ";
    // Splits the names at single spaces. With "abi flags", 9 characters, the first round has start
    // 0 and end 3 and takes "abi"; the second has start 4 and end 9 and takes "flags"; start is
    // then 10 and the loop ends. end has no value at first, but the body sets it before the loop's
    // step reads it. Two spaces in a row would make an empty name, and so a "; " with nothing
    // after it.
    for (size_t start = 0, end; start < names.size(); start = end + 1) {
        // The search begins at start, the first letter of the current name, so the space found is
        // the one that closes this name. The space before it was already stepped over by the + 1
        // in the loop's step.
        end = names.find(' ', start);
        // The last name has no space after it. Without this line end would stay npos, and end + 1
        // in the loop's step would wrap round to 0, so the names would be read from the beginning
        // again without end.
        if (end == std::string::npos)
            end = names.size();
        // start is 0 only for the first name, which therefore gets no "; " before it. The length
        // given to substr is end - start, so the space at end isn't part of the name; with it,
        // fact() would know none of them.
        text += (start ? "; " : "") + fact(console, names.substr(start, end - start));
    }
    return text;
}

// Text for Markdown, its marks escaped.
std::string md(const std::string &text)
{
    // The result is text for the middle of a line: it escapes marks that count anywhere, but not a
    // "#" or "-", which count only where a line begins. The rules' explanations and facts are put
    // after a label, so "#!/bin/sh" in an example makes no heading. A title does open a line in
    // its rule's section, so no title should begin with such a mark.
    std::string out;
    for (char c : text) {
        // Each mark gets its own backslash: __*_chk comes out as \_\_\*\_chk, where Markdown would
        // otherwise take the underscores and the star for emphasis. The "|" matters most in the
        // table of rules, where it would start a new cell. The loop goes byte by byte, which keeps
        // UTF-8 whole: the bytes of a letter such as é are all above ASCII and match none of the
        // marks. strchr would also match a zero byte, but the texts come from C strings, which
        // hold none.
        if (strchr("\\`*_<>|[]~", c))
            out += '\\';
        out += c;
    }
    return out;
}

// The status as explanation(), rule_list() and rules_markdown() all show it, so that the three
// agree: "-" for a note, else the number that is the check's exit status. NO_STATUS is tested
// first because it stands for no exit status and must not be printed as one.
std::string status_of(const Rule &rule)
{
    return rule.status == NO_STATUS ? "-" : number(static_cast<unsigned long long>(rule.status));
}

// A fact of the console's row or of its family, by its name in a template;
// false for none.
bool row_fact(const Console &console, const std::string &name, std::string &out)
{
    // The names that any template may use without its reader giving them as facts. The table is
    // made again at each call, as its values are the fields of the console passed in; it holds
    // only pointers, so that costs little. A new field of the console's row can be used in a
    // template once it has a line here. Names may hold only lowercase letters and _, or fill()
    // won't take them for names.
    const struct {
        const char *name, *value;
    } row[] = {{"name", console.name},
               {"models", console.models},
               {"full_name", console.full_name},
               {"loader", console.loader},
               {"abi_name", console.abi_name},
               {"zip", console.zip},
               {"glibc", console.glibc},
               {"kernel", console.kernel},
               {"cpu", console.cpu},
               {"march", console.march},
               {"arch", console.arch},
               {"charset", console.charset},
               {"flags", console.flags},
               {"family", family}};
    // Within this loop fact is an entry of the table above and hides the function fact(). The
    // comparison is between a std::string and a C string, and so goes by their letters. No two
    // entries share a name, so their order has no effect.
    for (const auto &fact : row)
        if (name == fact.name) {
            // The value is copied from a C string, so a field that a template names must not be
            // null in the console's row; an empty one is fine and puts nothing in the text.
            out = fact.value;
            return true;
        }
    // This name stands apart from the table because its value isn't one string but has to be
    // joined from an array. The array is the same for all consoles, so the console passed in plays
    // no part in it.
    if (name == "interpreters") {
        // The loop below tells the first interpreter by out being empty. Text left in out by the
        // caller would be kept, and would put a ", " before the first one. With two entries, a and
        // b, the result is "a, b".
        out.clear();
        for (const char *interpreter : interpreters)
            out += (out.empty() ? "" : ", ") + std::string(interpreter);
        return true;
    }
    // out is left as it was here, and fill() doesn't use it then: it goes on to the phrases with
    // the same name.
    return false;
}

// The template text filled in one pass: each {name} (of lowercase letters
// and _) from facts, the row, or the phrases filled so far; other braces are
// kept. What a fact holds is never read for names.
std::string fill(const char *text, const Facts &facts, const Console &console,
                 const Facts &phrases_filled)
{
    // For the words of a verdict, words() runs this first over each phrase, then over why and
    // change. What is appended here is never gone over again, so a phrase reaches a template only
    // in its filled form, out of phrases_filled.
    std::string out;
    // Walks the template up to its closing zero byte, so text must not be null: words() tests why
    // and change before it passes them, and each entry of phrases[] has its text.
    for (const char *at = text; *at; ++at) {
        // length is the number of name characters right after a "{", and 0 for anything else. For
        // "{its_arch}" it is 8. Capitals, digits and other signs aren't counted, so "{ORIGIN}"
        // gives 0 and is kept as plain text, as is a marker like "{?needs}".
        size_t length = *at == '{' ? strspn(at + 1, "abcdefghijklmnopqrstuvwxyz_") : 0;
        // A brace is taken for a name only if the name isn't empty and a "}" follows it at once.
        // Reading at[1 + length] stays within the string: strspn stops at the closing zero byte at
        // the latest, so the character read is that byte or one before it. Otherwise just this one
        // character is copied, and the letters after an unmatched "{" are copied one at a time in
        // the next rounds.
        if (!length || at[1 + length] != '}') {
            out += *at;
            continue;
        }
        // The name is taken without its braces, from the character after "{" for length
        // characters. value is there for row_fact() to write into, and is used only where that
        // returns true.
        std::string name(at + 1, length), value;
        // Both maps are searched with find, which adds nothing to them. Using [] on them would put
        // in an empty entry for each unknown name, and they are const here.
        Facts::const_iterator found = facts.find(name), phrase = phrases_filled.find(name);
        // The order of the three sources is a rule: a reader's fact comes before a field of the
        // console's row, and that before a phrase. A reader that gives a fact named "loader" would
        // thus replace the console's own loader in the text, which is why the game's loader has
        // the name its_loader. A name found in none of them becomes a visible marker: without the
        // fact its_abi, the text shows "{?its_abi}" in its place.
        if (found != facts.end())
            out += found->second;
        else if (row_fact(console, name, value))
            out += value;
        else if (phrase != phrases_filled.end())
            out += phrase->second;
        else
            out += "{?" + name + "}";
        // Moves to the "}", and the loop's ++at then steps over it. For "{arch}: it", length is 4:
        // from the "{" at 0, at goes to 5, the "}", and the next round begins at 6, the ":". One
        // more here would swallow the character after the name, which can be the closing zero
        // byte.
        at += length + 1;
    }
    return out;
}

} // namespace

// Turns a key and a reader's facts into the why and change of a verdict. The key is either a
// rule's ID, as "game.damaged", or a case of one, as "lib.found-stops#short", which is found in
// wordings[] alone. For "game.damaged" the why is the fact damage and a full stop, and the change
// is the phrase replace_it, with the console's full name in it, and a full stop.
Words words(const std::string &key, const Facts &facts, const Console &console)
{
    // Null means that no template has been found yet. Both stay null for a key that is in neither
    // table, and one of them can stay null where a rule has only the other.
    const char *why = 0, *change = 0;
    const Rule *rule = find_rule(key);
    if (rule)
        why = rule->why, change = rule->change;
    // Looked through after the rules, so a wording replaces the templates of a rule with the same
    // key. lib.found-skipped and lib.found-unjudged need this: their rows in rules[] have no
    // templates, and the words come from here. Both pointers are replaced together. The loop
    // doesn't stop at a match, so of two wordings with one key the last would count, whereas
    // find_rule() takes the first.
    for (const Wording &wording : wordings)
        if (key == wording.key)
            why = wording.why, change = wording.change;
    // The phrases are filled anew at each call, since they hold the facts and the console's fields
    // of this one verdict, which another game or console would change.
    Facts filled;
    // filled is both what fill() reads and what the loop adds to: that is how a phrase can name
    // those above it. A phrase must not name itself, as its own entry isn't ready while it is
    // filled. All phrases are filled, whether the template uses them or not, so one that needs a
    // fact this reader didn't give, such as {needs} in newer_c_library, gets a marker inside it,
    // which shows only if the template names that phrase. A template with {rebuild_for} therefore
    // needs the fact code.
    for (const auto &phrase : phrases)
        filled[phrase.name] = fill(phrase.text, facts, console, filled);
    Words out;
    // An unknown key doesn't stop the check but shows in the report: "game.typo" would give
    // "{?game.typo}" for both texts. So does a rule with no template of its own, such as
    // launch.starts, if its ID is passed here.
    out.why = why ? fill(why, facts, console, filled) : "{?" + key + "}";
    // Tested apart from why, because a rule can have the one without the other: note.linux-newer
    // and game.linux-check-unread have nullptr for their change. For these, why is filled as usual
    // and change holds only the marker with the key, so a caller should take just the why of a
    // note.
    out.change = change ? fill(change, facts, console, filled) : "{?" + key + "}";
    return out;
}

// The ID must match in full, capitals included, so a key with a "#" and a case after it finds no
// rule here. The pointer returned leads into the constant table: it stays good for as long as the
// program runs, and the caller must not free it. An unknown ID gives null, which a caller has to
// test before use.
const Rule *find_rule(const std::string &id)
{
    // A plain search from the first row to the last is enough for a table of this size, and leaves
    // the rows free to stand in the report's order, where a binary search would need them sorted
    // by ID.
    for (size_t i = 0; i < rule_count; ++i)
        if (id == rules[i].id)
            return &rules[i];
    return 0;
}

// The plain text of one rule, for one console or, with console null, for each of them. It uses the
// rule's general columns only, never why and change, which make sense only with the facts of a
// real game. It prints the text as written, without md(), as it isn't Markdown.
std::string explanation(const Rule &rule, const Console *console)
{
    std::string text = std::string(rule.id) + ": " + rule.title + "\n";
    // A note is told apart before anything else because status_meanings is indexed by the status:
    // NO_STATUS has no meaning there to look up. A new status that a rule can give needs its entry
    // in that array, or this line would read past it.
    text += rule.status == NO_STATUS ? std::string("A note: it makes no verdict.\n")
                                     : "Its verdict: status " + status_of(rule) + ", " +
                                           status_meanings[rule.status] + ".\n";
    text += std::string("What the console does: ") + rule.does + "\n";
    text += std::string("How to fix it: ") + rule.fix + "\n";
    text += std::string("For example: ") + rule.example + "\n";
    text += "The console's facts:\n";
    // The number of consoles is taken from the array's size, so a console added to it appears in
    // each explanation without a change here.
    size_t count = sizeof consoles / sizeof consoles[0];
    // A null console lets every row through; the test for it comes first, so that its name is read
    // only where there is one. The names are compared, not the addresses, so a copy of a console's
    // row works as well. A console whose name isn't in the array leaves the heading above with no
    // line under it.
    for (size_t i = 0; i < count; ++i)
        if (!console || strcmp(console->name, consoles[i].name) == 0)
            text += "  " + facts_of(rule, consoles[i]) + "\n";
    return text;
}

// One line for each rule, in columns for a terminal: the ID, its status or "-", and the title, in
// the order of the table, which groups the rules by the part of the report they belong to.
std::string rule_list()
{
    std::string text;
    for (size_t i = 0; i < rule_count; ++i) {
        std::string id = rules[i].id;
        // Pads the ID with spaces to 30 characters so that the statuses stand in one column:
        // "conf.missing", 12 characters, gets 18 spaces. The size() + 1 is for an ID of 30 or
        // more, which keeps all its letters and one space before the status, where a plain resize
        // to 30 would cut it. The type is given to std::max because size() and 30 have different
        // types, from which it couldn't choose one.
        id.resize(std::max<size_t>(id.size() + 1, 30), ' ');
        text += id + status_of(rules[i]) + "  " + rules[i].title + "\n";
    }
    return text;
}

// The whole rules page as one string, made from the tables alone: first a table of all rules, then
// a section for each. As it reads no why or change, new words in those templates, in wordings[] or
// in phrases[] don't alter the page, while a change to another column, or to a console's facts,
// does.
std::string rules_markdown()
{
    // This opening is Markdown already and so doesn't go through md(), which would escape its
    // heading's code marks and the table's bars. Its last two lines are the table's head: the rows
    // of the loop below have to follow them directly, since a blank line between would end the
    // table.
    std::string text =
        "# The card check's rules\n"
        "\n"
        "<!-- Made by `launcher-check --explain --format=markdown` from checker/rules.cpp: "
        "edit that. -->\n"
        "\n"
        "Each verdict and each note of the card check's report names the rule that decided it, "
        "on a line `rule: ID`. `launcher-check --explain ID` prints a rule's explanation, "
        "with `--console NAME` for that console's facts; the page shows it beside each verdict.\n"
        "\n"
        "An ID stays as it is once published: a rule that comes to mean something else gets a "
        "new ID, and the old one is no longer used.\n"
        "\n"
        "The status is the exit status of `launcher-check` that the rule's verdict gives; a "
        "note's rule (-) makes no verdict.\n"
        "\n"
        "| ID | status | title |\n"
        "| --- | --- | --- |\n";
    // The ID stands between backquotes and isn't passed through md(): inside a code span Markdown
    // prints a backslash as it is, so an escaped ID would show it. An ID must therefore hold no
    // backquote or "|" itself. The title is ordinary text in a cell and does need the escaping.
    for (size_t i = 0; i < rule_count; ++i)
        text += std::string("| `") + rules[i].id + "` | " + status_of(rules[i]) + " | " +
                md(rules[i].title) + " |\n";
    // A second pass over the same rows, since the table above has to be complete before the first
    // section begins. Both passes keep the order of rules[], so the sections follow the table's
    // rows.
    for (size_t i = 0; i < rule_count; ++i) {
        const Rule &rule = rules[i];
        // The newline before "##" leaves a blank line after the table or the section before, and
        // the two after the ID set the title apart as a paragraph. As in explanation(), a note is
        // singled out before status_meanings is indexed. The meaning is put in without md(), so it
        // has to be free of Markdown's marks.
        text += std::string("\n## `") + rule.id + "`\n\n" + md(rule.title) + " (" +
                (rule.status == NO_STATUS
                     ? std::string("a note")
                     : "status " + status_of(rule) + ": " + status_meanings[rule.status]) +
                ").\n\n";
        // The labels of this list are those of explanation(), so the page and the command say the
        // same of a rule; a label changed in one place should be changed in the other. The
        // escaping is done on the rule's text only, which leaves the "- " that makes the list item
        // in force.
        text += "- What the console does: " + md(rule.does) + "\n";
        text += "- How to fix it: " + md(rule.fix) + "\n";
        text += "- For example: " + md(rule.example) + "\n";
        // The list item ends with a colon and a newline, and the consoles' lines follow as its own
        // inner list. No blank line goes between them.
        text += "- The consoles' facts:\n";
        // The page is for the readers of all consoles, so each one gets its line, with no choice
        // by name as in explanation(). The two spaces before the "-" put the line under the item
        // above; without them the consoles would stand as items of the rule's own list. The facts
        // go through md() too, as flags and names can hold an underscore or another mark.
        for (const Console &console : consoles)
            text += "  - " + md(facts_of(rule, console)) + "\n";
    }
    return text;
}
