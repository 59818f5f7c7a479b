// launcher-check: the card check on a PC, of a card's folder on its disk.
//   launcher-check --console NAME [--at PATH_ON_CARD] FOLDER
// Prints the report; the exit status is the verdict (card_check.h).

#include "card_check.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const char usage[] = "Usage: launcher-check --console NAME [--at PATH_ON_CARD] FOLDER\n"
                     "Says what each launcher in FOLDER (a card's root, or one game's folder)\n"
                     "will do when the console's menu starts it. NAME is the console: %s.\n"
                     "A folder holding a launcher itself is taken for a game's folder whose\n"
                     "path on the card is unknown; --at gives it (such as --at /game/shuttle,\n"
                     "or --at / for the card's root).\n"
                     "Exit status: 0 each launcher starts its game, 1 one logs FAILED !,\n"
                     "2 one won't start and the menu won't come back, 3 no launcher found,\n"
                     "4 a wrong argument or a folder that can't be read, 5 one starts its\n"
                     "game but the console won't run the game, 6 one depends on what the\n"
                     "card's FAT decides (an 8.3 name); of several, the worst in the order\n"
                     "2, 1, 5, 6, 0.\n";

int wrong(const char *what, const char *detail = "")
{
    fprintf(stderr, "launcher-check: %s%s\n", what, detail);
    fprintf(stderr, usage, console_names().c_str());
    return WRONG_ARGUMENT;
}

// Adds the files under root/relative to check; false with a message when a
// folder can't be read.
bool list(CardCheck &check, const std::string &root, const std::string &relative)
{
    std::string path = relative.empty() ? root : root + "/" + relative;
    DIR *dir = opendir(path.c_str());
    if (!dir) {
        fprintf(stderr, "launcher-check: can't read the folder %s: %s\n", path.c_str(),
                strerror(errno));
        return false;
    }
    bool ok = true;
    while (struct dirent *entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        std::string child = relative.empty() ? name : relative + "/" + name;
        struct stat st;
        if (stat((root + "/" + child).c_str(), &st) != 0)
            continue; // a dangling link: no file on a card
        if (S_ISDIR(st.st_mode)) {
            check.add_folder(child);
            ok = list(check, root, child) && ok;
        } else if (S_ISREG(st.st_mode)) {
            check.add_file(child, static_cast<unsigned long long>(st.st_size));
        }
    }
    closedir(dir);
    return ok;
}

bool read_head(const std::string &path, unsigned long long size, std::string &out)
{
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    out.clear();
    char block[65536];
    while (out.size() < size) {
        unsigned long long left = size - out.size();
        ssize_t got = read(fd, block, left < sizeof block ? left : sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        out.append(block, static_cast<size_t>(got));
    }
    close(fd);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const char *console_name = 0;
    const char *folder = 0;
    std::string at;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printf(usage, console_names().c_str());
            return 0;
        } else if (arg == "--console" && i + 1 < argc) {
            console_name = argv[++i];
        } else if (arg == "--at" && i + 1 < argc) {
            at = argv[++i];
            if (at.empty() || at[0] != '/')
                return wrong("--at takes the folder's path from the card's root, beginning "
                             "with /: not ",
                             at.c_str());
        } else if (arg.size() > 1 && arg[0] == '-') {
            return wrong("unknown option or option without its value: ", arg.c_str());
        } else if (!folder) {
            folder = argv[i];
        } else {
            return wrong("one folder only; also given: ", argv[i]);
        }
    }
    if (!console_name)
        return wrong("which console? --console NAME is missing");
    const Console *console = find_console(console_name);
    if (!console)
        return wrong("no such console: ", console_name);
    if (!folder)
        return wrong("which folder? FOLDER is missing");
    struct stat st;
    errno = 0;
    if (stat(folder, &st) != 0 || !S_ISDIR(st.st_mode)) {
        int error = errno;
        fprintf(stderr, "launcher-check: %s is no folder that can be read: %s\n", folder,
                error ? strerror(error) : "not a folder");
        return WRONG_ARGUMENT;
    }

    std::string root = folder;
    CardCheck check(*console, at);
    if (!list(check, root, ""))
        return WRONG_ARGUMENT;
    // Each round reads what the last one asked for; a file that is shorter
    // than its size said would be asked for again and again.
    for (int round = 0; !check.run(); ++round) {
        if (round == 8) {
            fprintf(stderr, "launcher-check: the files changed while they were read\n");
            return WRONG_ARGUMENT;
        }
        for (size_t i = 0; i < check.wanted().size(); ++i) {
            const CardCheck::Wanted &wanted = check.wanted()[i];
            std::string bytes;
            std::string path = root + "/" + wanted.path;
            if (!read_head(path, wanted.size, bytes)) {
                fprintf(stderr, "launcher-check: can't read %s: %s\n", path.c_str(),
                        strerror(errno));
                return WRONG_ARGUMENT;
            }
            check.supply(wanted.path, bytes);
        }
    }
    fputs(check.report().c_str(), stdout);
    return check.status();
}
