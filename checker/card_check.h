#ifndef CARD_CHECK_H
#define CARD_CHECK_H

// The card check: what each launcher on a card (or in one game's folder)
// will do when a console's menu starts it, decided from the card's files as
// the launcher and the console's Linux would find them. It works on a list
// of the card's files and, as it asks for them, their first bytes or a
// range of them further on (a program's tables): those that launcher-check
// reads from the disk, or that the page reads from the files picked in the
// browser. It never writes anything.

#include "card_names.h"
#include "console.h"
#include "program_reader.h"
#include "status.h"
#include "verdict.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// text, safe to show on a terminal or in the page: its control characters
// (C0, DEL, C1, the line and paragraph separators, those that mark or turn
// the writing's direction) shown escaped, as \x1b or \u202e, and so its
// bytes outside UTF-8; the rest of UTF-8 as it is.
std::string shown(const std::string &text);
// text as a JSON string, quoted: the characters that shown() escapes as
// \uXXXX, and each byte outside UTF-8 as the console's character set reads
// it (a byte a letter, \u00e9 for 0xe9).
std::string json_string(const std::string &text);

// A part of the report that a rule decided: a verdict, a note, a finding
// (the logs' last starts, the menu's entries...), its lines as the card has
// them (the report shows them escaped, shown()); its rule, "" for none, is
// named on a line "    rule: ID" after its first line.
struct Finding {
    std::string rule;
    std::vector<std::string> lines;
};
// Its lines in the report.
std::string rendered(const Finding &finding);

// The most rounds of reads in a row without progress (run() false, the
// bytes supplied, run() again) before a check gives up: a file that is
// shorter than its size said (it changed as it was read) would be asked
// for again and again. CardCheck::stalled() says when they are over.
const int CHECK_ROUNDS = 8;

class CardCheck
{
  public:
    // The folder given: "" when it is the card's root or a game's folder
    // whose path on the card isn't known (a launcher in it says which),
    // else its path on the card ("/" for the root, "/game/shuttle").
    CardCheck(const Console &console, const std::string &at);

    // A file of the folder given, by its path from it ("game/shuttle/x"); or
    // a folder (its files imply their folders). A file's size is learnt as
    // it is read, of the files alone that the check reads: a browser takes
    // a while to find each file's size.
    void add_file(const std::string &path);
    void add_folder(const std::string &path);
    // The first bytes of a file that wanted() asked for (all of a shorter
    // one), and its size as it was read: before its bytes where it is known
    // then, and in any case before run() again; of a file asked for whole
    // that is bigger, its size alone. A file's bytes are kept to the end of
    // the round in which the last launcher that needs them is done.
    void supply(const std::string &path, const std::string &bytes);
    // The bytes of a file from offset on that wanted() asked for (those up
    // to its end, of a shorter one), kept as its first bytes are.
    void supply_range(const std::string &path, unsigned long long offset, const std::string &bytes);
    void supply_size(const std::string &path, unsigned long long size);
    // A file's modification time, in milliseconds since 1970, where it is
    // known: given with its bytes, and kept (a log older than launcher.conf
    // or the game tells of a card changed since); where time_wanted(), at
    // least.
    void supply_time(const std::string &path, long long milliseconds);
    // Whether the time of a file read is wanted: it isn't known, and the
    // card holds a log (*_launcher.log; once the launchers are found, one
    // of theirs), whose start it may be compared with.
    bool time_wanted(const std::string &path) const;
    // Whether the size of a file supplied is wanted: its bytes are kept, and
    // its size isn't known (a .gpe that isn't a launcher keeps none).
    bool size_wanted(const std::string &path) const;

    // Decides what it can. True when done: then status() and report() hold
    // the verdict; false when it needs the bytes that wanted() lists first.
    // Each round checks a batch of launchers (and searches a batch of
    // .gpe): the others wait for a later round.
    bool run();
    struct Wanted {
        std::string path;
        unsigned long long size;   // how many of its first bytes, or from offset on
        bool whole;                // wanted only if the file has at most size bytes: of a
                                   // bigger one, its size alone (supply_size, no supply)
        unsigned long long offset; // 0; else the bytes from there on (supply_range), never whole
    };
    const std::vector<Wanted> &wanted() const
    {
        return wanted_;
    }
    int status() const
    {
        return status_;
    }
    const std::string &report() const
    {
        return report_;
    }
    // Whether the check is over, its files changed as they were read: more
    // than CHECK_ROUNDS rounds in a row, to the last run(), made no
    // progress (no launcher was done, no file was found to be a launcher
    // or not, and no supply gave a file more bytes than any before it
    // while they were kept).
    bool stalled() const
    {
        return stalled_rounds_ > CHECK_ROUNDS;
    }
    // Each launcher's verdict and its lines of the report, in its order
    // (while the check isn't done, -1 for those not done yet); then, on a
    // console whose menu lists .ini files, each entry of the menu that
    // starts nothing and names no launcher's game, as its own.
    struct Launcher {
        int status;
        std::string report;
        // The same as data, as the card has them, for --format=json: its
        // path (or the .ini's, of a menu's entry of its own), the program
        // path that it starts, its log ("" for none); its own verdict's why
        // and change; and its parts, in the report's order.
        std::string path;
        bool entry;
        std::string program, log, why, change;
        std::vector<Finding> findings;
    };
    const std::vector<Launcher> &launchers() const
    {
        return launchers_;
    }
    // The report's parts before the launchers'.
    const std::vector<Finding> &head() const
    {
        return head_;
    }
    // The report as JSON, once done (or stalled: what it had): the console,
    // the status, the summary, the head's parts, each launcher's (Launcher),
    // and the parts said of the card's files that couldn't be read, unread,
    // and of those not listed (links, paths too long), unlisted.
    std::string json(const std::vector<Finding> &unread,
                     const std::vector<Finding> &unlisted) const;

  private:
    struct File {
        unsigned long long size; // unknown_size until its bytes are supplied
        unsigned name;           // its entry in names_, files_[name - 1]
        bool folder;
        bool on_card; // a name that the card's FAT can hold, in its character set
        // Whether it holds the launcher's own texts, once searched: a
        // record of the search, whose bytes needn't be kept.
        mutable enum { UNSEARCHED, HOLDS_TEXTS, LACKS_TEXTS } texts;
        long long time; // its modification time (ms), or unknown_time
    };
    // The launch that one launcher makes, as the console makes it.
    struct Launch {
        const File *gpe;
        std::string folder;  // the launcher's folder, in the console's bytes
        std::string shown;   // the same, for the report
        std::string where;   // the launcher, for the report
        bool path_known;     // the folder's place on the card
        std::string cwd;     // path_known: the folder on the console
        const File *conf;    // launcher.conf, or 0
        bool word_taken;     // launcher.conf's word, not the default
        std::string word;    // the game's name, as the launcher reads it
        std::string program; // the program path, for the report
        std::string path;    // the same, as the launcher makes it
        bool fits;           // path_known: the program path fits whole
        std::string log;     // the log's path, for the report
        std::string no_log;  // why no log is made, or ""
        // What the logs on the card tell of the starts on the console, a line each.
        std::vector<Note> starts;
    };
    void add(const std::string &path, bool folder);
    const File *file_of(unsigned name) const;
    const File *listed(const std::string &path) const;
    // Its path as added, and on_card in the console's bytes.
    std::string path_of(const File &file) const;
    std::string console_of(const File &file) const;
    const File *lookup(const std::string &path) const;
    const File *on_card(const std::string &console_path) const;
    bool bytes(const File &file, unsigned long long count, const std::string *&out,
               bool whole = false);
    bool ranges(const File &file, const std::vector<Range> &wanted);
    FileBytes held_bytes(const File &file) const;
    bool read_elf_of(const File &file, Elf &elf);
    bool is_launcher(const File &file, bool &complete);
    bool holds_launcher(const File &file, bool &complete);
    bool find_launchers();
    bool check_launchers();
    void keep_touched();
    void drop_bytes();
    bool runs_here(const File &launcher);
    int check_launcher(const File &gpe, bool path_known, const std::string &folder_at,
                       const File *&game);
    Launch launch_of(const File &gpe, bool path_known, const std::string &at);
    bool read_word(Launch &launch);
    void find_log(Launch &launch) const;
    bool read_logs(Launch &launch);
    void last_start(Launch &launch, const File &log, const std::string &b);
    bool game_verdict(const Launch &launch, Verdict &verdict);
    bool missing_game(const Launch &launch, const CardNames::Resolved &where, Verdict &verdict);
    void report(const Launch &launch, const Verdict &verdict);
    ProgramOutcome describe_program(const File &file);
    LibraryOutcome describe_library(const File &file, const std::string &name,
                                    const std::string &path);
    // What the libraries beyond glibc that a game which Linux starts needs
    // do to its start, onto verdict; false when bytes must be asked for first.
    bool judge_libraries(const Launch &launch, const File &game, const LibraryNeeds &needs,
                         Verdict &verdict);
    // Where an entry of a game's RPATH or RUNPATH leads on the card: the
    // folder (a console path from the folder given) and the path from it,
    // and the folder on the console for the report; false where it leads
    // off the card's files given.
    bool search_folder(const Launch &launch, const std::string &game_folder,
                       const std::string &entry, std::string &from, std::string &rest,
                       std::string &shown) const;
    std::string shown_on_console(const Launch &launch, const std::string &path) const;
    // A file near where a word leads, and the word that reaches it.
    struct Near {
        std::string word;
        const File *file;
    };
    std::vector<Near> near_games(const Launch &launch, const std::string &folder,
                                 const std::string &name, bool around) const;
    bool reaches(const Launch &launch, const std::string &word, const std::string &path) const;
    bool programs_among(std::vector<Near> &near);
    std::string move_beside(const Launch &launch, const std::string &word) const;
    std::string near_change(const Launch &launch, const std::vector<Near> &near) const;
    void no_launcher();
    // A line of the report: of the part at hand, or the first of a new
    // part of the rule of ID rule ("" for none).
    void line(const std::string &text);
    void line(const std::string &text, const char *rule);
    void finish();
    // The console's menu, where it lists the .ini files in the card's game/:
    // each .ini there, read and its path kept, a batch a round; true once
    // each is read. Then what the entries start, in the launchers' lines.
    struct MenuEntry {
        const File *ini;
        bool read;
        bool names;       // its [info] has a path
        std::string path; // the path, from the card's game/ on, in the console's bytes
    };
    bool read_menu();
    void judge_menu();
    std::string card_path(const File &file) const;
    std::string ini_to_write(const File &gpe, std::vector<std::string> &lines) const;

    const Console &console_;
    std::string at_;
    std::vector<File> files_;
    // The folder of the file added last, whose folders are added.
    std::string last_folder_;
    CardNames names_;
    // The first bytes of the files read, as last supplied, and the most
    // ever supplied of each while they are kept; and the ranges further on
    // read of it, by their offsets.
    struct Held {
        std::string bytes;
        size_t most;
        std::map<unsigned long long, std::string> pieces;
        Held() : most(0)
        {
        }
    };
    std::map<std::string, Held> bytes_;
    // The files whose bytes the task at hand (a launcher's check, a file's
    // search) has used or asked for; and the paths of those of the tasks not
    // done this round, whose bytes are kept past it.
    std::vector<const File *> touched_;
    std::set<std::string> kept_;
    // The tasks that asked for bytes this round (at most a batch), and
    // whether the last supplies or this round made progress.
    size_t begun_;
    bool progress_;
    int stalled_rounds_;
    // The files before searched_ are searched; the launchers, in the order
    // of their paths, once all are found; those before checked_ are done.
    size_t searched_;
    bool launchers_found_;
    std::vector<size_t> launcher_files_;
    // The logs (*_launcher.log), each with the folder of the launchers whose
    // starts it tells (the nearest above it that holds one), in the order
    // of those folders and then of their paths.
    std::vector<std::pair<std::string, size_t>> logs_;
    size_t checked_;
    // Where the folder given lies on the card, once the launchers are
    // found: known, with its path ("" for the root).
    bool path_known_;
    std::string at_known_;
    // Each launcher's game where it starts one, as its verdict found it,
    // and its verdict before its menu entries'.
    std::vector<const File *> games_;
    std::vector<int> own_status_;
    // The menu's: whether its .ini files lie in the folder given, in which
    // folder (a console path); the entries, those before menu_read_ read.
    bool menu_seen_;
    std::string menu_folder_;
    bool menu_listed_;
    std::vector<MenuEntry> entries_;
    size_t menu_read_;
    bool menu_judged_;
    // Whether a file's name is a log's (*_launcher.log).
    bool logs_listed_;
    std::vector<Wanted> wanted_;
    int status_;
    std::string report_;
    // The parts of the report at hand (the head, or a launcher's lines),
    // and those of the head; the launcher at hand's verdict, as data; the
    // report's last line.
    std::vector<Finding> findings_;
    std::vector<Finding> head_;
    Launcher block_;
    std::string summary_;
    std::vector<Launcher> launchers_;
};

#endif
