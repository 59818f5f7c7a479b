#include "card_check.h"

#include "card_names.h"
#include "rules.h"

#include "../src/launch_log.h"
#include "../src/program_path.h"
#include "../src/target_name.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

namespace
{

// The biggest file that can be a launcher, searched whole for its own
// texts: a launcher is a few kilobytes, and a bigger file (a game's .gpe)
// is none whatever it holds, so its size decides without its bytes.
const unsigned long long launcher_searched = 256 * 1024;
// The most tasks (a launcher's check, a .gpe's search) that ask for bytes
// in a round: those past it wait for a later round. A launcher's check
// holds at most its .gpe, its launcher.conf, and the bytes of its game and
// of the libraries (libraries_read of them) that the console's loader finds
// for it on the card, each up to program_read_limit, so the bytes held at
// once are bounded whatever the card. Each round costs
// the page a wait for the browser's reads: a 200-game card's launchers are
// one batch.
const size_t batch = 256;
// The size of a file not read yet: a read of it asks for as many bytes as
// wanted, and its size is supplied with them.
const unsigned long long unknown_size = ~0ULL;
// The modification time of a file whose time isn't known.
const long long unknown_time = -(1LL << 62);
// How a PC that hides extensions is made to show them.
const char show_extensions[] = "in Windows, Explorer shows them with View → Show → File name "
                               "extensions";

// The most of an .ini that is read, and the longest line in it that is
// taken (zip/menu-ini.txt says what it holds): a menu's .ini has a few
// short lines, and the path its menu starts is one.
const unsigned long long ini_read = 64 * 1024;
const size_t ini_line = 1024;
// The folder of the card whose .ini files a menu lists, by its name at
// the card's root.
const char menu_folder[] = "game";

// The most near files named in a change, and the most whose first bytes
// are read to tell the programs among them, for one launcher.
const size_t named_at_most = 8;
const size_t near_read = 64;
// The most libraries beyond glibc of one game that are looked for on the
// card (each read up to program_read_limit), and the most copies of one
// named where the loader doesn't look.
const size_t libraries_read = 8;
const size_t copies_named = 4;
// The folders of the firmware where the console's loader looks last (after
// its ld.so.cache, which lists theirs).
const char firmware_folders[] = "the firmware's /lib and /usr/lib";

// The logs that the launcher left on the card: the end of their names, the
// most read for one launcher, and how much of each (its banner, and what
// the game and its loader wrote first).
const char log_ending[] = "_launcher.log";
const size_t logs_read = 4;
const unsigned long long log_head = 4096;
// What the consoles' loaders write where they stop a game, in the texts of
// glibc 2.2.5, 2.3.6 and 2.7 alike ("%s: %s: %s%s%s%s%s\n" of
// elf/dl-error.c: the program, this, the library and its error; the
// version's, elf/dl-version.c), and the launcher's own where it starts none.
const char loader_stopped[] = "error while loading shared libraries: ";
const char no_library[] = ": cannot open shared object file";
const char version_opening[] = "version `";
const char version_closing[] = "' not found (required by ";
const char failed_line[] = "FAILED !";

char fold(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Capitals aside, of ASCII letters alone: for the consoles' names, the .gpe and
// the near misses (the card's own lookups are card_names').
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

// How long the path on the card of a game's folder may be, for its game's
// path on the console, the card's root, that path, "/" and word, to fit.
long room_beside(const std::string &word)
{
    return static_cast<long>(PROGRAM_PATH_LONGEST) - static_cast<long>(sizeof card_root - 1) - 1 -
           static_cast<long>(word.size());
}

// A path typed by a person (--at) in the console's bytes, as the console
// shows it: so its launchers' paths are those found from the card's root.
std::string as_on_console(const std::string &typed)
{
    std::string bytes;
    console_bytes(typed, bytes);
    return bytes;
}

// The word that leads from folder to path (console paths from the folder
// given), as launcher.conf would hold it: through ".." where path lies
// outside folder.
std::string word_from(const std::string &folder, const std::string &path)
{
    std::string from = folder, word;
    while (!from.empty() && path.compare(0, from.size() + 1, from + "/") != 0) {
        from = folder_of(from);
        word += "../";
    }
    return word + (from.empty() ? path : path.substr(from.size() + 1));
}

// Words, named_at_most of them, and how many more: "a, b and 2 more".
std::string listed_words(const std::vector<std::string> &words)
{
    std::string list;
    for (size_t i = 0; i < words.size() && i < named_at_most; ++i)
        list += (i ? ", " : "") + shown_bytes(words[i]);
    if (words.size() > named_at_most)
        list += " and " + number(words.size() - named_at_most) + " more";
    return list;
}

bool holds_launcher_texts(const std::string &b)
{
    return b.compare(0, 4, "\177ELF") == 0 && b.find(START_BANNER_OPENING) != std::string::npos &&
           b.find(CONF_FILE_NAME) != std::string::npos;
}

bool is_control(unsigned long point)
{
    return point < 0x20 || (point >= 0x7f && point < 0xa0) || point == 0x200e || point == 0x200f ||
           (point >= 0x2028 && point <= 0x202e) || (point >= 0x2066 && point <= 0x2069);
}

std::string escape(const char *form, unsigned long value)
{
    char text[16];
    snprintf(text, sizeof text, form, value);
    return text;
}

std::string trimmed(const std::string &text)
{
    size_t from = text.find_first_not_of(" \t\r");
    size_t to = text.find_last_not_of(" \t\r");
    return from == std::string::npos ? "" : text.substr(from, to - from + 1);
}

// The path of the [info] of an .ini, as a menu reads it, in path: false for
// none. text is its first bytes, cut: the file goes on past them. Its lines
// end in LF or CRLF, after a UTF-8 byte-order mark; the section's name and
// the key are taken capitals aside, the value quoted or not; the first path
// counts. A line longer than ini_line is none, and so is one that the cut
// ends.
bool ini_path(const std::string &text, bool cut, std::string &path)
{
    bool info = false;
    for (size_t at = text.compare(0, 3, "\xef\xbb\xbf") == 0 ? 3 : 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos && cut)
            break;
        if (end == std::string::npos)
            end = text.size();
        const size_t length = end - at;
        const std::string line = trimmed(text.substr(at, std::min(length, ini_line)));
        at = end + 1;
        if (length > ini_line || line.empty())
            continue;
        if (line[0] == '[') {
            info = folded(line) == "[info]";
            continue;
        }
        size_t equals = line.find('=');
        if (!info || equals == std::string::npos ||
            folded(trimmed(line.substr(0, equals))) != "path")
            continue;
        path = trimmed(line.substr(equals + 1));
        if (path.size() >= 2 && path[0] == '"' && path[path.size() - 1] == '"')
            path = path.substr(1, path.size() - 2);
        return true;
    }
    return false;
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
            if (model == wanted || folded(family) + " " + model == wanted)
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

std::string json_string(const std::string &text)
{
    std::string out = "\"";
    for (size_t at = 0; at < text.size();) {
        unsigned long point = 0;
        size_t length = utf8_at(text, at, point);
        if (length == 0)
            out += escape("\\u%04lx", static_cast<unsigned char>(text[at++]));
        else if (is_control(point))
            out += escape("\\u%04lx", point);
        else if (point == '"' || point == '\\')
            out += std::string("\\") + static_cast<char>(point);
        else
            out.append(text, at, length);
        at += length;
    }
    return out + "\"";
}

namespace
{

std::string json_status(int status)
{
    return status < 0 ? "null" : number(static_cast<unsigned long long>(status));
}

// A part of the report as JSON: its rule, the rule's status, its lines.
std::string json_finding(const Finding &finding)
{
    const Rule *rule = find_rule(finding.rule);
    std::string text = "{\"rule\": " + (finding.rule.empty() ? "null" : json_string(finding.rule)) +
                       ", \"status\": " + json_status(rule ? rule->status : NO_STATUS) +
                       ", \"lines\": [";
    for (size_t i = 0; i < finding.lines.size(); ++i)
        text += (i ? ", " : "") + json_string(finding.lines[i]);
    return text + "]}";
}

// A path or a text as JSON, null for "".
std::string json_or_null(const std::string &text)
{
    return text.empty() ? "null" : json_string(text);
}

} // namespace

std::string CardCheck::json(const std::vector<Finding> &unread,
                            const std::vector<Finding> &unlisted) const
{
    // The exit status's: a report of the others where some can't be read.
    std::string text = "{\"console\": " + json_string(console_.name) +
                       ", \"status\": " + json_status(unread.empty() ? status_ : WRONG_ARGUMENT) +
                       ", \"summary\": " + json_or_null(summary_) + ",\n \"head\": [";
    for (size_t i = 0; i < head_.size(); ++i)
        text += (i ? ", " : "") + json_finding(head_[i]);
    text += "],\n \"launchers\": [";
    for (size_t i = 0; i < launchers_.size(); ++i) {
        const Launcher &block = launchers_[i];
        std::string rules, notes, findings;
        for (const Finding &finding : block.findings) {
            if (!finding.rule.empty())
                rules += (rules.empty() ? "" : ", ") + json_string(finding.rule);
            const std::string note = "    note: ";
            if (!finding.lines.empty() && finding.lines[0].compare(0, note.size(), note) == 0) {
                std::string said = finding.lines[0].substr(note.size());
                for (size_t l = 1; l < finding.lines.size(); ++l)
                    said += "\n" + trimmed(finding.lines[l]);
                notes += (notes.empty() ? "" : ", ") + json_string(said);
            }
            findings += (findings.empty() ? "" : ",\n    ") + json_finding(finding);
        }
        text += std::string(i ? ",\n  " : "\n  ") + "{\"status\": " + json_status(block.status) +
                ", \"" + (block.entry ? "ini" : "launcher") + "\": " + json_string(block.path) +
                ", \"program\": " + json_or_null(block.program) +
                ", \"log\": " + json_or_null(block.log) + ", \"rules\": [" + rules +
                "], \"why\": " + json_or_null(block.why) +
                ", \"change\": " + json_or_null(block.change) + ", \"notes\": [" + notes +
                "],\n   \"findings\": [" + findings + "]}";
    }
    text += "],\n \"unreadable\": [";
    for (size_t i = 0; i < unread.size(); ++i)
        text += (i ? ", " : "") + json_finding(unread[i]);
    text += "],\n \"unlisted\": [";
    for (size_t i = 0; i < unlisted.size(); ++i)
        text += (i ? ", " : "") + json_finding(unlisted[i]);
    return text + "]}\n";
}

std::string console_names()
{
    std::string names;
    for (size_t i = 0; i < sizeof consoles / sizeof consoles[0]; ++i)
        names += std::string(names.empty() ? "" : ", ") + consoles[i].name;
    return names;
}

CardCheck::CardCheck(const Console &console, const std::string &at)
    : console_(console), at_(at), begun_(0), progress_(false), stalled_rounds_(0), searched_(0),
      launchers_found_(false), checked_(0), path_known_(true), menu_seen_(false),
      menu_listed_(false), menu_read_(0), menu_judged_(false), logs_listed_(false),
      status_(NO_LAUNCHER)
{
    while (at_.size() > 1 && at_[at_.size() - 1] == '/')
        at_.erase(at_.size() - 1);
}

void CardCheck::add_file(const std::string &path)
{
    // The folders that hold it, unless they hold the file added last, as
    // the files of a folder mostly come one after another.
    const std::string in = folder_of(path);
    if (in != last_folder_) {
        const std::vector<std::string> parts = parts_of(path);
        std::string folder;
        for (size_t i = 0; i + 1 < parts.size(); ++i)
            add_folder(folder += (i ? "/" : "") + parts[i]);
        last_folder_ = in;
    }
    add(path, false);
}

void CardCheck::add_folder(const std::string &path)
{
    if (!path.empty())
        add(path, true);
}

void CardCheck::add(const std::string &path, bool folder)
{
    if (names_.listed(path) != CardNames::none)
        return;
    unsigned name = names_.add(path, folder);
    if (name == CardNames::none)
        return;
    File file = {unknown_size, name, folder, names_.on_card(name), File::UNSEARCHED, unknown_time};
    if (folder)
        file.size = 0;
    else if (file.on_card && ends_with_folded(names_.console_name(name), log_ending))
        logs_listed_ = true;
    files_.push_back(file);
}

// The file of an entry of names_: 0 for none, and for the folder given.
const CardCheck::File *CardCheck::file_of(unsigned name) const
{
    return name == CardNames::none || name == 0 ? 0 : &files_[name - 1];
}

const CardCheck::File *CardCheck::listed(const std::string &path) const
{
    return file_of(names_.listed(path));
}

std::string CardCheck::path_of(const File &file) const
{
    return names_.pc_path(file.name);
}

std::string CardCheck::console_of(const File &file) const
{
    return names_.console_path(file.name);
}

void CardCheck::supply(const std::string &path, const std::string &bytes)
{
    // Only more bytes than were ever read of it, while they are kept, is
    // progress: a file that shrinks and grows again as it is read can't
    // keep the rounds going.
    Held &held = bytes_[path];
    if (bytes.size() > held.most) {
        held.most = bytes.size();
        progress_ = true;
    }
    held.bytes = bytes;
}

void CardCheck::supply_range(const std::string &path, unsigned long long offset,
                             const std::string &bytes)
{
    // As of its first bytes: only a range longer than any read before
    // from there, while they are kept, is progress.
    std::string &piece = bytes_[path].pieces[offset];
    if (bytes.size() > piece.size())
        progress_ = true;
    piece = bytes;
}

void CardCheck::supply_size(const std::string &path, unsigned long long size)
{
    if (const File *file = listed(path))
        files_[file->name - 1].size = size;
}

void CardCheck::supply_time(const std::string &path, long long milliseconds)
{
    if (const File *file = listed(path))
        files_[file->name - 1].time = milliseconds;
}

bool CardCheck::size_wanted(const std::string &path) const
{
    const File *file = listed(path);
    return file && file->size == unknown_size && bytes_.count(path);
}

bool CardCheck::time_wanted(const std::string &path) const
{
    const File *file = listed(path);
    return file && file->time == unknown_time && (launchers_found_ ? !logs_.empty() : logs_listed_);
}

const CardCheck::File *CardCheck::on_card(const std::string &console_path) const
{
    return file_of(names_.entry_on_card(console_path));
}

// The file of a path (the PC's) as the card's lookups find it: of these
// very capitals first, where a copy on a PC's disk has names that FAT would
// take for one.
const CardCheck::File *CardCheck::lookup(const std::string &path) const
{
    std::string console, found;
    console_bytes(path, console);
    if (!names_.find(console, found))
        return 0;
    return on_card(found);
}

// The first count bytes of file (all of a shorter one) in out; false when
// they must be asked for first. A file whose bytes are held has its size.
// whole: wanted only if the file has at most count bytes.
bool CardCheck::bytes(const File &file, unsigned long long count, const std::string *&out,
                      bool whole)
{
    touched_.push_back(&file);
    if (count > file.size)
        count = file.size;
    const std::string path = path_of(file);
    std::map<std::string, Held>::const_iterator held = bytes_.find(path);
    if (held != bytes_.end() && held->second.bytes.size() >= count) {
        out = &held->second.bytes;
        return true;
    }
    Wanted want = {path, count, whole, 0};
    wanted_.push_back(want);
    return false;
}

// Whether the ranges of file that a program's reader wants are held (their
// first bytes, and the pieces of it further on); false when they must be
// asked for first. Those that start at 0 are its first bytes.
bool CardCheck::ranges(const File &file, const std::vector<Range> &wanted)
{
    bool all = true;
    const std::string *head;
    for (const Range &range : wanted) {
        std::string out;
        if (range.offset == 0) {
            all = bytes(file, range.count, head) && all;
            continue;
        }
        touched_.push_back(&file);
        if (held_bytes(file).holds(range, out))
            continue;
        Wanted want = {path_of(file), range.count, false, range.offset};
        wanted_.push_back(want);
        all = false;
    }
    return all;
}

// The bytes held of file, none where none are.
FileBytes CardCheck::held_bytes(const File &file) const
{
    static const Held none;
    std::map<std::string, Held>::const_iterator held = bytes_.find(path_of(file));
    const Held &of = held == bytes_.end() ? none : held->second;
    return FileBytes{of.bytes, of.pieces};
}

// The ELF file of file, as far as its bytes held go: false when more must
// be asked for first.
bool CardCheck::read_elf_of(const File &file, Elf &elf)
{
    const std::string *b;
    if (!bytes(file, program_head, b))
        return false;
    while (!(elf = read_elf(held_bytes(file), file.size)).complete)
        if (!ranges(file, std::vector<Range>(1, elf.wanted)))
            return false;
    return true;
}

void CardCheck::line(const std::string &text)
{
    if (findings_.empty())
        findings_.push_back(Finding());
    findings_.back().lines.push_back(text);
    report_ += shown(text);
    report_ += '\n';
    if (findings_.back().lines.size() == 1 && !findings_.back().rule.empty())
        report_ += "    rule: " + findings_.back().rule + "\n";
}

void CardCheck::line(const std::string &text, const char *rule)
{
    findings_.push_back(Finding{rule, std::vector<std::string>()});
    line(text);
}

std::string rendered(const Finding &finding)
{
    std::string text;
    for (size_t i = 0; i < finding.lines.size(); ++i) {
        text += shown(finding.lines[i]) + "\n";
        if (i == 0 && !finding.rule.empty())
            text += "    rule: " + finding.rule + "\n";
    }
    if (finding.lines.empty() && !finding.rule.empty())
        text += "    rule: " + finding.rule + "\n";
    return text;
}

// Whether file is a launcher: a .gpe on the card that the console's menu
// starts, holding the launcher's own texts. complete is cleared where its
// bytes must be asked for first.
bool CardCheck::is_launcher(const File &file, bool &complete)
{
    return file.on_card && ends_with_folded(names_.console_name(file.name), ".gpe") &&
           holds_launcher(file, complete);
}

// Whether file holds the launcher's own texts, by whatever name, and is
// small enough to be a launcher.
bool CardCheck::holds_launcher(const File &file, bool &complete)
{
    if (file.folder)
        return false;
    if (file.texts == File::UNSEARCHED) {
        const std::string *b = 0;
        bool may_be = file.size == unknown_size || file.size <= launcher_searched;
        if (may_be && !bytes(file, launcher_searched, b, true)) {
            complete = false;
            return false;
        }
        // Its size is known now, with its bytes or alone.
        bool launcher = file.size <= launcher_searched && holds_launcher_texts(*b);
        file.texts = launcher ? File::HOLDS_TEXTS : File::LACKS_TEXTS;
        progress_ = true;
    }
    return file.texts == File::HOLDS_TEXTS;
}

// After a task (a .gpe's search, a launcher's check) that asked for bytes:
// one more of the round's batch, and the bytes it used kept to the next
// round, where it goes on first (the tasks are taken in order).
void CardCheck::keep_touched()
{
    ++begun_;
    for (size_t i = 0; i < touched_.size(); ++i)
        kept_.insert(path_of(*touched_[i]));
}

// Drops the bytes that no task not done has used this round.
void CardCheck::drop_bytes()
{
    for (std::map<std::string, Held>::iterator held = bytes_.begin(); held != bytes_.end();)
        if (kept_.count(held->first))
            ++held;
        else
            bytes_.erase(held++);
}

// Searches the card's .gpe for launchers, a batch a round; true once each
// is found, with launcher_files_ in the order of their paths, whatever
// order the files were listed in.
bool CardCheck::find_launchers()
{
    if (launchers_found_)
        return true;
    bool complete = true;
    // The launcher.conf files asked for this round.
    std::set<const File *> confs;
    for (size_t i = searched_; i < files_.size() && begun_ < batch; ++i) {
        touched_.clear();
        bool searched = true;
        is_launcher(files_[i], searched);
        if (!searched) {
            // With a .gpe that may be a launcher, the launcher.conf beside
            // it, which the launcher's check reads first: asked for in the
            // same round, that check needs no round of its own for it.
            std::string found;
            const std::string *text;
            if (names_.find(joined(folder_of(console_of(files_[i])), CONF_FILE_NAME), found) &&
                !names_.is_folder(found) && confs.insert(on_card(found)).second)
                bytes(*on_card(found), CONF_READ_LIMIT + 1, text);
            keep_touched();
            complete = false;
        } else if (complete) {
            searched_ = i + 1;
        }
    }
    if (searched_ < files_.size())
        return false;
    for (size_t i = 0; i < files_.size(); ++i)
        if (files_[i].texts == File::HOLDS_TEXTS && is_launcher(files_[i], complete))
            launcher_files_.push_back(i);
    std::sort(launcher_files_.begin(), launcher_files_.end(),
              [this](size_t a, size_t b) { return path_of(files_[a]) < path_of(files_[b]); });
    // Each log, with the nearest folder above it that holds a launcher.
    std::set<std::string> launcher_folders;
    for (size_t i = 0; i < launcher_files_.size(); ++i)
        launcher_folders.insert(folder_of(path_of(files_[launcher_files_[i]])));
    for (size_t i = 0; i < files_.size(); ++i) {
        if (files_[i].folder || !files_[i].on_card ||
            !ends_with_folded(names_.console_name(files_[i].name), log_ending))
            continue;
        std::string folder = folder_of(path_of(files_[i]));
        while (!folder.empty() && !launcher_folders.count(folder))
            folder = folder_of(folder);
        if (launcher_folders.count(folder))
            logs_.push_back(std::make_pair(folder, i));
    }
    // By their launchers' folders, which a launcher's check finds them by,
    // and in each in the order of their paths.
    std::sort(
        logs_.begin(), logs_.end(),
        [this](const std::pair<std::string, size_t> &a, const std::pair<std::string, size_t> &b) {
            return a.first != b.first ? a.first < b.first
                                      : path_of(files_[a.second]) < path_of(files_[b.second]);
        });
    // Where the folder given lies on the card, the same for each launcher:
    // said, or the root unless a launcher lies in the folder itself, which
    // then is a game's.
    path_known_ = true;
    at_known_ = at_ == "/" ? "" : at_;
    if (at_.empty())
        for (size_t i = 0; i < launcher_files_.size(); ++i)
            if (path_of(files_[launcher_files_[i]]).find('/') == std::string::npos)
                path_known_ = false;
    names_.set_place(path_known_, as_on_console(at_known_));
    Launcher unchecked = Launcher();
    unchecked.status = -1;
    launchers_.assign(launcher_files_.size(), unchecked);
    games_.assign(launcher_files_.size(), 0);
    own_status_.assign(launcher_files_.size(), -1);
    launchers_found_ = true;
    return true;
}

bool CardCheck::run()
{
    wanted_.clear();
    report_.clear();
    findings_.clear();
    kept_.clear();
    begun_ = 0;
    bool done = find_launchers() && check_launchers() && read_menu();
    if (done)
        finish();
    drop_bytes();
    stalled_rounds_ = done || progress_ ? 0 : stalled_rounds_ + 1;
    progress_ = false;
    return done;
}

// Checks the launchers not done yet, a batch a round; true once each has
// its verdict.
bool CardCheck::check_launchers()
{
    const bool path_known = path_known_;
    const std::string &at = at_known_;
    bool complete = true;
    for (size_t i = checked_; i < launchers_.size() && begun_ < batch; ++i) {
        Launcher &result = launchers_[i];
        if (result.status < 0) {
            touched_.clear();
            report_.clear();
            findings_.clear();
            block_ = Launcher();
            result.status = check_launcher(files_[launcher_files_[i]], path_known, at, games_[i]);
            if (result.status < 0) {
                keep_touched();
            } else {
                block_.status = result.status;
                block_.report = report_;
                block_.findings = findings_;
                result = block_;
                own_status_[i] = result.status;
                progress_ = true;
            }
        }
        if (result.status < 0)
            complete = false;
        else if (complete)
            checked_ = i + 1;
    }
    return checked_ == launcher_files_.size();
}

// The report, of the verdicts of the launchers and of the menu's entries.
void CardCheck::finish()
{
    judge_menu();
    bool path_known = path_known_;
    report_.clear();
    findings_.clear();
    line(std::string("For the ") + console_.full_name + " (" + console_.abi_name + ", loader " +
             console_.loader + "):",
         "");
    if (!path_known)
        line("This folder holds a launcher, so it is taken for a game's folder, whose path on the "
             "card is not known: the game's path on the console, and its " +
                 number(PROGRAM_PATH_LONGEST) +
                 " characters, can't be counted. Say the folder's path on the card (such as "
                 "/game/shuttle) to have them counted.",
             "place.unknown");
    if (launcher_files_.empty()) {
        no_launcher();
        findings_.push_back(Finding{"card.no-launcher", std::vector<std::string>()});
        report_ += rendered(findings_.back());
    }
    head_ = findings_;
    int worst = launcher_files_.empty() ? NO_LAUNCHER : ALL_START;
    for (size_t i = 0; i < launchers_.size(); ++i) {
        worst = worse(worst, launchers_[i].status);
        report_ += launchers_[i].report;
    }
    // Where the menu's entries alone make it worse, theirs is the verdict.
    int launchers_worst = launcher_files_.empty() ? NO_LAUNCHER : ALL_START;
    for (size_t i = 0; i < own_status_.size(); ++i)
        launchers_worst = worse(launchers_worst, own_status_[i]);
    if (worst != launchers_worst && worst == MENU_LOST)
        summary_ = "The console's menu starts a game without its launcher, and won't come back.";
    else if (worst != launchers_worst)
        summary_ = "The console's menu lists a game that it can't start.";
    else
        summary_ = summary(worst, launcher_files_.size());
    report_ += shown(summary_) + "\n";
    status_ = worst;
}

// Where no launcher is found: the .gpe found, each a game that the
// console's menu starts, with the steps of README.txt that put the launcher
// in its place, by their names.
void CardCheck::no_launcher()
{
    std::vector<size_t> games;
    bool in_given = false;
    for (size_t i = 0; i < files_.size(); ++i)
        if (files_[i].texts == File::LACKS_TEXTS && files_[i].on_card &&
            ends_with_folded(names_.console_name(files_[i].name), ".gpe")) {
            games.push_back(i);
            in_given = in_given || path_of(files_[i]).find('/') == std::string::npos;
        }
    std::sort(games.begin(), games.end(),
              [this](size_t a, size_t b) { return path_of(files_[a]) < path_of(files_[b]); });
    // Its place on the card as for a launcher: unknown where one lies in
    // the folder given itself, unless said.
    std::string at = at_ == "/" ? "" : at_;
    bool known = !at_.empty() || !in_given;
    std::set<std::string> folders;
    for (size_t i = 0; i < games.size() && i < named_at_most; ++i) {
        const File &gpe = files_[games[i]];
        std::string folder = folder_of(console_of(gpe));
        std::string gpe_name = name_of(path_of(gpe));
        std::string shown_path = (known ? at + "/" : "./") + path_of(gpe);
        // A folder's launchers share its launcher.conf: the steps for its
        // first game alone.
        if (!folders.insert(folder).second) {
            line(shown_path +
                     ": another game that the console's menu starts, in the same folder: its "
                     "launcher.conf names one game, so a launcher there starts one of them.",
                 "card.another-game-in-folder");
            continue;
        }
        // The game's new name: the .gpe's without it, blanks made "_" (a
        // word ends at one), and one that no file in its folder has.
        std::string renamed = names_.console_name(gpe.name);
        renamed.erase(renamed.size() - 4);
        for (size_t c = 0; c < renamed.size(); ++c)
            if (strchr(" \t\r\n\v\f", renamed[c]))
                renamed[c] = '_';
        if (renamed.empty())
            renamed = "game";
        std::string found;
        while (names_.find(joined(folder, renamed), found))
            renamed += "-game";
        const std::string word = shown_bytes(renamed);
        bool has_conf = names_.find(joined(folder, CONF_FILE_NAME), found);
        line(shown_path + ": a game that the console's menu starts, with no launcher. To have the "
                          "launcher start it, with the card in a PC (steps 1 to 3 of README.txt):",
             "card.game-without-launcher");
        line("    1. rename " + gpe_name + " to " + word + ";");
        line(std::string("    2. ") +
             (has_conf ? "make " + word + " the first word of the launcher.conf beside it;"
                       : "copy launcher.conf from " + std::string(console_.zip) +
                             " beside it, and make " + word + " its first word;"));
        line(std::string("    3. copy launcher from ") + console_.zip + " beside it, as " +
             gpe_name + ".");
    }
    if (games.size() > named_at_most)
        line("And " + number(games.size() - named_at_most) +
             " more .gpe, each a game to do the same for.");
}

// The verdict of one launcher, with its lines in report_; -1 when bytes
// must be asked for first.
int CardCheck::check_launcher(const File &gpe, bool path_known, const std::string &at,
                              const File *&game)
{
    Elf launcher;
    if (!read_elf_of(gpe, launcher))
        return -1;
    Launch launch = launch_of(gpe, path_known, at);

    // The launcher itself, against the console's ABI and loader.
    std::string launcher_kind;
    const char *rule = "";
    if (!launcher.damage.empty()) {
        rule = "launcher.damaged";
        launcher_kind = launcher.damage;
    } else if (!launcher.arm32) {
        rule = "launcher.for-a-pc";
        launcher_kind = "a launcher built for a PC, not for a console (" + launcher.kind + ")";
    } else if (launcher.abi != console_.abi || launcher.loader != console_.loader) {
        const Console *its = console_of_abi(launcher.abi);
        rule =
            its && launcher.loader != its->loader ? "launcher.other-system" : "launcher.other-abi";
        if (its && launcher.loader != its->loader)
            launcher_kind = "a launcher for another system than a " + std::string(family) +
                            " (its loader " +
                            (launcher.has_loader ? launcher.loader : std::string("none")) + ")";
        else
            launcher_kind = std::string("the launcher for the ") +
                            (its ? its->abi_name : launcher.abi.c_str()) + " (" +
                            (its ? consoles_of(its->abi) : std::string("no console")) +
                            ", loader " + launcher.loader + "), from " +
                            (its ? its->zip : "another build");
    }
    if (!launcher_kind.empty()) {
        block_.path = launch.where;
        block_.why = "this .gpe is " + launcher_kind + ": the " + console_.full_name +
                     " can't start it at all, and is left without its menu until switched off.";
        block_.change = std::string("put back what was there (the game under this .gpe's name), "
                                    "then follow the steps with the launcher of ") +
                        console_.zip + ".";
        line(launch.where + ": the menu won't come back", rule);
        line("    why: " + block_.why);
        line("    change: " + block_.change);
        return MENU_LOST;
    }

    if (!read_word(launch))
        return -1;
    find_log(launch);
    Verdict verdict = {ALL_START, "", "", "", "", std::vector<Note>()};
    // The logs' bytes asked for in the same round as the game's.
    bool judged = game_verdict(launch, verdict);
    if (!read_logs(launch) || !judged)
        return -1;
    std::string shown;
    if (!console_bytes(launch.where, shown))
        verdict.notes.push_back(Note{"note: the console's " + std::string(console_.charset) +
                                         " lacks a character of " + launch.where +
                                         ": its Linux shows each as \"?\", " + shown_bytes(shown) +
                                         ", which its menu starts, and the launcher's paths "
                                         "follow.",
                                     "name.not-in-charset"});
    CardNames::Resolved where = names_.resolve(launch.folder, launch.word);
    if (where.result == CardNames::Resolved::FOUND && !where.folder)
        game = on_card(where.path);
    report(launch, verdict);
    return verdict.status;
}

// The launch of gpe, but for its word: its folder, as the report names it
// and on the console.
CardCheck::Launch CardCheck::launch_of(const File &gpe, bool path_known, const std::string &at)
{
    Launch launch;
    launch.gpe = &gpe;
    launch.folder = folder_of(console_of(gpe));
    std::string pc_folder = folder_of(path_of(gpe));
    std::string on_card = at + (pc_folder.empty() ? "" : "/" + pc_folder);
    launch.path_known = path_known;
    launch.shown = path_known ? (on_card.empty() ? "/" : "") + on_card : "./" + pc_folder;
    if (!path_known && pc_folder.empty())
        launch.shown = ".";
    launch.where = (path_known ? on_card : launch.shown) + "/" + name_of(path_of(gpe));
    launch.cwd = card_root + as_on_console(at) + (launch.folder.empty() ? "" : "/" + launch.folder);
    launch.conf = 0;
    launch.word_taken = false;
    launch.fits = false;
    return launch;
}

// The game's name, read from launcher.conf as the launcher reads it, and
// the program path it makes; false when bytes must be asked for first.
bool CardCheck::read_word(Launch &launch)
{
    std::string found;
    if (names_.find(joined(launch.folder, CONF_FILE_NAME), found) && !names_.is_folder(found))
        launch.conf = on_card(found);
    char name[TARGET_NAME_SIZE];
    if (launch.conf) {
        const std::string *text;
        if (!bytes(*launch.conf, CONF_READ_LIMIT + 1, text))
            return false;
        launch.word_taken = target_name_of(text->data(), text->size(), name);
    } else {
        target_name_of("", 0, name);
    }
    launch.word = name;
    char program_path[PROGRAM_PATH_SIZE];
    bool cwd_fits = program_path_fits(launch.cwd.size());
    if (cwd_fits)
        strcpy(program_path, launch.cwd.c_str());
    launch.fits = make_program_path(program_path, cwd_fits, name);
    launch.path = program_path;
    launch.program = launch.path_known ? shown_bytes(program_path)
                                       : card_root + std::string("/…/") + shown_bytes(name);
    return true;
}

// Where the log lands, or why none is made: its folder is resolved as the
// program's is.
void CardCheck::find_log(Launch &launch) const
{
    char log_path[LOG_PATH_SIZE];
    derive_log_path(launch.word.c_str(), log_path);
    std::string log(log_path);
    if (log.compare(0, 2, "./") == 0)
        log.erase(0, 2);
    std::string folder =
        launch.path_known ? shown_bytes(launch.cwd) : card_root + std::string("/…");
    launch.log = folder + "/" + shown_bytes(log);
    CardNames::Resolved where = names_.resolve(launch.folder, log);
    const std::string part = shown_bytes(where.part);
    if (where.result == CardNames::Resolved::NO_FOLDER)
        launch.no_log = where.part_is_file ? part + " is a file, not a folder"
                                           : "there is no folder " + part + " here";
    else if (where.result == CardNames::Resolved::FOUND && where.folder)
        launch.no_log = "a folder has its name, " + shown_bytes(log);
    else if (where.result == CardNames::Resolved::MISSING && !fat_holds(where.part))
        launch.no_log = "FAT can't hold its name, " + part;
}

// What the logs of the launcher's folder and below tell of the starts on
// the console, in launch.starts (logs_read of them); false when their
// first bytes must be asked for first.
bool CardCheck::read_logs(Launch &launch)
{
    const std::string folder = folder_of(path_of(*launch.gpe));
    std::vector<const File *> logs;
    size_t more = 0;
    std::vector<std::pair<std::string, size_t>>::const_iterator log =
        std::lower_bound(logs_.begin(), logs_.end(), std::make_pair(folder, size_t(0)));
    for (; log != logs_.end() && log->first == folder; ++log)
        if (logs.size() < logs_read)
            logs.push_back(&files_[log->second]);
        else
            ++more;
    bool complete = true;
    const std::string *b;
    for (size_t i = 0; i < logs.size(); ++i)
        complete = bytes(*logs[i], log_head, b) && complete;
    if (!complete)
        return false;
    for (size_t i = 0; i < logs.size(); ++i) {
        bytes(*logs[i], log_head, b);
        last_start(launch, *logs[i], *b);
    }
    if (more)
        launch.starts.push_back(Note{"and " + number(more) + " more logs, not read.", ""});
    return true;
}

// What the log, whose first bytes are b, tells of the last start on the
// console; and whether the card has changed since.
void CardCheck::last_start(Launch &launch, const File &log, const std::string &b)
{
    const std::string path = path_of(log);
    const std::string folder = folder_of(path_of(*launch.gpe));
    const std::string from_folder = folder.empty() ? path : path.substr(folder.size() + 1);
    std::string said = "last start on the console (" + (launch.shown == "/" ? "" : launch.shown) +
                       "/" + from_folder + "): ";
    // Its whole lines read: one that the read cuts is left out.
    bool cut = log.size > b.size();
    std::vector<std::string> lines;
    for (size_t at = 0; at < b.size();) {
        size_t end = b.find('\n', at);
        if (end == std::string::npos && cut)
            break;
        if (end == std::string::npos)
            end = b.size();
        lines.push_back(b.substr(at, end - at));
        at = end + 1;
    }
    const char *texts[3];
    start_banner_texts("", texts);
    const std::string opening = texts[0], closing(texts[2], strlen(texts[2]) - 1);
    const std::string read = cut ? " (its first " + number(log_head / 1024) + " KiB read, of " +
                                       number(log.size) + " bytes)"
                                 : "";
    if (b.empty()) {
        launch.starts.push_back(Note{said + "empty: the launcher could write nothing there (a "
                                            "full card, or one taken out before the end).",
                                     "log.last-start"});
        return;
    }
    const std::string &banner = lines.empty() ? b : lines[0];
    if (banner.compare(0, opening.size(), opening) != 0 ||
        banner.size() < opening.size() + closing.size() ||
        banner.compare(banner.size() - closing.size(), closing.size(), closing) != 0) {
        launch.starts.push_back(Note{said +
                                         "no start banner in its first line: not a log that the "
                                         "launcher wrote" +
                                         read + ".",
                                     "log.last-start"});
        return;
    }
    const std::string started =
        banner.substr(opening.size(), banner.size() - opening.size() - closing.size());
    // What the game, its loader or the launcher wrote after the banner.
    std::string what;
    for (size_t i = 1; i < lines.size() && what.empty(); ++i) {
        const std::string &text = lines[i];
        size_t at = text.find(loader_stopped), end, version;
        if (i == 1 && text == failed_line)
            what = std::string(", then ") + failed_line + ": the launcher started no game.";
        else if (at != std::string::npos &&
                 (end = text.find(no_library, at + sizeof loader_stopped - 1)) != std::string::npos)
            what = ", which the console's loader stopped at once: it needs " +
                   shown_bytes(text.substr(at + sizeof loader_stopped - 1,
                                           end - at - (sizeof loader_stopped - 1))) +
                   ", a library that the firmware lacks.";
        else if ((at = text.find(version_opening)) != std::string::npos &&
                 (version = text.find(version_closing, at)) != std::string::npos)
            what = ", which the console's loader stopped at once: a game built for a newer C "
                   "library, it needs " +
                   shown_bytes(text.substr(at + sizeof version_opening - 1,
                                           version - at - (sizeof version_opening - 1))) +
                   ".";
        else if (text.find(kernel_too_old) != std::string::npos)
            what = std::string(", which stopped at once: a static game built for a newer Linux "
                               "(\"") +
                   kernel_too_old + "\").";
    }
    if (what.empty())
        what = lines.size() == 1 ? ", and the game wrote nothing."
                                 : ", and the game wrote " + number(lines.size() - 1) +
                                       (lines.size() == 2 ? " line." : " lines.");
    if (!read.empty())
        what.insert(what.size() - 1, read);
    launch.starts.push_back(
        Note{said + "started " + shown_bytes(started) + what, "log.last-start"});

    // Since: another path than today's, and the files changed after it.
    std::vector<std::string> since;
    bool same = launch.path_known ? started == launch.path
                                  : started.size() > launch.word.size() &&
                                        started.compare(started.size() - launch.word.size() - 1,
                                                        std::string::npos, "/" + launch.word) == 0;
    if (!same)
        since.push_back("the log's start was of " + shown_bytes(started) +
                        ", today's word starts " + launch.program);
    bool dated = log.time != unknown_time;
    if (dated && launch.conf && launch.conf->time != unknown_time && launch.conf->time > log.time)
        since.push_back("launcher.conf changed after that start");
    CardNames::Resolved where = names_.resolve(launch.folder, launch.word);
    const File *game =
        where.result == CardNames::Resolved::FOUND && !where.folder ? on_card(where.path) : 0;
    if (dated && game && game->time != unknown_time && game->time > log.time)
        since.push_back("the game changed after that start");
    std::string changed;
    for (size_t i = 0; i < since.size(); ++i)
        changed += (i ? "; " : "") + since[i];
    if (!changed.empty())
        launch.starts.push_back(
            Note{"    the card has changed since: " + changed + ".", "log.changed-since"});
}

// The verdict on the game that the launch starts; false when bytes must
// be asked for first.
bool CardCheck::game_verdict(const Launch &launch, Verdict &verdict)
{
    const std::string game = shown_bytes(launch.word);
    const std::string path_size = number(PROGRAM_PATH_LONGEST);
    verdict.status = SOME_FAIL;
    long room = room_beside(launch.word);
    if (launch.path_known && !launch.fits) {
        verdict.rule = "path.too-deep";
        if (!program_path_fits(launch.cwd.size()))
            verdict.why = "a folder too deep: the folder's own path, " + shown_bytes(launch.cwd) +
                          ", has " + number(launch.cwd.size()) + " characters, more than the " +
                          path_size + " a game's path may have, so the banner shows ./" + game +
                          ".";
        else
            verdict.why = "a folder too deep: the game's path, " + shown_bytes(launch.cwd) + "/" +
                          game + ", has " + number(launch.cwd.size() + 1 + launch.word.size()) +
                          " characters, and may have at most " + path_size +
                          "; the banner shows it cut short.";
        verdict.change =
            "move the folder nearer the card's root, or shorten its names (or the game's).";
        return true;
    }
    if (!launch.path_known && room < 1) {
        verdict.rule = "path.name-too-long";
        verdict.why = "a name too long: with any folder, the game's path would have more than " +
                      path_size + " characters.";
        verdict.change = "rename the game to a shorter name, and write that in launcher.conf.";
        return true;
    }
    std::string last = name_of(launch.word);
    if (last.empty() || last == "." || last == "..") {
        verdict.rule = "word.ends-as-folder";
        verdict.why = "the name " + game +
                      " ends as a folder's path does, so it names a folder, never a program.";
        verdict.change = "write the game's own file name as launcher.conf's first word.";
        return true;
    }

    // Where the name leads, as Linux resolves it in the folder on FAT.
    CardNames::Resolved where = names_.resolve(launch.folder, launch.word);
    const File *program = where.result == CardNames::Resolved::FOUND ? on_card(where.path) : 0;
    bool complete = true;
    if (where.result == CardNames::Resolved::OUTSIDE) {
        // What lies there decides, which this check wasn't given.
        verdict.status = FAT_DECIDES;
        const std::string to = shown_bytes(where.path);
        if (!launch.path_known) {
            verdict.rule = "card.outside-given";
            verdict.depends = "the card's folders above the folder given";
            verdict.why = "the name " + game +
                          " leads out of the folder given, above it, where this check can't "
                          "look.";
            verdict.change = "check the card's root (its top folder) instead, or give this "
                             "folder's place on the card, such as /game/shuttle.";
        } else if (where.off_card) {
            verdict.rule = "card.outside-card";
            verdict.depends = "the console's own files, off the card";
            verdict.why = "the name " + game + " leads off the card, to " + to +
                          ", which is the console's own and which this check can't see.";
            verdict.change = "put the game on the card, in this folder or below, and write its "
                             "path from here as launcher.conf's first word.";
        } else {
            verdict.rule = "card.outside-given";
            verdict.depends = "a part of the card not given, " + folder_of(to);
            verdict.why = "the name " + game + " leads out of the folder given, to " + to +
                          ", in a part of the card that this check wasn't given.";
            verdict.change = "check the card's root (its top folder) instead, which holds " +
                             folder_of(to) + " too.";
        }
    } else if (where.result == CardNames::Resolved::SHORT_NAME) {
        const File *only = where.candidates.size() == 1 ? on_card(where.candidates[0]) : 0;
        std::string part = shown_bytes(where.part);
        if (only && holds_launcher(*only, complete)) {
            verdict.rule = "word.short-name-of-launcher";
            verdict.why = "launcher.conf names " + shown_bytes(name_of(console_of(*only))) +
                          ", a launcher, by its 8.3 short name " + part +
                          ": whichever file that is on the card, no game starts.";
            verdict.change = "rename the game away from the .gpe (steps 1 and 2 of README.txt), "
                             "and write its new name in launcher.conf.";
        } else {
            std::string names;
            for (size_t i = 0; i < where.candidates.size(); ++i)
                names += (i ? ", " : "") + shown_bytes(name_of(where.candidates[i]));
            verdict.status = FAT_DECIDES;
            verdict.rule = "fat.short-name";
            verdict.depends = "the card's FAT";
            verdict.why = part +
                          " is an 8.3 short name, which a PC's listing of the card doesn't show: "
                          "whether it is that of " +
                          names + " is the card's FAT's to say.";
            verdict.change =
                only ? "write the long name instead: " + shown_bytes(where.written) + "."
                     : "write the long name of the file it stands for instead.";
        }
    } else if (where.result != CardNames::Resolved::FOUND) {
        complete = missing_game(launch, where, verdict);
    } else if (where.folder) {
        verdict.rule = "game.is-a-folder";
        verdict.why = game + " is a folder, not a program.";
        // Its files named as it (with an extension or not), the programs
        // among them or all; else the programs among all its files.
        std::vector<Near> near = near_games(launch, where.path, name_of(where.path), false);
        bool named = !near.empty();
        if (!named)
            near = near_games(launch, where.path, "", false);
        std::vector<Near> programs = near;
        if (!programs_among(programs))
            return false;
        if (!programs.empty() || !named)
            near.swap(programs);
        verdict.change = near_change(launch, near);
        if (verdict.change.empty())
            verdict.change = "put the game's file in the folder " + game +
                             " (it holds no program, an ELF or a script), and write " + game +
                             "/ followed by the file's name as launcher.conf's first word.";
    } else if (program == launch.gpe) {
        verdict.rule = "word.names-the-launcher";
        verdict.why = "launcher.conf names the .gpe, the launcher itself, not the game: it never "
                      "starts its own file.";
        verdict.change = "rename the game away from the .gpe (steps 1 and 2 of README.txt), and "
                         "write its new name in launcher.conf.";
    } else if (holds_launcher(*program, complete) && runs_here(*program)) {
        verdict.rule = "word.names-another-launcher";
        verdict.why = "launcher.conf names " + shown_bytes(name_of(console_of(*program))) +
                      ", another launcher: the console starts it in this folder, where it reads "
                      "the same launcher.conf, is asked to start itself, and logs FAILED !";
        verdict.change = "write the game's own file name as launcher.conf's first word.";
    } else if (complete) {
        ProgramOutcome outcome = describe_program(*program);
        if (outcome.result == ProgramOutcome::NEEDS_BYTES)
            return false;
        bool started = outcome.result == ProgramOutcome::STARTS ||
                       outcome.result == ProgramOutcome::STOPS_AT_ONCE;
        verdict.status = outcome.result == ProgramOutcome::STARTS          ? ALL_START
                         : outcome.result == ProgramOutcome::STOPS_AT_ONCE ? GAME_STOPS
                         : outcome.result == ProgramOutcome::UNJUDGED      ? FAT_DECIDES
                                                                           : SOME_FAIL;
        if (outcome.result == ProgramOutcome::UNJUDGED)
            verdict.depends = "the game " + launch.program + ", which this check can't judge";
        verdict.rule = outcome.rule;
        verdict.why = outcome.why;
        verdict.change = outcome.change;
        for (size_t i = 0; i < outcome.notes.size(); ++i)
            verdict.notes.push_back(Note{"note: " + outcome.notes[i].text, outcome.notes[i].rule});
        if (started && !outcome.needs.libraries.empty())
            complete = judge_libraries(launch, *program, outcome.needs, verdict);
    }
    return complete;
}

// Whether a launcher's file is for this console: its ABI and loader.
bool CardCheck::runs_here(const File &launcher)
{
    Elf elf;
    if (!read_elf_of(launcher, elf))
        return false;
    return elf.arm32 && elf.abi == console_.abi && elf.loader == console_.loader;
}

// The verdict where no file has the game's name: why, and what is near it;
// false when bytes must be asked for first.
bool CardCheck::missing_game(const Launch &launch, const CardNames::Resolved &where,
                             Verdict &verdict)
{
    const std::string game = shown_bytes(launch.word);
    // Without a word: the game's, as the programs beside the launcher name it.
    std::string named = "the game's name";
    if (!launch.word_taken) {
        std::vector<Near> beside = near_games(launch, launch.folder, "", false);
        if (!programs_among(beside))
            return false;
        std::vector<std::string> words;
        for (size_t i = 0; i < beside.size(); ++i)
            words.push_back(beside[i].word);
        if (words.size() == 1)
            named = shown_bytes(words[0]);
        else if (!words.empty())
            named += " (one of " + listed_words(words) + ")";
    }
    std::string conf;
    if (launch.word == DEFAULT_TARGET_NAME && !launch.conf &&
        names_.find(joined(launch.folder, CONF_FILE_NAME), conf)) {
        // A folder: the launcher opens it, and reads no word from it.
        const std::string name = shown_bytes(name_of(conf));
        verdict.rule = "conf.is-a-folder";
        verdict.why = name + " in " + launch.shown +
                      " is a folder, not a file: the launcher reads no word from it, so the game "
                      "is " +
                      DEFAULT_TARGET_NAME + ", and there is no such file.";
        verdict.change = "move the folder " + name +
                         " away, and put the file launcher.conf from the zip in its place, its "
                         "first word " +
                         named + ".";
        return true;
    }
    if (launch.word == DEFAULT_TARGET_NAME && !launch.conf) {
        verdict.rule = "conf.missing";
        verdict.why = "no launcher.conf in " + launch.shown + ", so the game is " +
                      DEFAULT_TARGET_NAME + ", and there is no such file.";
        const File *txt = lookup(shown_bytes(joined(launch.folder, CONF_FILE_NAME ".txt")));
        if (txt)
            verdict.rule = "conf.saved-as-txt";
        if (txt)
            verdict.why += " There is a " + name_of(path_of(*txt)) +
                           ": an editor saved launcher.conf under that name (a PC may hide the "
                           ".txt; " +
                           show_extensions + ").";
        verdict.change = txt ? "rename " + name_of(path_of(*txt)) + " to launcher.conf."
                             : "copy launcher.conf from the zip into " + launch.shown +
                                   ", and make its first word " + named + ".";
        return true;
    }
    if (!launch.word_taken) {
        verdict.rule = "conf.no-word";
        verdict.why = "launcher.conf holds no word the launcher can read (it is empty, or its "
                      "first word is longer than " +
                      number(TARGET_NAME_SIZE - 1) + " bytes or lies past its first " +
                      number(CONF_READ_LIMIT / 1024) + " KiB), so the game is " +
                      DEFAULT_TARGET_NAME + ", and there is no such file.";
        verdict.change = "write " + named + " as the first word of launcher.conf.";
        return true;
    }
    verdict.rule = "game.missing";
    verdict.why = "a wrong name in launcher.conf: no file " + game + " in " + launch.shown +
                  " (capitals aside: on the card, lookups ignore them).";
    std::string reached = shown_bytes(where.reached);
    std::string part = shown_bytes(where.part);
    // The files near where it leads: of its last name by another extension
    // beside it, or of that name one folder down or up; where a folder on
    // the way is missing, near the launcher.
    bool no_folder = where.result == CardNames::Resolved::NO_FOLDER;
    std::string name = no_folder ? name_of(launch.word) : where.part;
    std::vector<Near> near =
        near_games(launch, no_folder ? launch.folder : where.reached, name, true);
    if (no_folder)
        verdict.why += where.part_is_file
                           ? " " + part + " is a file, not a folder: Linux goes no further."
                           : " There is no folder " + part + " here.";
    if (!near.empty()) {
        std::vector<std::string> words;
        bool hidden = false;
        for (size_t i = 0; i < near.size(); ++i) {
            words.push_back(near[i].word);
            hidden = hidden || lookup_key(name_of(near[i].word)) != lookup_key(name);
        }
        verdict.why += " Near it: " + listed_words(words);
        verdict.why += hidden
                           ? std::string(": a PC that hides extensions shows such a file as \"") +
                                 shown_bytes(name) + "\" (" + show_extensions + ")."
                           : ".";
    }
    std::vector<Near> programs = near;
    if (!programs_among(programs))
        return false;
    verdict.change = near_change(launch, programs.empty() ? near : programs);
    if (verdict.change.empty())
        verdict.change = no_folder ? "write the game's own file name as launcher.conf's first "
                                     "word, through folders that are there."
                                   : "write the game's own file name as launcher.conf's first "
                                     "word, or rename the game to " +
                                         shown_bytes(name_of(launch.word)) + ".";
    // A name that the word has in UTF-8, which the console reads otherwise.
    const File *as_utf8 = listed(joined(reached, where.part));
    if (where.result != CardNames::Resolved::MISSING || !as_utf8 || where.part == part)
        return true;
    std::string shown;
    if (!console_bytes(where.part, shown)) {
        verdict.rule = "conf.game-not-in-charset";
        verdict.why += " " + where.part + " has a character that the console's " +
                       console_.charset + " lacks: it shows the name as " + shown_bytes(shown) +
                       ", and a word with \"?\" would start the game but make no log.";
        verdict.change = std::string("rename the game with letters of ") + console_.charset +
                         " alone, and write that in launcher.conf.";
    } else if (as_utf8->on_card) {
        verdict.rule = "name.utf-8";
        verdict.why += " launcher.conf writes " + where.part +
                       " in UTF-8, but the console reads the card's names in " + console_.charset +
                       ", where each of its letters is one byte.";
        verdict.change = std::string("save launcher.conf in ") + console_.charset +
                         " (Latin-1), or rename the game with letters of ASCII alone, and write "
                         "that in launcher.conf.";
    }
    return true;
}

// The launcher's lines in the report.
void CardCheck::report(const Launch &launch, const Verdict &verdict)
{
    const char *texts[3];
    start_banner_texts(launch.program.c_str(), texts);
    std::string banner = std::string(texts[0]) + texts[1] + texts[2];
    banner.erase(banner.size() - 1);
    block_.path = launch.where;
    block_.program = launch.program;
    block_.log = launch.no_log.empty() ? launch.log : "";
    block_.why = verdict.why;
    block_.change = verdict.change;
    if (verdict.status == ALL_START || verdict.status == GAME_STOPS) {
        line(launch.where + ": starts " + launch.program +
                 (verdict.status == GAME_STOPS ? ", but the game stops at once" : ""),
             verdict.rule);
        if (!launch.path_known)
            line("    if the folder's path on the card (such as /game/shuttle) has at most " +
                 number(room_beside(launch.word)) + " characters; with more, FAILED !");
        if (verdict.status == GAME_STOPS) {
            line("    why: " + verdict.why);
            line("    change: " + verdict.change);
        }
    } else if (verdict.status == FAT_DECIDES) {
        line(launch.where + ": depends on " + verdict.depends, verdict.rule);
        line("    why: " + verdict.why);
        line("    change: " + verdict.change);
    } else {
        line(launch.where + ": FAILED !", verdict.rule);
        line("    banner: " + banner);
        line("    why: " + verdict.why);
        line("    change: " + verdict.change);
    }
    for (size_t i = 0; i < verdict.notes.size(); ++i)
        line("    " + verdict.notes[i].text, verdict.notes[i].rule);
    if (launch.no_log.empty())
        line("    log: " + launch.log, "");
    else
        line("    log: none, as " + launch.no_log + ": the banner and " +
                 (verdict.status == ALL_START || verdict.status == GAME_STOPS
                      ? "the game's output"
                      : std::string("FAILED !")) +
                 " go to the console's own output instead.",
             "log.not-made");
    for (size_t i = 0; i < launch.starts.size(); ++i)
        if (*launch.starts[i].rule)
            line("    " + launch.starts[i].text, launch.starts[i].rule);
        else
            line("    " + launch.starts[i].text);
}

// The files near a word's last name, name, in folder (console paths from
// the folder given), with the words from the launcher's folder that reach
// them: in folder, those named name by another extension (shuttle.elf,
// Shuttle.exe for shuttle) or as name, capitals aside; around, also those
// named as name one folder down or up. "" for name: each file in folder.
// In the order of their words.
// Neither the launcher's own .gpe nor another launcher is one, nor a file
// that no word reaches as the launcher reads it.
std::vector<CardCheck::Near> CardCheck::near_games(const Launch &launch, const std::string &folder,
                                                   const std::string &name, bool around) const
{
    // The folders to look in, each with whether another extension counts.
    std::vector<std::pair<std::string, bool>> places(1, std::make_pair(folder, true));
    unsigned here = names_.entry_on_card(folder);
    if (around && here != CardNames::none) {
        std::vector<unsigned> inside = names_.beginning(names_.pc_path(here), "");
        for (size_t i = 0; i < inside.size(); ++i)
            if (names_.folder(inside[i]) && names_.on_card(inside[i]))
                places.push_back(std::make_pair(names_.console_path(inside[i]), false));
        if (!folder.empty())
            places.push_back(std::make_pair(folder_of(folder), false));
    }
    const std::string key = lookup_key(name);
    std::vector<Near> near;
    for (size_t p = 0; p < places.size(); ++p) {
        unsigned at = names_.entry_on_card(places[p].first);
        if (at == CardNames::none)
            continue;
        std::vector<unsigned> found = names_.beginning(names_.pc_path(at), shown_bytes(name));
        for (size_t i = 0; i < found.size(); ++i) {
            if (names_.folder(found[i]) || !names_.on_card(found[i]))
                continue;
            std::string its = lookup_key(names_.console_name(found[i]));
            bool extension =
                its.compare(0, key.size() + 1, key + ".") == 0 && its.size() > key.size() + 1;
            if (!name.empty() && its != key && !(places[p].second && extension))
                continue;
            std::string path = names_.console_path(found[i]);
            const File *file = on_card(path);
            if (!file || file == launch.gpe || file->texts == File::HOLDS_TEXTS)
                continue;
            Near one = {word_from(launch.folder, path), file};
            bool again = false;
            for (size_t n = 0; n < near.size(); ++n)
                again = again || near[n].file == file;
            if (!again && reaches(launch, one.word, path))
                near.push_back(one);
        }
    }
    // In the order of their words, capitals aside, whatever the listing's.
    std::sort(near.begin(), near.end(), [](const Near &a, const Near &b) {
        std::string fa = folded(a.word), fb = folded(b.word);
        return fa != fb ? fa < fb : a.word < b.word;
    });
    return near;
}

// Whether word, as launcher.conf's first word, reaches the file at path
// (from the folder given): read whole as the launcher reads it, within the
// characters of a game's path, and leading there as Linux resolves it.
bool CardCheck::reaches(const Launch &launch, const std::string &word,
                        const std::string &path) const
{
    char read[TARGET_NAME_SIZE];
    if (!target_name_of(word.data(), word.size(), read) || word != read)
        return false;
    if (launch.path_known ? launch.cwd.size() + 1 + word.size() >= PROGRAM_PATH_SIZE
                          : room_beside(word) < 1)
        return false;
    CardNames::Resolved where = names_.resolve(launch.folder, word);
    return where.result == CardNames::Resolved::FOUND && !where.folder && where.path == path;
}

// Keeps of near the programs, an ELF or a script, as their first bytes
// show (of the first near_read); false when those must be asked for first.
bool CardCheck::programs_among(std::vector<Near> &near)
{
    bool complete = true;
    std::vector<Near> programs;
    for (size_t i = 0; i < near.size() && i < near_read; ++i) {
        const std::string *b;
        if (!bytes(*near[i].file, 4, b))
            complete = false;
        else if (b->compare(0, 4, "\177ELF") == 0 || b->compare(0, 2, "#!") == 0)
            programs.push_back(near[i]);
    }
    if (complete)
        near.swap(programs);
    return complete;
}

// Where word reaches the game in a folder beside the launcher's, one down
// or up, by the launcher's word itself: the move of the launcher (and
// launcher.conf) into it, beside the game, which then starts in its own
// folder; else "".
std::string CardCheck::move_beside(const Launch &launch, const std::string &word) const
{
    size_t slash = word.find('/');
    if (launch.word.find('/') != std::string::npos || slash == std::string::npos ||
        word.find('/', slash + 1) != std::string::npos ||
        lookup_key(word.substr(slash + 1)) != lookup_key(launch.word))
        return "";
    bool up = word.compare(0, 3, "../") == 0;
    std::string into = up ? folder_of(launch.folder) : joined(launch.folder, word.substr(0, slash));
    // Nothing there that the move would replace.
    std::string found;
    if (names_.find(joined(into, names_.console_name(launch.gpe->name)), found) ||
        names_.find(joined(into, CONF_FILE_NAME), found))
        return "";
    std::string shown_into;
    if (up)
        shown_into = launch.shown.find('/') == std::string::npos ? std::string("the folder given")
                     : folder_of(launch.shown).empty()           ? std::string("/")
                                                                 : folder_of(launch.shown);
    else
        shown_into = (launch.shown == "/" ? "" : launch.shown) + "/" +
                     names_.pc_name(names_.entry_on_card(into));
    std::string moved = name_of(path_of(*launch.gpe));
    if (launch.conf)
        moved += " and " + name_of(path_of(*launch.conf));
    return "move " + moved + " into " + shown_into +
           ", beside the game, which then starts in its own folder";
}

// The change that names the near files: the word that reaches the one, or
// each; "" for none.
std::string CardCheck::near_change(const Launch &launch, const std::vector<Near> &near) const
{
    if (near.empty())
        return "";
    if (near.size() == 1) {
        std::string write =
            "write " + shown_bytes(near[0].word) + " as launcher.conf's first word.";
        std::string move = move_beside(launch, near[0].word);
        return move.empty() ? write : move + "; or " + write;
    }
    std::vector<std::string> words;
    for (size_t i = 0; i < near.size(); ++i)
        words.push_back(near[i].word);
    return "write the game's name (one of " + listed_words(words) +
           ") as launcher.conf's first word.";
}

// What running file would do, read as far as it takes, a round at a time.
ProgramOutcome CardCheck::describe_program(const File &file)
{
    std::vector<Range> wanted(1, Range{0, program_head});
    while (ranges(file, wanted)) {
        ProgramOutcome outcome = read_program(held_bytes(file), file.size, console_, wanted);
        if (outcome.result != ProgramOutcome::NEEDS_BYTES)
            return outcome;
    }
    ProgramOutcome outcome;
    outcome.rule = "";
    outcome.result = ProgramOutcome::NEEDS_BYTES;
    return outcome;
}

LibraryOutcome CardCheck::describe_library(const File &file, const std::string &name,
                                           const std::string &path)
{
    std::vector<Range> wanted(1, Range{0, program_head});
    while (ranges(file, wanted)) {
        LibraryOutcome outcome =
            read_library(held_bytes(file), file.size, name, path, console_, wanted);
        if (outcome.result != LibraryOutcome::NEEDS_BYTES)
            return outcome;
    }
    LibraryOutcome outcome;
    outcome.result = LibraryOutcome::NEEDS_BYTES;
    return outcome;
}

// A console path from the folder given, as the report shows it: on the
// console (/mnt/sd/game/shuttle/lib) where the folder's place is known,
// else from the folder given (./lib).
std::string CardCheck::shown_on_console(const Launch &launch, const std::string &path) const
{
    std::string given =
        launch.path_known
            ? launch.cwd.substr(0, launch.cwd.size() -
                                       (launch.folder.empty() ? 0 : launch.folder.size() + 1))
            : ".";
    // Its "." and "name/.." left out, as Linux resolves them.
    std::vector<std::string> kept;
    for (const std::string &part : parts_of(given + "/" + path))
        if (part == ".." && !kept.empty() && kept.back() != ".." && kept.back() != "." &&
            !(kept.size() == 1 && kept[0].empty()))
            kept.pop_back();
        else if (!(part == "." && !kept.empty()) && !(part.empty() && !kept.empty()))
            kept.push_back(part);
    std::string shown;
    for (size_t i = 0; i < kept.size(); ++i)
        shown += (i ? "/" : "") + kept[i];
    return shown_bytes(shown.empty() ? "/" : shown);
}

bool CardCheck::search_folder(const Launch &launch, const std::string &game_folder,
                              const std::string &entry, std::string &from, std::string &rest,
                              std::string &shown) const
{
    // $ORIGIN, the folder of the game's file as Linux gives it
    // (/proc/self/exe), where it begins the entry: glibc takes "$ORIGIN"
    // followed by a "/" or the entry's end, and "${ORIGIN}".
    size_t origin = entry.compare(0, 9, "${ORIGIN}") == 0 ? 9
                    : entry.compare(0, 7, "$ORIGIN") == 0 && (entry.size() == 7 || entry[7] == '/')
                        ? 7
                        : 0;
    // Another of the loader's tokens ($PLATFORM), or $ORIGIN further on,
    // stands for what this check doesn't follow.
    if (entry.find('$', origin) != std::string::npos)
        return false;
    const std::string root = card_root;
    if (origin) {
        from = game_folder;
        rest = entry.substr(origin);
    } else if (entry.compare(0, 1, "/") != 0) {
        // Relative, "" among them: from the working folder, the launcher's,
        // where the launcher starts the game.
        from = launch.folder;
        rest = entry;
    } else if (launch.path_known &&
               (entry == root || entry.compare(0, root.size() + 1, root + "/") == 0)) {
        // Into the card: from the folder given, back up to "/" and down.
        from = "";
        rest.clear();
        for (size_t i = 0; i < launch.cwd.size(); ++i)
            if (launch.cwd[i] == '/')
                rest += "../";
        rest += entry.substr(1);
    } else {
        return false;
    }
    std::string joined_rest = rest;
    while (!joined_rest.empty() && joined_rest[0] == '/')
        joined_rest.erase(0, 1);
    shown = from.empty() && origin == 0 && entry.compare(0, 1, "/") == 0
                ? entry
                : shown_on_console(launch, joined(from, joined_rest));
    return true;
}

bool CardCheck::judge_libraries(const Launch &launch, const File &game, const LibraryNeeds &needs,
                                Verdict &verdict)
{
    const std::string game_folder = folder_of(console_of(game));
    const std::vector<std::string> entries = search_entries(needs);
    // Where the loader looks, for the report.
    const char *which = needs.has_runpath ? "RUNPATH" : "RPATH";
    std::string searched;
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string from, rest, shown;
        const std::string written = entries[i].empty() ? "\"\" (the working folder)" : entries[i];
        searched += (i ? ", " : std::string("its ") + which + "'s ") + written;
        if (search_folder(launch, game_folder, entries[i], from, rest, shown) && shown != written)
            searched += " (" + shown + ")";
    }
    if (needs.has_runpath && needs.has_rpath)
        searched += " (its RPATH, " + needs.rpath + ", the loader ignores beside a RUNPATH)";
    searched += (searched.empty() ? std::string("") : ", then ") + firmware_folders +
                (searched.empty() ? " alone: the game has no RPATH or RUNPATH, and the launcher "
                                    "sets no LD_LIBRARY_PATH"
                                  : "");
    const std::string static_fix = " into the game statically";
    struct Judged {
        int status;
        const char *rule;
        std::string why, change, note, depends;
    };
    std::vector<Judged> judged;
    bool complete = true;
    size_t count = std::min(needs.libraries.size(), libraries_read);
    for (size_t l = 0; l < count; ++l) {
        const std::string &library = needs.libraries[l];
        const std::string name = shown_bytes(library);
        Judged j = {ALL_START, "lib.found", "", "", "", ""};
        // Where the loader finds it: a name with a "/" from the working
        // folder alone; else the first folder of its search that holds it.
        // One that the loader passes over (another processor's) and looks
        // on past, the first of them where no other is taken.
        const File *found = 0, *passed = 0;
        std::string by, passed_by;
        LibraryOutcome outcome, passed_outcome;
        bool slash = library.find('/') != std::string::npos;
        for (size_t i = 0; (slash ? i < 1 : i < entries.size()) && !found; ++i) {
            std::string from = launch.folder, rest, shown;
            if (!slash && !search_folder(launch, game_folder, entries[i], from, rest, shown))
                continue;
            CardNames::Resolved where =
                names_.resolve(from, slash ? library : rest + "/" + library);
            if (where.result != CardNames::Resolved::FOUND || where.folder)
                continue;
            found = on_card(where.path);
            by = slash ? "its name, a path from the working folder"
                       : std::string("its ") + which + "'s " +
                             (entries[i].empty() ? "\"\"" : entries[i]);
            outcome = describe_library(*found, library, shown_on_console(launch, where.path));
            if (outcome.result == LibraryOutcome::SKIPPED) {
                if (!passed) {
                    passed = found;
                    passed_by = by;
                    passed_outcome = outcome;
                }
                found = 0;
            }
        }
        if (!found && passed) {
            found = passed;
            by = passed_by;
            outcome = passed_outcome;
        }
        if (found) {
            if (outcome.result == LibraryOutcome::NEEDS_BYTES) {
                complete = false;
                continue;
            }
            const std::string at = "it needs " + name + ", which the console's loader finds at " +
                                   shown_on_console(launch, console_of(*found)) + " (by " +
                                   shown_bytes(by) + ")";
            if (outcome.result == LibraryOutcome::FITS) {
                j.note = at + ", a library for the " + console_.full_name +
                         ": the game starts as far as it goes.";
            } else if (outcome.result == LibraryOutcome::STOPS) {
                j.rule = "lib.found-stops";
                j.status = GAME_STOPS;
                j.why = at + ": " + outcome.why + ".";
                j.change = outcome.change;
            } else if (outcome.result == LibraryOutcome::SKIPPED) {
                j.rule = "lib.found-skipped";
                j.status = GAME_STOPS;
                j.why = at + ", but it is " + outcome.why + " to look on, in " + firmware_folders +
                        " last: unless the firmware holds a library of that name, the loader stops "
                        "the game at once (\"" +
                        name + no_library + "\").";
                j.change = outcome.change;
            } else {
                j.rule = "lib.found-unjudged";
                j.status = FAT_DECIDES;
                j.depends = "the library " + shown_on_console(launch, console_of(*found)) +
                            ", which this check can't judge";
                j.why = at + ": " + outcome.why + ".";
                j.change = outcome.change;
            }
            judged.push_back(j);
            continue;
        }
        // Its copies on the card, where the loader doesn't look: beside the
        // game first.
        std::vector<std::string> beside, elsewhere;
        const std::string key = lookup_key(library);
        for (size_t i = 0; i < files_.size(); ++i) {
            const File &file = files_[i];
            if (file.folder || !file.on_card ||
                strlen(names_.console_name(file.name)) < library.size() ||
                lookup_key(names_.console_name(file.name)) != key)
                continue;
            const std::string path = console_of(file);
            (folder_of(path) == game_folder ? beside : elsewhere)
                .push_back(shown_on_console(launch, path));
        }
        if (!beside.empty() || !elsewhere.empty()) {
            std::vector<std::string> copies(beside);
            copies.insert(copies.end(), elsewhere.begin(), elsewhere.end());
            std::string listed;
            for (size_t i = 0; i < copies.size() && i < copies_named; ++i)
                listed += (i ? ", " : "") + copies[i];
            if (copies.size() > copies_named)
                listed += " and " + number(copies.size() - copies_named) + " more";
            j.status = GAME_STOPS;
            j.why = "it needs " + name +
                    ", a library that isn't part of glibc, which lies on the "
                    "card at " +
                    listed + (beside.empty() ? "" : " (beside the game)") +
                    ", but the console's loader doesn't look there: it looks in " + searched +
                    ". Unless the firmware holds a library of that name too, the loader stops "
                    "the game at once (\"" +
                    name + no_library + "\").";
            if (!beside.empty()) {
                j.rule = "lib.beside-no-rpath";
                j.change = "link the game with -Wl,-rpath,'$ORIGIN', so that the loader looks "
                           "beside it; or link " +
                           name + static_fix + ".";
            } else {
                j.rule = "lib.elsewhere-on-card";
                j.change = "move " + name +
                           " beside the game and link the game with -Wl,-rpath,'$ORIGIN'; or "
                           "link it" +
                           static_fix + ".";
            }
            judged.push_back(j);
            continue;
        }
        j.rule = "lib.not-on-card";
        j.status = FAT_DECIDES;
        j.depends = "the console's firmware: whether it holds " + name;
        j.why = "it needs " + name +
                ", a library that isn't part of glibc and lies nowhere on the "
                "card: the console's loader looks for it in " +
                searched + ", and whether the firmware holds it is what this check can't see.";
        j.change = "none, where the firmware holds " + name + "; else ship " + name +
                   " beside the game and link the game with -Wl,-rpath,'$ORIGIN', or link it" +
                   static_fix + ".";
        judged.push_back(j);
    }
    if (!complete)
        return false;
    if (needs.libraries.size() > count) {
        Judged j = {FAT_DECIDES, "lib.too-many", "", "", "", ""};
        j.depends = "libraries that this check doesn't look for";
        j.why = "it needs " + number(needs.libraries.size()) +
                " libraries that aren't part of glibc, and this check looks for the first " +
                number(libraries_read) + " alone.";
        j.change = "none, where the others are where the console's loader looks (" + searched +
                   "); else link them into the game statically.";
        judged.push_back(j);
    }
    // The verdict: the game's own where it stops; else the worst of its
    // libraries', the first of that status. The others' are notes.
    int worst = verdict.status;
    for (size_t i = 0; i < judged.size(); ++i)
        worst = worse(worst, judged[i].status);
    bool taken = verdict.status != ALL_START;
    for (size_t i = 0; i < judged.size(); ++i) {
        const Judged &j = judged[i];
        if (!taken && j.status == worst && worst != ALL_START) {
            taken = true;
            verdict.status = worst;
            verdict.rule = j.rule;
            verdict.why = j.why;
            verdict.change = j.change;
            verdict.depends = j.depends;
        } else if (j.status == ALL_START) {
            verdict.notes.push_back(Note{"note: " + j.note, j.rule});
        } else {
            verdict.notes.push_back(
                Note{"note: " + j.why + " To change that: " + j.change, j.rule});
        }
    }
    return true;
}

// The card's path of a file where the folder given's place is known, as
// the report names it: /game/shuttle.ini.
std::string CardCheck::card_path(const File &file) const
{
    return at_known_ + "/" + path_of(file);
}

// Lists the .ini files of the console's menu where the folder given shows
// them, and reads each, a batch a round; true once each is read.
bool CardCheck::read_menu()
{
    if (!menu_listed_) {
        menu_listed_ = true;
        std::vector<std::string> parts;
        for (size_t from = 1; from < at_known_.size();) {
            size_t slash = at_known_.find('/', from);
            if (slash == std::string::npos)
                slash = at_known_.size();
            parts.push_back(at_known_.substr(from, slash - from));
            from = slash + 1;
        }
        bool lists_ini = strcmp(console_.menu, "ini") == 0;
        menu_seen_ = lists_ini && path_known_ &&
                     (parts.empty() ||
                      (parts.size() == 1 && lookup_key(as_on_console(parts[0])) == menu_folder));
        menu_folder_ = parts.empty() ? menu_folder : "";
        std::string found;
        unsigned folder = CardNames::none;
        if (!menu_seen_)
            folder = CardNames::none;
        else if (menu_folder_.empty())
            folder = 0;
        else if (names_.find(menu_folder_, found) && names_.is_folder(found))
            folder = names_.entry_on_card(menu_folder_ = found);
        std::vector<unsigned> inside;
        if (folder != CardNames::none)
            inside = names_.beginning(names_.pc_path(folder), "");
        std::set<const File *> listed;
        for (size_t i = 0; i < inside.size(); ++i) {
            if (names_.folder(inside[i]) || !names_.on_card(inside[i]) ||
                !ends_with_folded(names_.console_name(inside[i]), ".ini"))
                continue;
            const File *ini = on_card(names_.console_path(inside[i]));
            if (ini && listed.insert(ini).second) {
                MenuEntry entry = {ini, false, false, ""};
                entries_.push_back(entry);
            }
        }
        std::sort(entries_.begin(), entries_.end(), [this](const MenuEntry &a, const MenuEntry &b) {
            return path_of(*a.ini) < path_of(*b.ini);
        });
    }
    bool complete = true;
    for (size_t i = menu_read_; i < entries_.size() && begun_ < batch; ++i) {
        MenuEntry &entry = entries_[i];
        if (!entry.read) {
            touched_.clear();
            const std::string *b;
            if (bytes(*entry.ini, ini_read, b)) {
                entry.names = ini_path(*b, entry.ini->size > b->size(), entry.path);
                entry.read = true;
                progress_ = true;
            } else {
                keep_touched();
            }
        }
        if (!entry.read)
            complete = false;
        else if (complete)
            menu_read_ = i + 1;
    }
    return menu_read_ == entries_.size();
}

// The .ini that would list gpe in the console's menu, its path on the card,
// with its lines.
std::string CardCheck::ini_to_write(const File &gpe, std::vector<std::string> &lines) const
{
    std::string name = names_.console_name(gpe.name);
    name.erase(name.size() - 4);
    // Named as the .gpe on the PC where the console shows "?" in its name,
    // which no name on the card can hold.
    std::string pc_name = names_.pc_name(gpe.name), console;
    pc_name.erase(pc_name.size() - 4);
    bool as_on_pc = !console_bytes(pc_name, console);
    std::string ini = (as_on_pc ? pc_name : name) + ".ini", found;
    for (unsigned n = 2;
         console_bytes(ini, console), names_.find(joined(menu_folder_, console), found); ++n)
        ini = (as_on_pc ? pc_name : name) + "-" + number(n) + ".ini";
    const std::string path = "/" + word_from(menu_folder_, console_of(gpe));
    const std::string picture = folder_of(path) + "/" + name + ".png";
    lines.push_back("[info]");
    lines.push_back("name=\"" + shown_bytes(name) + "\"");
    lines.push_back("path=\"" + shown_bytes(path) + "\"");
    lines.push_back("icon=\"" + shown_bytes(picture) + "\"");
    lines.push_back("title=\"" + shown_bytes(picture) + "\"");
    unsigned folder = menu_folder_.empty() ? 0 : names_.entry_on_card(menu_folder_);
    std::string shown_folder = folder == CardNames::none ? at_known_ + "/" + menu_folder
                               : folder == 0             ? at_known_
                                                         : at_known_ + "/" + names_.pc_path(folder);
    return shown_folder + "/" + (as_on_pc ? ini : shown_bytes(ini));
}

// What the menu's entries start, in the lines and verdicts of the launchers
// they name, or of their games; each that starts nothing, and names no
// launcher's game, as its own. Where the folder given doesn't show the
// .ini files, that their entry wasn't checked.
void CardCheck::judge_menu()
{
    if (menu_judged_ || strcmp(console_.menu, "ini") != 0)
        return;
    menu_judged_ = true;
    const std::string menu_at = std::string(card_root) + "/" + menu_folder;
    if (!menu_seen_) {
        Finding note = {"menu.not-checked",
                        {"    note: the console's menu lists the .ini files in " + menu_at +
                         ", which the folder given doesn't hold: the menu's entry of this "
                         "launcher wasn't checked (give the card's top folder to have it "
                         "checked)."}};
        for (size_t i = 0; i < launcher_files_.size(); ++i) {
            launchers_[i].report += rendered(note);
            launchers_[i].findings.push_back(note);
        }
        return;
    }
    // The launcher of a file, or of its game, by its index; or -1.
    auto launcher_of = [this](const File *file, bool game) {
        for (size_t i = 0; i < launcher_files_.size(); ++i)
            if (file && file == (game ? games_[i] : &files_[launcher_files_[i]]))
                return static_cast<int>(i);
        return -1;
    };
    std::vector<bool> named(launcher_files_.size(), false);
    std::vector<std::vector<Finding>> heads(launcher_files_.size()), tails(launcher_files_.size());
    std::vector<size_t> listing(launcher_files_.size(), 0);
    for (size_t e = 0; e < entries_.size(); ++e) {
        const MenuEntry &entry = entries_[e];
        CardNames::Resolved where = names_.resolve(menu_folder_, entry.path);
        const File *file = where.result == CardNames::Resolved::FOUND ? on_card(where.path) : 0;
        int launcher = entry.names ? launcher_of(file, false) : -1;
        if (launcher >= 0 && listing[launcher]++ == 0)
            tails[launcher].push_back(Finding{"menu.lists", {}});
        if (launcher >= 0 && listing[launcher] <= named_at_most)
            tails[launcher].back().lines.push_back("    menu: " + card_path(*entry.ini) +
                                                   " lists it.");
        if (launcher >= 0)
            named[launcher] = true;
    }
    for (size_t i = 0; i < launcher_files_.size(); ++i)
        if (listing[i] > named_at_most)
            tails[i].back().lines.push_back("    menu: and " + number(listing[i] - named_at_most) +
                                            " more .ini list it.");
    for (size_t e = 0; e < entries_.size(); ++e) {
        const MenuEntry &entry = entries_[e];
        if (!entry.names)
            continue;
        CardNames::Resolved where = names_.resolve(menu_folder_, entry.path);
        bool found = where.result == CardNames::Resolved::FOUND;
        const File *file = found && !where.folder ? on_card(where.path) : 0;
        if (launcher_of(file, false) >= 0)
            continue;
        const std::string ini = card_path(*entry.ini);
        const std::string path = shown_bytes(entry.path);
        int game = launcher_of(file, true);
        Finding lines;
        auto add = [&lines](const std::string &text) { lines.lines.push_back(text); };
        if (game >= 0) {
            const File &gpe = files_[launcher_files_[game]];
            lines.rule = "menu.names-the-game";
            add(ini + ": the menu won't come back");
            add("    why: its path, " + path + ", names the game itself, not its launcher " +
                card_path(gpe) +
                ": the menu starts the game without it, and isn't brought back after the game "
                "(no log is made).");
            add("    change: write path=\"/" +
                shown_bytes(word_from(menu_folder_, console_of(gpe))) + "\" in " + name_of(ini) +
                ".");
            named[game] = true;
            heads[game].push_back(lines);
            launchers_[game].status = worse(launchers_[game].status, MENU_LOST);
            continue;
        }
        bool missing = where.result == CardNames::Resolved::MISSING ||
                       where.result == CardNames::Resolved::NO_FOLDER || (found && where.folder);
        if (!missing)
            continue;
        // The folder of the card that holds the part missing.
        const std::string in = where.reached.empty() ? (at_known_.empty() ? "/" : at_known_)
                                                     : at_known_ + "/" + shown_bytes(where.reached);
        std::string why;
        if (found)
            why = "a folder, not a .gpe";
        else if (where.result == CardNames::Resolved::MISSING)
            why = "no file " + shown_bytes(where.part) + " in " + in;
        else if (where.part_is_file)
            why = shown_bytes(where.part) + " in " + in + ", a file, not a folder";
        else
            why = "no folder " + shown_bytes(where.part) + " in " + in;
        // The launcher that it was, moved: of its name, and listed by none.
        int moved = -1, alike = 0;
        for (size_t i = 0; i < launcher_files_.size(); ++i)
            if (!named[i] && lookup_key(names_.console_name(files_[launcher_files_[i]].name)) ==
                                 lookup_key(name_of(entry.path))) {
                moved = static_cast<int>(i);
                ++alike;
            }
        if (alike != 1)
            moved = -1;
        lines.rule = moved >= 0 ? "menu.entry-moved" : "menu.starts-nothing";
        const std::string why_said = "its path, " + path + ", finds " + why +
                                     ": the menu shows the game, and choosing it starts nothing.";
        add(ini + ": the menu lists a game that it can't start");
        add("    why: " + why_said);
        if (moved >= 0) {
            const File &gpe = files_[launcher_files_[moved]];
            add("    change: write path=\"/" +
                shown_bytes(word_from(menu_folder_, console_of(gpe))) + "\" in " + name_of(ini) +
                ", where the launcher " + card_path(gpe) + " is.");
            named[moved] = true;
            heads[moved].push_back(lines);
            launchers_[moved].status = worse(launchers_[moved].status, SOME_FAIL);
        } else {
            Launcher entry_block;
            entry_block.status = SOME_FAIL;
            entry_block.path = ini;
            entry_block.entry = true;
            entry_block.why = why_said;
            entry_block.change = "write as its path the .gpe of a game on the card, from " +
                                 menu_at + " on, or delete " + name_of(ini) + ".";
            add("    change: " + entry_block.change);
            entry_block.report = rendered(lines);
            entry_block.findings.push_back(lines);
            launchers_.push_back(entry_block);
        }
    }
    for (size_t i = 0; i < launcher_files_.size(); ++i) {
        if (!named[i]) {
            std::vector<std::string> ini;
            std::string at = ini_to_write(files_[launcher_files_[i]], ini);
            Finding note = {"menu.no-ini",
                            {"    note: no .ini in " + menu_at +
                             " lists this launcher, so the console's menu won't show it: write " +
                             at + ", of these lines:"}};
            for (size_t l = 0; l < ini.size(); ++l)
                note.lines.push_back("        " + ini[l]);
            tails[i].push_back(note);
        }
        std::string head, tail;
        for (const Finding &finding : heads[i])
            head += rendered(finding);
        for (const Finding &finding : tails[i])
            tail += rendered(finding);
        launchers_[i].report = head + launchers_[i].report + tail;
        std::vector<Finding> &findings = launchers_[i].findings;
        findings.insert(findings.begin(), heads[i].begin(), heads[i].end());
        findings.insert(findings.end(), tails[i].begin(), tails[i].end());
    }
}
