// launcher-check: the card check on a PC, of a card's folder on its disk.
//   launcher-check --console NAME [--at PATH_ON_CARD] [--format=text|json] [--] FOLDER
//   launcher-check --explain [ID] [--console NAME] [--format=text|json|markdown]
// Prints the report (or, --explain, a rule of the check, rules.cpp, or the
// list of them); the exit status is the verdict (status.h), or 4 where a
// folder or file can't be read: each is named, and the report is of all
// the others.
//
// It reads nothing outside FOLDER: links are not followed (a card's FAT
// holds none), each folder is listed once, and each file is opened from
// FOLDER part by part, without blocking, and read only while it is still a
// file. What the card supplies (names, words) is printed with its control
// bytes escaped. What it doesn't read (a link, a path too long, a file that
// can't be read) is said on stderr, with its rule on the next line.

#include "card_check.h"
#include "card_names.h"
#include "console.h"
#include "place.h"
#include "rules.h"
#include "status.h"
#include "verdict.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace
{

const char program[] = "launcher-check";

const char usage[] = "Usage: launcher-check --console NAME [--at PATH_ON_CARD]\n"
                     "                      [--format=FORMAT] [--] FOLDER\n"
                     "       launcher-check --explain [ID] [--console NAME] [--format=FORMAT]\n"
                     "Says what each launcher in FOLDER (a card's root, or one game's folder)\n"
                     "will do when the console's menu starts it, and the rule that decides it.\n"
                     "\n"
                     "  --console NAME     the console: %s\n"
                     "  --at PATH_ON_CARD  where FOLDER lies on the card. A folder holding a\n"
                     "                     launcher itself is taken for a game's folder whose\n"
                     "                     path on the card is unknown; --at gives it (such as\n"
                     "                     --at /game/shuttle, or --at / for the card's root).\n"
                     "  --format=FORMAT    text (the default), or json: the report as data.\n"
                     "  --explain [ID]     explains the rule ID of the report's \"rule: ID\"\n"
                     "                     lines, with the facts of the console given, or of\n"
                     "                     each; without ID, lists the rules. Its FORMAT may\n"
                     "                     also be markdown, the rules as docs/rules.md.\n"
                     "  --help             shows this, --version the version.\n"
                     "  --                 ends the options: FOLDER may then begin with -.\n"
                     "Options take their value as --console wiz or --console=wiz.\n"
                     "\n"
                     "%s";

// What each exit status says, and their order, in lines of at most 68
// characters, a status's number on the line of its first word.
std::string exit_statuses()
{
    std::string words = "Exit status:";
    for (size_t i = 0; i < status_count; ++i)
        words += std::string(i ? ", " : " ") + number(i) + "\t" + status_meanings[i];
    words += "; of several, the worst in the order";
    for (size_t i = 0; i < ranked_count; ++i)
        words += std::string(i ? ", " : " ") + number(statuses_worst_first[i]);
    words += ".";
    std::string text, line;
    for (size_t start = 0, end; start < words.size(); start = end + 1) {
        end = std::min(words.find(' ', start), words.size());
        std::string word = words.substr(start, end - start);
        if (!line.empty() && line.size() + 1 + word.size() > 68) {
            text += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    text += line + "\n";
    std::replace(text.begin(), text.end(), '\t', ' ');
    return text;
}

// Each console by its name, with the models it also takes where they are
// more than its name in capitals: "f100 (F100, F200), wiz, caanoo".
std::string consoles_named()
{
    std::string text;
    for (size_t i = 0; i < sizeof consoles / sizeof consoles[0]; ++i) {
        text += std::string(i ? ", " : "") + consoles[i].name;
        if (strcasecmp(consoles[i].name, consoles[i].models) != 0)
            text += std::string(" (") + consoles[i].models + ")";
    }
    return text + ", in any capitals";
}

// A wrong argument: one line, and where to read how it's used.
int wrong(const std::string &what)
{
    fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program, shown(what).c_str(),
            program);
    return WRONG_ARGUMENT;
}

// The folder given, as typed, for messages.
std::string given;
// What was said on stderr of the folder given, for --format=json: the
// folders and files that can't be read, and those not listed.
std::vector<Finding> unread_said, unlisted_said;

// Says what on stderr, its rule on the next line, and keeps it in said.
void say(std::vector<Finding> &said, const char *rule, const std::string &what)
{
    fprintf(stderr, "%s: %s\n    rule: %s\n", program, shown(what).c_str(), rule);
    said.push_back(Finding{rule, {what}});
}

// A folder or file of the folder given (relative: its path from it) that
// can't be read, with why: false.
bool unreadable(const char *what, const std::string &relative, const char *why)
{
    std::string path = relative.empty() ? given : given + "/" + relative;
    say(unread_said, "card.unreadable",
        std::string("can't read ") + what + " " + path + ": " + why);
    return false;
}

// Whether argv[i] is the option, as "--name VALUE" or "--name=VALUE"; then
// value is set, and i moved past it. False for another argument, and for
// the option without its value (missing set).
bool option(int argc, char **argv, int &i, const char *name, const char *&value, bool &missing)
{
    size_t length = strlen(name);
    if (strncmp(argv[i], name, length) != 0)
        return false;
    if (argv[i][length] == '=') {
        value = argv[i] + length + 1;
        return true;
    }
    if (argv[i][length] != '\0')
        return false;
    if (i + 1 == argc) {
        missing = true;
        return false;
    }
    value = argv[++i];
    return true;
}

// The longest path from the folder given that is listed: Linux's, past
// which no program on the console can open a file by its path.
const size_t longest_path = PATH_MAX - 1;

// Opens relative (a path from the folder given, "" for itself) from root,
// part by part, following no link: a folder or a file of the folder given,
// never one outside it. -1 with errno set otherwise.
int open_beneath(int root, const std::string &relative, int flags)
{
    int at = dup(root);
    const std::vector<std::string> parts =
        relative.empty() ? std::vector<std::string>() : parts_of(relative);
    for (size_t i = 0; at >= 0 && i < parts.size(); ++i) {
        bool last = i + 1 == parts.size();
        int next =
            openat(at, parts[i].c_str(),
                   (last ? flags : O_RDONLY | O_DIRECTORY) | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        int error = errno;
        close(at);
        errno = error;
        at = next;
    }
    return at;
}

// A file or folder listed, by its path from the folder given.
struct Listed {
    std::string path;
    bool folder;
    unsigned long long size;
};

// Lists the files of the folder given (open as root) and of its folders,
// with their sizes; false with a message for each folder that can't be
// read, whose files are left out. Each folder is listed once, by its device
// and inode (a bind mount of a folder inside itself would lead back), and
// one at a time, whatever the depth.
bool list(std::vector<Listed> &listing, int root)
{
    std::set<std::pair<dev_t, ino_t>> listed;
    std::vector<std::string> folders(1, "");
    bool ok = true;
    while (!folders.empty()) {
        std::string relative = folders.back();
        folders.pop_back();
        int dir = open_beneath(root, relative, O_RDONLY | O_DIRECTORY);
        DIR *entries = dir < 0 ? 0 : fdopendir(dir);
        if (!entries) {
            ok = unreadable("the folder", relative, strerror(errno)) && ok;
            if (dir >= 0)
                close(dir);
            continue;
        }
        struct stat st;
        if (fstat(dir, &st) != 0 || !listed.insert(std::make_pair(st.st_dev, st.st_ino)).second) {
            closedir(entries);
            continue;
        }
        for (;;) {
            errno = 0;
            struct dirent *entry = readdir(entries);
            if (!entry) {
                if (errno != 0)
                    ok = unreadable("the folder", relative, strerror(errno)) && ok;
                break;
            }
            std::string name = entry->d_name;
            std::string child = relative.empty() ? name : relative + "/" + name;
            if (name == "." || name == ".." ||
                fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue; // gone since it was listed
            if (child.size() > longest_path)
                say(unlisted_said, "card.path-too-long",
                    "not listed, as its path has over " + number(longest_path) +
                        " bytes: " + child);
            else if (S_ISDIR(st.st_mode)) {
                listing.push_back(Listed{child, true, 0});
                folders.push_back(child);
            } else if (S_ISREG(st.st_mode)) {
                listing.push_back(
                    Listed{child, false, static_cast<unsigned long long>(st.st_size)});
            } else if (S_ISLNK(st.st_mode)) {
                say(unlisted_said, "card.link-not-followed",
                    "not followed, as a card holds no links: " + child);
            } // a FIFO, a device, a socket: no file on a card
        }
        closedir(entries);
    }
    return ok;
}

// The size bytes of the file at relative from offset on (fewer when it is
// shorter) in out, its size in file_size and its modification time (ms) in
// time; none where whole and it is bigger. 0, or why it can't be read: a
// FIFO put in its place since it was listed, say, which isn't waited for.
const char *read_bytes(int root, const std::string &relative, unsigned long long offset,
                       unsigned long long size, bool whole, std::string &out,
                       unsigned long long &file_size, long long &time)
{
    int fd = open_beneath(root, relative, O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return strerror(errno);
    struct stat st;
    bool file = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!file) {
        close(fd);
        return "no longer a file";
    }
    file_size = static_cast<unsigned long long>(st.st_size);
    time = static_cast<long long>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    out.clear();
    char block[65536];
    while (out.size() < size && !(whole && file_size > size)) {
        unsigned long long left = size - out.size();
        ssize_t got = pread(fd, block, left < sizeof block ? left : sizeof block,
                            static_cast<off_t>(offset + out.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno != EAGAIN) {
            int error = errno;
            close(fd);
            return strerror(error);
        }
        if (got <= 0)
            break;
        out.append(block, static_cast<size_t>(got));
    }
    close(fd);
    return 0;
}

// --explain: the rule of ID id (0 for the list of them all), of console
// (0 for each), in format.
int explain_rules(const char *id, const Console *console, const std::string &format)
{
    if (!id) {
        if (format == "markdown") {
            fputs(rules_markdown().c_str(), stdout);
        } else if (format == "json") {
            std::string text = "[";
            for (size_t i = 0; i < rule_count; ++i)
                text +=
                    std::string(i ? ",\n " : "") + "{\"id\": " + json_string(rules[i].id) +
                    ", \"status\": " +
                    (rules[i].status == NO_STATUS ? std::string("null") : number(rules[i].status)) +
                    ", \"title\": " + json_string(rules[i].title) + "}";
            fputs((text + "]\n").c_str(), stdout);
        } else {
            fputs(rule_list().c_str(), stdout);
        }
        return 0;
    }
    const Rule *rule = find_rule(id);
    if (!rule)
        return wrong(std::string("--explain: no such rule: ") + id +
                     "; launcher-check --explain lists them");
    if (format == "markdown")
        return wrong("--format=markdown: for the list of the rules alone");
    if (format == "json") {
        std::string facts = explanation(*rule, console);
        printf("{\"id\": %s, \"status\": %s, \"title\": %s, \"does\": %s, \"fix\": %s, "
               "\"example\": %s, \"explanation\": %s}\n",
               json_string(rule->id).c_str(),
               rule->status == NO_STATUS ? "null" : number(rule->status).c_str(),
               json_string(rule->title).c_str(), json_string(rule->does).c_str(),
               json_string(rule->fix).c_str(), json_string(rule->example).c_str(),
               json_string(facts).c_str());
        return 0;
    }
    fputs(explanation(*rule, console).c_str(), stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const char *console_name = 0;
    const char *folder = 0; // or, --explain, the rule's ID
    std::string at;
    std::string format = "text";
    bool explain = false;
    // Each argument after "--" is the folder, whatever it begins with.
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const char *value = 0;
        bool missing = false;
        if (options && arg == "--") {
            options = false;
        } else if (!options || arg.size() < 2 || arg[0] != '-') {
            if (folder)
                return wrong(std::string(explain ? "one rule only" : "one folder only") +
                             "; also given: " + argv[i]);
            folder = argv[i];
        } else if (arg == "--help" || arg == "-h") {
            printf(usage, consoles_named().c_str(), exit_statuses().c_str());
            return 0;
        } else if (arg == "--version") {
            printf("%s %s\n", program, LAUNCHER_VERSION);
            return 0;
        } else if (option(argc, argv, i, "--console", value, missing)) {
            console_name = value;
        } else if (option(argc, argv, i, "--format", value, missing)) {
            format = value;
            if (format != "text" && format != "json" && format != "markdown")
                return wrong("--format: " + format + ": text, json or markdown");
        } else if (arg == "--explain") {
            explain = true;
        } else if (arg.compare(0, 10, "--explain=") == 0) {
            explain = true;
            folder = argv[i] + 10;
        } else if (option(argc, argv, i, "--at", value, missing)) {
            std::string why;
            if (!place_on_card(value, at, why))
                return wrong(std::string("--at: ") + value + ": " + why);
        } else if (missing) {
            return wrong(arg + " without its value");
        } else {
            return wrong("unknown option: " + arg);
        }
    }
    const Console *console = console_name ? find_console(console_name) : 0;
    if (console_name && !console)
        return wrong(std::string("no such console: ") + console_name + "; there are " +
                     consoles_named());
    if (explain)
        return explain_rules(folder, console, format);
    if (format == "markdown")
        return wrong("--format=markdown: with --explain alone");
    if (!console)
        return wrong("which console? --console NAME is missing");
    if (!folder)
        return wrong("which folder? FOLDER is missing");
    int root = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) {
        int error = errno;
        fprintf(stderr, "%s: %s is no folder that can be read: %s\n", program,
                shown(folder).c_str(), error == ENOTDIR ? "not a folder" : strerror(error));
        return WRONG_ARGUMENT;
    }

    given = folder;
    std::vector<Listed> listing;
    bool all_read = list(listing, root);
    // A file that can't be read is named, and the check made again without
    // it: the report is of all the others.
    std::set<std::string> unread;
    for (;;) {
        CardCheck check(*console, at);
        for (const Listed &listed : listing) {
            if (listed.folder) {
                check.add_folder(listed.path);
            } else if (!unread.count(listed.path)) {
                check.add_file(listed.path);
                check.supply_size(listed.path, listed.size);
            }
        }
        // Each round reads what the last one asked for; a file that is
        // shorter than its size said would be asked for again and again,
        // and the rounds make no progress.
        bool again = false;
        while (!again && !check.run()) {
            // No report is made, but as data, what the check had.
            if (check.stalled()) {
                say(unread_said, "card.changed-while-read",
                    "the files changed while they were read");
                if (format == "json")
                    fputs(check.json(unread_said, unlisted_said).c_str(), stdout);
                return WRONG_ARGUMENT;
            }
            // Of a round, each file that can't be read, before the check
            // is made again.
            for (size_t i = 0; i < check.wanted().size(); ++i) {
                const CardCheck::Wanted &wanted = check.wanted()[i];
                std::string bytes;
                unsigned long long size;
                long long time;
                if (const char *why = read_bytes(root, wanted.path, wanted.offset, wanted.size,
                                                 wanted.whole, bytes, size, time)) {
                    unreadable("the file", wanted.path, why);
                    unread.insert(wanted.path);
                    again = true;
                    continue;
                }
                check.supply_size(wanted.path, size);
                check.supply_time(wanted.path, time);
                if (wanted.offset)
                    check.supply_range(wanted.path, wanted.offset, bytes);
                else if (!(wanted.whole && size > wanted.size))
                    check.supply(wanted.path, bytes);
            }
        }
        if (again)
            continue;
        fputs(format == "json" ? check.json(unread_said, unlisted_said).c_str()
                               : check.report().c_str(),
              stdout);
        return all_read && unread.empty() ? check.status() : WRONG_ARGUMENT;
    }
}
