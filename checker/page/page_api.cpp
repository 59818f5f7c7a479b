// The card check for the page (check.html): the calls that its script makes,
// compiled to WebAssembly. The script lists the files picked, and gives the
// check the bytes it asks for, read from them. Each call is exported from
// the WebAssembly so (EMSCRIPTEN_KEEPALIVE): this is their one list.

#include "card_check.h"
#include "console.h"
#include "place.h"
#include "rules.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

namespace
{

CardCheck *check = 0;
// The launchers' results, those that fail first.
std::vector<CardCheck::Launcher> launchers;
std::string text;

// Whether launcher a's verdict is worse than b's: the worst come first in
// the report, in the order in which the worst of several is the verdict.
bool before(const CardCheck::Launcher &a, const CardCheck::Launcher &b)
{
    return a.status != b.status && worse(a.status, b.status) == a.status;
}

// The IDs of the rules of findings, a line each, each once.
std::string rule_lines(const std::vector<Finding> &findings)
{
    std::string ids;
    for (const Finding &finding : findings)
        if (!finding.rule.empty() &&
            ("\n" + ids).find("\n" + finding.rule + "\n") == std::string::npos)
            ids += finding.rule + "\n";
    return ids;
}

// The report's last line, which is the verdict, without its newline.
std::string last_line(const std::string &report)
{
    std::string lines = report.substr(0, report.empty() ? 0 : report.size() - 1);
    size_t newline = lines.rfind('\n');
    return newline == std::string::npos ? lines : lines.substr(newline + 1);
}

} // namespace

extern "C" {

// The consoles for the page's choice, a line each: "NAME FULL_NAME".
EMSCRIPTEN_KEEPALIVE const char *check_consoles()
{
    text.clear();
    for (size_t i = 0; i < sizeof consoles / sizeof consoles[0]; ++i)
        text += std::string(consoles[i].name) + " " + consoles[i].full_name + "\n";
    return text.c_str();
}

// Text for the page to show (a path of the browser's), as the report shows
// the card's: shown(), each line of it.
EMSCRIPTEN_KEEPALIVE const char *check_shown(const char *lines)
{
    const std::string all(lines);
    text.clear();
    for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
        end = all.find('\n', start);
        text += (start ? "\n" : "") + shown(all.substr(start, end - start));
    }
    return text.c_str();
}

// Where the console mounts the card.
EMSCRIPTEN_KEEPALIVE const char *check_card_root()
{
    return card_root;
}

// The folder's path on the card (beginning with /), from what was typed in
// the place field; or why it can't be one (which doesn't begin with /).
EMSCRIPTEN_KEEPALIVE const char *check_place(const char *typed)
{
    std::string why;
    if (!place_on_card(typed, text, why))
        text = why;
    return text.c_str();
}

// A new check for the console, of a folder at the path on the card ("" for
// a card's root or a game's folder of unknown place): false for no console.
EMSCRIPTEN_KEEPALIVE int check_begin(const char *console_name, const char *at)
{
    delete check;
    check = 0;
    launchers.clear();
    const Console *console = find_console(console_name);
    if (!console)
        return 0;
    check = new CardCheck(*console, at);
    return 1;
}

// The files of the folder given, by their paths: size bytes at paths, each
// path ended by a NUL.
EMSCRIPTEN_KEEPALIVE void check_add_files(const char *paths, int size)
{
    const std::string all(paths, static_cast<size_t>(size));
    for (size_t start = 0, nul; (nul = all.find('\0', start)) != std::string::npos; start = nul + 1)
        check->add_file(all.substr(start, nul - start));
}

// 1 when done; 0 when the bytes that wanted lists must be supplied first;
// -1 when the rounds of reads made no progress too long, and the check is
// over: the files changed while they were read.
EMSCRIPTEN_KEEPALIVE int check_run()
{
    if (!check->run())
        return check->stalled() ? -1 : 0;
    launchers = check->launchers();
    std::stable_sort(launchers.begin(), launchers.end(), before);
    return 1;
}

EMSCRIPTEN_KEEPALIVE int check_wanted_count()
{
    return static_cast<int>(check->wanted().size());
}

EMSCRIPTEN_KEEPALIVE const char *check_wanted_path(int i)
{
    return check->wanted()[i].path.c_str();
}

EMSCRIPTEN_KEEPALIVE double check_wanted_size(int i)
{
    return static_cast<double>(check->wanted()[i].size);
}

EMSCRIPTEN_KEEPALIVE int check_wanted_whole(int i)
{
    return check->wanted()[i].whole;
}

EMSCRIPTEN_KEEPALIVE double check_wanted_offset(int i)
{
    return static_cast<double>(check->wanted()[i].offset);
}

EMSCRIPTEN_KEEPALIVE void check_supply(const char *path, const char *bytes, int size)
{
    check->supply(path, std::string(bytes, size));
}

EMSCRIPTEN_KEEPALIVE void check_supply_range(const char *path, double offset, const char *bytes,
                                             int size)
{
    check->supply_range(path, static_cast<unsigned long long>(offset), std::string(bytes, size));
}

EMSCRIPTEN_KEEPALIVE void check_supply_size(const char *path, double size)
{
    check->supply_size(path, static_cast<unsigned long long>(size));
}

// A file's modification time, File.lastModified.
EMSCRIPTEN_KEEPALIVE void check_supply_time(const char *path, double milliseconds)
{
    check->supply_time(path, static_cast<long long>(milliseconds));
}

EMSCRIPTEN_KEEPALIVE int check_size_wanted(const char *path)
{
    return check->size_wanted(path);
}

EMSCRIPTEN_KEEPALIVE int check_time_wanted(const char *path)
{
    return check->time_wanted(path);
}

EMSCRIPTEN_KEEPALIVE int check_status()
{
    return check->status();
}

// The verdict's sentence: the report's last line.
EMSCRIPTEN_KEEPALIVE const char *check_verdict()
{
    text = last_line(check->report());
    return text.c_str();
}

// The report's lines before the launchers' (without the verdict's, for a
// folder without a launcher).
EMSCRIPTEN_KEEPALIVE const char *check_head()
{
    const std::string &report = check->report();
    text = launchers.empty() ? report.substr(0, report.size() - last_line(report).size() - 1)
                             : report.substr(0, report.find(check->launchers()[0].report));
    return text.c_str();
}

// The launchers found, and the i-th's verdict and lines, those that fail first.
EMSCRIPTEN_KEEPALIVE int check_launcher_count()
{
    return static_cast<int>(launchers.size());
}

EMSCRIPTEN_KEEPALIVE int check_launcher_status(int i)
{
    return launchers[i].status;
}

EMSCRIPTEN_KEEPALIVE const char *check_launcher_report(int i)
{
    return launchers[i].report.c_str();
}

// The rules of the head's lines, and of the i-th launcher's, an ID a line.
EMSCRIPTEN_KEEPALIVE const char *check_head_rules()
{
    text = rule_lines(check->head());
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char *check_launcher_rules(int i)
{
    text = rule_lines(launchers[i].findings);
    return text.c_str();
}

// A rule's explanation (rules.h), for the console named; its first line
// is "ID: title". "" for no such rule.
EMSCRIPTEN_KEEPALIVE const char *check_rule(const char *id, const char *console_name)
{
    const Rule *rule = find_rule(id);
    text = rule ? explanation(*rule, find_console(console_name)) : "";
    return text.c_str();
}
}
