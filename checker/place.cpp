/*
 * Turns a typed path into one form, "/a/b" or "/" for the card's root, or a reason for refusing
 * it. The text is trimmed first, then its separators, drive letter and console root are
 * normalised, and only then is each name checked. That order matters: a backslash or a leading
 * "E:" would otherwise be refused as part of a name.
 */
#include "place.h"

#include "card_names.h"
#include "console.h"

#include <vector>

namespace
{

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Without the blanks around it, and the quotes around it that Windows puts
// on a path it copies.
std::string trimmed(const std::string &typed)
{
    size_t start = 0, end = typed.size();
    while (start < end && blank(typed[start]))
        ++start;
    while (end > start && blank(typed[end - 1]))
        --end;
    // The length test keeps a lone quote from counting as both ends. Blanks inside the quotes
    // stay.
    if (end - start >= 2 && typed[start] == '"' && typed[end - 1] == '"') {
        ++start;
        --end;
    }
    return typed.substr(start, end - start);
}

// Why no folder of the card can have this name, or "".
std::string refused_name(const std::string &name)
{
    if (name == "..")
        return "\"..\" leads out of the folder: give the path from the card's root, "
               "such as /game/shuttle";
    for (size_t i = 0; i < name.size(); ++i) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 names, don't compare as negative and
        // pass for control characters.
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7f)
            return "no name on the card can hold a control character";
        for (const char *no = not_in_fat_names; *no; ++no)
            if (c == static_cast<unsigned char>(*no)) {
                std::string why =
                    std::string("no name on the card can hold ") +
                    (*no == '"' ? "a double quote" : "\"" + std::string(1, *no) + "\"");
                if (*no == ':')
                    why += " (a drive's letter, such as E:, goes only in front)";
                return why;
            }
    }
    return "";
}

} // namespace

bool place_on_card(const std::string &typed, std::string &at, std::string &why)
{
    std::string path = trimmed(typed);
    if (path.empty()) {
        why = "no path given: give the folder's path from the card's root, such as "
              "/game/shuttle, or / for the root";
        return false;
    }
    // Windows's separators, and the letter of the drive that is the card.
    for (size_t i = 0; i < path.size(); ++i)
        if (path[i] == '\\')
            path[i] = '/';
    // "E:" alone leaves an empty path, which becomes "/" below; "E:game" becomes "/game".
    if (path.size() >= 2 && letter(path[0]) && path[1] == ':')
        path.erase(0, 2);
    if (path.empty() || path[0] != '/')
        path.insert(0, "/");
    // The path on the console, which begins with the card's root.
    const size_t root = sizeof card_root - 1;
    // The root must end at a slash or at the path's end, or a longer name that merely begins like
    // it would be cut.
    if (path.compare(0, root, card_root) == 0 && (path.size() == root || path[root] == '/'))
        path.erase(0, root);

    std::vector<std::string> names;
    for (const std::string &name : parts_of(path)) {
        if (name.empty() || name == ".")
            continue;
        why = refused_name(name);
        if (!why.empty())
            return false;
        names.push_back(name);
    }
    // Written only once every name has passed, so a refusal leaves at unchanged.
    // "E:\game\.\shuttle\" gives "/game/shuttle".
    at.clear();
    for (size_t i = 0; i < names.size(); ++i)
        at += "/" + names[i];
    if (at.empty())
        at = "/";
    return true;
}
