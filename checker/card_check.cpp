#include "card_check.h"

#include "consoles.h"

#include "../src/launch_log.h"
#include "../src/program_path.h"
#include "../src/target_name.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

namespace
{

// The card's root on the console.
const char card_root[] = "/mnt/sd";
// How much of a .gpe is searched for the launcher's own texts: a launcher
// is a few kilobytes, and a game's .gpe needn't be read whole.
const unsigned long long launcher_searched = 256 * 1024;
// How a PC that hides extensions is made to show them.
const char show_extensions[] = "in Windows, Explorer shows them with View → Show → File name "
                               "extensions";

char fold(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// FAT ignores capitals in lookups (of ASCII letters; the rest as written).
std::string folded(const std::string &text)
{
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = fold(out[i]);
    return out;
}

bool ends_with_folded(const std::string &text, const std::string &suffix)
{
    return text.size() >= suffix.size() &&
           folded(text.substr(text.size() - suffix.size())) == suffix;
}

std::string number(unsigned long long value)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
        value /= 10;
    } while (value);
    return digits;
}

std::string folder_of(const std::string &path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string name_of(const std::string &path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether the verdict a is worse than b: in the order MENU_LOST, SOME_FAIL,
// GAME_STOPS, FAT_DECIDES, ALL_START.
bool worse(int a, int b)
{
    static const int order[] = {MENU_LOST, SOME_FAIL, GAME_STOPS, FAT_DECIDES, ALL_START};
    const int *end = order + sizeof order / sizeof order[0];
    return std::find(order, end, a) < std::find(order, end, b);
}

std::string joined(const std::string &folder, const std::string &name)
{
    return folder.empty() ? name : folder + "/" + name;
}

bool holds_launcher_texts(const std::string &b)
{
    return b.compare(0, 4, "\177ELF") == 0 && b.find(START_BANNER_OPENING) != std::string::npos &&
           b.find("launcher.conf") != std::string::npos;
}

// The length of the UTF-8 character at text[at], with its code point; 0
// for a byte that begins none.
size_t utf8_at(const std::string &text, size_t at, unsigned long &point)
{
    unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length = lead < 0x80   ? 1
                    : lead < 0xc2 ? 0
                    : lead < 0xe0 ? 2
                    : lead < 0xf0 ? 3
                    : lead < 0xf5 ? 4
                                  : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    point = length == 1 ? lead : lead & (0x7f >> length);
    for (size_t i = 1; i < length; ++i) {
        unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xc0) != 0x80)
            return 0;
        point = point << 6 | (next & 0x3f);
    }
    // The shortest form alone, and no UTF-16 surrogates.
    static const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < least[length] || (point >= 0xd800 && point < 0xe000) || point > 0x10ffff)
        return 0;
    return length;
}

bool is_control(unsigned long point)
{
    return point < 0x20 || (point >= 0x7f && point < 0xa0) || point == 0x2028 || point == 0x2029 ||
           (point >= 0x202a && point <= 0x202e) || (point >= 0x2066 && point <= 0x2069);
}

std::string escape(const char *form, unsigned long value)
{
    char text[16];
    snprintf(text, sizeof text, form, value);
    return text;
}

} // namespace

const Console *find_console(const std::string &name)
{
    std::string wanted = folded(name);
    for (size_t i = 0; i < sizeof consoles / sizeof consoles[0]; ++i) {
        if (wanted == consoles[i].name)
            return &consoles[i];
        std::string models = folded(consoles[i].models);
        size_t start = 0;
        while (start <= models.size()) {
            size_t comma = models.find(',', start);
            if (comma == std::string::npos)
                comma = models.size();
            std::string model = models.substr(start, comma - start);
            while (!model.empty() && model[0] == ' ')
                model.erase(0, 1);
            if (model == wanted || "gp2x " + model == wanted)
                return &consoles[i];
            start = comma + 1;
        }
    }
    return 0;
}

std::string shown(const std::string &text)
{
    std::string out;
    for (size_t at = 0; at < text.size();) {
        unsigned long point = 0;
        size_t length = utf8_at(text, at, point);
        if (length == 0)
            out += escape("\\x%02lx", static_cast<unsigned char>(text[at++]));
        else if (is_control(point) && point < 0x80)
            out += escape("\\x%02lx", point);
        else if (is_control(point))
            out += escape("\\u%04lx", point);
        else
            out.append(text, at, length);
        at += length;
    }
    return out;
}

std::string console_names()
{
    std::string names;
    for (size_t i = 0; i < sizeof consoles / sizeof consoles[0]; ++i)
        names += std::string(names.empty() ? "" : ", ") + consoles[i].name;
    return names;
}

CardCheck::CardCheck(const Console &console, const std::string &at)
    : console_(console), at_(at), status_(NO_LAUNCHER)
{
    while (at_.size() > 1 && at_[at_.size() - 1] == '/')
        at_.erase(at_.size() - 1);
}

void CardCheck::add_file(const std::string &path, unsigned long long size)
{
    File file = {path, size, false};
    // The folders that hold it.
    for (size_t slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        add_folder(path.substr(0, slash));
    if (by_path_.count(path))
        return;
    by_path_[path] = files_.size();
    if (!by_folded_path_.count(folded(path)))
        by_folded_path_[folded(path)] = files_.size();
    files_.push_back(file);
}

void CardCheck::add_folder(const std::string &path)
{
    if (path.empty() || by_path_.count(path))
        return;
    File folder = {path, 0, true};
    by_path_[path] = files_.size();
    if (!by_folded_path_.count(folded(path)))
        by_folded_path_[folded(path)] = files_.size();
    files_.push_back(folder);
}

void CardCheck::supply(const std::string &path, const std::string &bytes)
{
    // A .gpe, searched for the launcher's texts: what it is, and a
    // launcher's first bytes alone are kept, whatever the number of .gpe.
    std::map<std::string, size_t>::const_iterator found = by_path_.find(path);
    if (found != by_path_.end() && ends_with_folded(path, ".gpe") && !launcher_texts_.count(path) &&
        bytes.size() >= std::min(files_[found->second].size, launcher_searched)) {
        bool launcher = holds_launcher_texts(bytes);
        launcher_texts_[path] = launcher;
        if (launcher)
            bytes_[path] = bytes.substr(0, program_head);
        return;
    }
    bytes_[path] = bytes;
}

const CardCheck::File *CardCheck::lookup(const std::string &path) const
{
    // The file of these very capitals first, where a copy on a PC's disk
    // has names that FAT would take for one.
    std::map<std::string, size_t>::const_iterator found = by_path_.find(path);
    if (found != by_path_.end())
        return &files_[found->second];
    found = by_folded_path_.find(folded(path));
    return found == by_folded_path_.end() ? 0 : &files_[found->second];
}

// The first count bytes of file (all of a shorter one) in out; false when
// they must be asked for first.
bool CardCheck::bytes(const File &file, unsigned long long count, const std::string *&out)
{
    if (count > file.size)
        count = file.size;
    std::map<std::string, std::string>::const_iterator held = bytes_.find(file.path);
    if (held != bytes_.end() && held->second.size() >= count) {
        out = &held->second;
        return true;
    }
    Wanted want = {file.path, count};
    wanted_.push_back(want);
    return false;
}

void CardCheck::line(const std::string &text)
{
    report_ += shown(text);
    report_ += '\n';
}

bool CardCheck::run()
{
    wanted_.clear();
    report_.clear();
    // The launchers: each .gpe that holds the launcher's own texts.
    std::vector<size_t> launchers;
    bool complete = true;
    for (size_t i = 0; i < files_.size(); ++i) {
        if (files_[i].folder || !ends_with_folded(files_[i].path, ".gpe"))
            continue;
        std::map<std::string, bool>::const_iterator searched = launcher_texts_.find(files_[i].path);
        if (searched == launcher_texts_.end()) {
            Wanted want = {files_[i].path, std::min(files_[i].size, launcher_searched)};
            wanted_.push_back(want);
            complete = false;
        } else if (searched->second) {
            launchers.push_back(i);
        }
    }
    if (!complete)
        return false;
    // In the order of their paths, whatever order the files were listed in.
    std::sort(launchers.begin(), launchers.end(),
              [this](size_t a, size_t b) { return files_[a].path < files_[b].path; });

    // Where the folder given lies on the card: said, or the root unless a
    // launcher lies in the folder itself, which then is a game's.
    bool path_known = true;
    std::string at = at_ == "/" ? "" : at_;
    if (at_.empty())
        for (size_t i = 0; i < launchers.size(); ++i)
            if (files_[launchers[i]].path.find('/') == std::string::npos)
                path_known = false;

    line(std::string("For the GP2X ") + console_.models + " (" + console_.abi_name + ", loader " +
         console_.loader + "):");
    if (!path_known)
        line("This folder holds a launcher, so it is taken for a game's folder, whose path on the "
             "card is not known: the game's path on the console, and its 99 characters, can't be "
             "counted. Say the folder's path on the card (such as /game/shuttle) to have them "
             "counted.");
    int worst = launchers.empty() ? NO_LAUNCHER : ALL_START;
    std::string report = report_;
    launchers_.clear();
    for (size_t i = 0; i < launchers.size(); ++i) {
        report_.clear();
        int verdict = check_launcher(files_[launchers[i]], path_known, at);
        if (verdict < 0)
            complete = false;
        else if (worse(verdict, worst))
            worst = verdict;
        Launcher result = {verdict, report_};
        launchers_.push_back(result);
        report += report_;
    }
    report_ = report;
    if (!complete)
        return false;
    if (launchers.empty())
        line("No launcher here: no .gpe file in this folder or below is the launcher.");
    else if (worst == ALL_START)
        line(launchers.size() == 1 ? "The launcher will start its game."
                                   : "Each launcher will start its game.");
    else if (worst == SOME_FAIL)
        line("A launcher will log FAILED !");
    else if (worst == GAME_STOPS)
        line("A launcher will start its game, but the console won't run the game.");
    else
        line("A launcher won't start, and the console's menu won't come back.");
    status_ = worst;
    return true;
}

// The verdict of one launcher, with its lines in report_; -1 when bytes
// must be asked for first.
int CardCheck::check_launcher(const File &gpe, bool path_known, const std::string &at)
{
    const std::string *b;
    if (!bytes(gpe, program_head, b))
        return -1;
    std::string folder = folder_of(gpe.path);
    // The folder's path from the card's root, and on the console.
    std::string on_card = at + (folder.empty() ? "" : "/" + folder);
    std::string shown = path_known ? (on_card.empty() ? "/" : "") + on_card : "./" + folder;
    if (!path_known && folder.empty())
        shown = ".";
    std::string where = (path_known ? on_card : shown) + "/" + name_of(gpe.path);

    // The launcher itself, against the console's ABI and loader.
    Elf launcher;
    while (!(launcher = read_elf(*b, gpe.size)).complete)
        if (!bytes(gpe, launcher.wanted, b))
            return -1;
    std::string launcher_kind;
    if (!launcher.damage.empty())
        launcher_kind = launcher.damage;
    else if (!launcher.arm32)
        launcher_kind = "a launcher built for a PC, not for a console (" + launcher.kind + ")";
    else if (launcher.abi != console_.abi || launcher.loader != console_.loader) {
        const Console *its = console_of_abi(launcher.abi);
        if (its && launcher.loader != its->loader)
            launcher_kind = "a launcher for another system than a GP2X (its loader " +
                            (launcher.has_loader ? launcher.loader : std::string("none")) + ")";
        else
            launcher_kind = std::string("the launcher for the ") +
                            (its ? its->abi_name : launcher.abi.c_str()) + " (" +
                            (its ? consoles_of(its->abi) : std::string("no console")) +
                            ", loader " + launcher.loader + "), from " +
                            (its ? its->zip : "another build");
    }
    if (!launcher_kind.empty()) {
        line(where + ": the menu won't come back");
        line("    why: this .gpe is " + launcher_kind + ": the GP2X " + console_.models +
             " can't start it at all, and is left without its menu until switched off.");
        line(std::string("    change: put back what was there (the game under this .gpe's name), "
                         "then follow the steps with the launcher of ") +
             console_.zip + ".");
        return MENU_LOST;
    }

    // The game's name, read from launcher.conf as the launcher reads it.
    const File *conf = lookup(joined(folder, "launcher.conf"));
    if (conf && conf->folder)
        conf = 0;
    char name[TARGET_NAME_SIZE];
    bool no_word = false;
    if (conf) {
        const std::string *text;
        if (!bytes(*conf, CONF_READ_LIMIT + 1, text))
            return -1;
        target_name_of(text->data(), text->size(), name);
        char fallback[TARGET_NAME_SIZE];
        target_name_of("", 0, fallback);
        // Whether the file's word is the default's own.
        no_word = strcmp(name, fallback) == 0 && text->find(fallback) == std::string::npos;
    } else {
        target_name_of("", 0, name);
    }
    std::string game(name);

    // The program path, as the launcher makes it in its field.
    std::string cwd = card_root + on_card;
    char program_path[PROGRAM_PATH_SIZE];
    bool cwd_fits = cwd.size() < PROGRAM_PATH_SIZE;
    strcpy(program_path, cwd_fits ? cwd.c_str() : ".");
    bool fits = append_target_name(program_path, name) && cwd_fits;
    char log_path[LOG_PATH_SIZE];
    derive_log_path(name, log_path);
    std::string log(log_path);
    if (log.compare(0, 2, "./") == 0)
        log.erase(0, 2);
    std::string console_folder = path_known ? cwd : card_root + std::string("/…");
    std::string shown_path = path_known ? std::string(program_path) : console_folder + "/" + game;
    std::string log_line = "    log: " + console_folder + "/" + log;
    // How long the folder's path on the card may be, for a game folder of
    // unknown place.
    long room = static_cast<long>(PROGRAM_PATH_SIZE) - 1 - (sizeof card_root - 1) - 1 -
                static_cast<long>(game.size());

    // Where the name leads, as Linux resolves it in the folder on FAT.
    std::vector<std::string> parts;
    for (size_t start = 0, end = 0; folder.size() && end != std::string::npos; start = end + 1) {
        end = folder.find('/', start);
        parts.push_back(folder.substr(start, end == std::string::npos ? end : end - start));
    }
    bool outside = false;
    for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
        end = game.find('/', start);
        std::string part = game.substr(start, end == std::string::npos ? end : end - start);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (parts.empty())
                outside = true;
            else
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string target;
    for (size_t i = 0; i < parts.size(); ++i)
        target = joined(target, parts[i]);
    const File *program = outside || target.empty() ? 0 : lookup(target);

    std::string why, change;
    bool starts = false, stops = false;
    std::vector<std::string> notes;
    if (path_known && !fits) {
        if (!cwd_fits)
            why = "a folder too deep: the folder's own path, " + cwd + ", has " +
                  number(cwd.size()) +
                  " characters, more than the 99 a game's path may have, so "
                  "the banner shows ./" +
                  game + ".";
        else
            why = "a folder too deep: the game's path, " + cwd + "/" + game + ", has " +
                  number(cwd.size() + 1 + game.size()) +
                  " characters, and may have at most 99; the banner shows it cut short.";
        change = "move the folder nearer the card's root, or shorten its names (or the game's).";
    } else if (!path_known && room < 1) {
        why = "a name too long: with any folder, the game's path would have more than 99 "
              "characters.";
        change = "rename the game to a shorter name, and write that in launcher.conf.";
    } else if (!program) {
        if (outside)
            why = "the name leads out of the card's files given here, to where this check can't "
                  "look: " +
                  game + ".";
        else if (game == "brambleshuttle" && !conf) {
            why = "no launcher.conf in " + shown +
                  ", so the game is brambleshuttle, and there is "
                  "no such file.";
            const File *txt = lookup(joined(folder, "launcher.conf.txt"));
            if (txt)
                why += " There is a " + name_of(txt->path) +
                       ": an editor saved launcher.conf under that name (a PC may hide the .txt; " +
                       show_extensions + ").";
            change = txt ? "rename " + name_of(txt->path) + " to launcher.conf."
                         : "copy launcher.conf from the zip into " + shown +
                               ", and make its first word the game's name.";
        } else if (no_word) {
            why = "launcher.conf holds no word the launcher can read (it is empty, or its first "
                  "word is longer than 255 bytes or lies past its first 64 KiB), so the game is "
                  "brambleshuttle, and there is no such file.";
            change = "write the game's name as the first word of launcher.conf.";
        } else {
            why = "a wrong name in launcher.conf: no file " + game + " in " + shown +
                  " (capitals aside: on the card, lookups ignore them).";
            std::string near = near_misses(target, name_of(target), gpe);
            if (!near.empty())
                why += " " + near;
            change = "write the game's own file name as launcher.conf's first word, or rename the "
                     "game to " +
                     name_of(game) + ".";
        }
    } else if (program == &gpe) {
        why = "launcher.conf names the .gpe, the launcher itself, not the game: it never starts "
              "its own file.";
        change = "rename the game away from the .gpe (steps 1 and 2 of README.txt), and write its "
                 "new name in launcher.conf.";
    } else if (program->folder) {
        why = game + " is a folder, not a program.";
        change = "name the game's file in launcher.conf, with its folder (" + game + "/NAME).";
    } else {
        ProgramOutcome outcome = describe_program(*program);
        if (outcome.result == ProgramOutcome::NEEDS_BYTES)
            return -1;
        starts = outcome.result != ProgramOutcome::FAILS;
        stops = outcome.result == ProgramOutcome::STOPS_AT_ONCE;
        notes = outcome.notes;
        why = outcome.why;
        change = outcome.change;
    }

    if (starts) {
        line(where + ": starts " + shown_path + (stops ? ", but the game stops at once" : ""));
        if (!path_known)
            line("    if the folder's path on the card (such as /game/shuttle) has at most " +
                 number(room) + " characters; with more, FAILED !");
        if (stops) {
            line("    why: " + why);
            line("    change: " + change);
        }
        for (size_t i = 0; i < notes.size(); ++i)
            line("    note: " + notes[i]);
        line(log_line);
        return stops ? GAME_STOPS : ALL_START;
    }
    line(where + ": FAILED !");
    line(std::string("    banner: ") + START_BANNER_OPENING + shown_path + " }");
    line("    why: " + why);
    line("    change: " + change);
    for (size_t i = 0; i < notes.size(); ++i)
        line("    note: " + notes[i]);
    line(log_line);
    return SOME_FAIL;
}

// The files beside where the name leads whose names differ by an extension.
std::string CardCheck::near_misses(const std::string &path, const std::string &name,
                                   const File &gpe) const
{
    std::string folder = folder_of(path);
    std::string prefix = folded(joined(folder, name)) + ".";
    // The files whose paths begin so, capitals aside, from the index of all
    // paths, in the order they were added.
    if (folded_paths_.size() != files_.size()) {
        folded_paths_.clear();
        for (size_t i = 0; i < files_.size(); ++i)
            folded_paths_.push_back(std::make_pair(folded(files_[i].path), i));
        std::sort(folded_paths_.begin(), folded_paths_.end());
    }
    std::vector<size_t> near;
    for (std::vector<std::pair<std::string, size_t>>::const_iterator other = std::lower_bound(
             folded_paths_.begin(), folded_paths_.end(), std::make_pair(prefix, size_t(0)));
         other != folded_paths_.end() && other->first.compare(0, prefix.size(), prefix) == 0;
         ++other) {
        const File &file = files_[other->second];
        if (!file.folder && &file != &gpe &&
            other->first.find('/', prefix.size()) == std::string::npos)
            near.push_back(other->second);
    }
    std::sort(near.begin(), near.end());
    std::string found;
    for (size_t i = 0; i < near.size(); ++i)
        found += std::string(found.empty() ? "" : ", ") + name_of(files_[near[i]].path);
    if (found.empty()) {
        const File *in = lookup(folder);
        if (!folder.empty() && !in)
            return "There is no folder " + name_of(folder) + " here.";
        return "";
    }
    return "Near it: " + found + ": a PC that hides extensions shows such a file as \"" + name +
           "\" (" + show_extensions + ").";
}

// What running file would do, read as far as it takes, a round at a time.
ProgramOutcome CardCheck::describe_program(const File &file)
{
    unsigned long long count = program_head;
    const std::string *b;
    while (bytes(file, count, b)) {
        ProgramOutcome outcome = read_program(*b, file.size, console_, count);
        if (outcome.result != ProgramOutcome::NEEDS_BYTES)
            return outcome;
    }
    ProgramOutcome outcome;
    outcome.result = ProgramOutcome::NEEDS_BYTES;
    return outcome;
}
