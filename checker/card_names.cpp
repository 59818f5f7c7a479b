#include "card_names.h"

#include <string.h>

namespace
{

// The most characters of a FAT long name (in iso8859-1, a byte each).
const size_t longest_name = 255;

std::vector<std::string> parts_of(const std::string &path)
{
    std::vector<std::string> parts;
    for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
        end = path.find('/', start);
        parts.push_back(path.substr(start, end == std::string::npos ? end : end - start));
    }
    return parts;
}

unsigned char folded(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xc0 && c <= 0xde && c != 0xd7))
        return static_cast<unsigned char>(c + 0x20);
    return c;
}

unsigned char capital(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 0x20) : c;
}

// The characters an 8.3 short name may hold besides letters and digits.
bool short_name_character(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           (c >= 0x80) || strchr("$%'-_@~`!(){}^#&", c);
}

// The basis FAT makes a short name from, as Linux's vfat does: capitals,
// blanks and dots but the last dropped, what short names can't hold as "_".
void short_basis(const std::string &name, std::string &base, std::string &extension)
{
    size_t dot = name.rfind('.');
    if (dot == 0 || dot == std::string::npos)
        dot = name.size();
    base.clear();
    extension.clear();
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == ' ' || (c == '.' && i != dot))
            continue;
        if (i == dot)
            continue;
        char made = static_cast<char>(short_name_character(c) && c < 0x80 ? capital(c) : '_');
        (i < dot ? base : extension) += made;
    }
}

// Whether name is itself a short name, to which FAT gives no other.
bool fits_8_3(const std::string &name)
{
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || extension.size() > 3 ||
        extension.find('.') != std::string::npos)
        return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (i != dot && !short_name_character(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

} // namespace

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

std::string joined(const std::string &folder, const std::string &name)
{
    return folder.empty() ? name : folder + "/" + name;
}

bool console_bytes(const std::string &pc_name, std::string &out)
{
    out.clear();
    std::vector<std::string> names = parts_of(pc_name);
    for (size_t n = 0; n < names.size(); ++n) {
        const std::string &name = names[n];
        std::string bytes;
        for (size_t i = 0; i < name.size();) {
            unsigned long code;
            size_t length = utf8_at(name, i, code);
            if (!length) {
                // Not UTF-8: bytes already in the console's set.
                bytes = name;
                break;
            }
            if (code > 0xff)
                return false;
            bytes += static_cast<char>(code);
            i += length;
        }
        out += (n ? "/" : "") + bytes;
    }
    return true;
}

std::string shown_bytes(const std::string &console)
{
    std::string out;
    for (size_t i = 0; i < console.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(console[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xc0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

std::string lookup_key(const std::string &name)
{
    std::string key(name);
    while (!key.empty() && key[key.size() - 1] == '.')
        key.erase(key.size() - 1);
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<char>(folded(static_cast<unsigned char>(key[i])));
    return key;
}

const char not_in_fat_names[] = "\"*:<>?\\|";

bool fat_holds(const std::string &name)
{
    if (name.empty() || name == "." || name == ".." || name.size() > longest_name)
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7f || c == '/' || strchr(not_in_fat_names, c))
            return false;
    }
    char last = name[name.size() - 1];
    return last != '.' && last != ' ';
}

bool is_short_name(const std::string &name)
{
    size_t tilde = name.find('~');
    size_t dot = name.find('.');
    if (tilde == std::string::npos || tilde == 0 || tilde > 6 || dot < tilde)
        return false;
    std::string number = name.substr(tilde + 1, dot == std::string::npos ? dot : dot - tilde - 1);
    if (number.empty() || number[0] == '0' || tilde + 1 + number.size() > 8 ||
        number.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return fits_8_3(name);
}

bool may_be_short_name_of(const std::string &short_name, const std::string &long_name)
{
    if (fits_8_3(long_name))
        return false;
    std::string base, extension;
    short_basis(long_name, base, extension);
    std::string wanted_base, wanted_extension;
    short_basis(short_name, wanted_base, wanted_extension);
    std::string prefix = wanted_base.substr(0, wanted_base.find('~'));
    if (extension.substr(0, 3) != wanted_extension)
        return false;
    if (base.compare(0, prefix.size(), prefix) == 0)
        return true;
    // Windows's after the fourth: two characters of the name, then a hash.
    return prefix.size() == 6 && base.compare(0, 2, prefix, 0, 2) == 0 &&
           prefix.find_first_not_of("0123456789ABCDEF", 2) == std::string::npos;
}

CardNames::CardNames() : place_known_(false)
{
}

void CardNames::set_place(bool known, const std::string &at)
{
    place_known_ = known;
    place_.clear();
    if (!known)
        return;
    place_.push_back("mnt");
    place_.push_back("sd");
    std::vector<std::string> parts = parts_of(at);
    for (size_t i = 0; i < parts.size(); ++i)
        if (!parts[i].empty())
            place_.push_back(parts[i]);
}

bool CardNames::add(const std::string &pc_path, bool folder, std::string &out)
{
    std::string folder_path;
    std::string name;
    if (!console_bytes(name_of(pc_path), name) || !fat_holds(name))
        return false;
    std::string parent = folder_of(pc_path);
    std::string parent_key;
    if (!parent.empty()) {
        std::map<std::string, size_t>::const_iterator found = by_path_.end();
        if (!console_bytes(parent, folder_path) ||
            (found = by_path_.find(folder_path)) == by_path_.end())
            return false;
        parent_key = names_[found->second].key;
    }
    out = joined(folder_path, name);
    if (by_path_.count(out))
        return true;
    Name added = {out, joined(parent_key, lookup_key(name)), folder};
    by_path_[out] = names_.size();
    if (!by_key_.count(added.key))
        by_key_[added.key] = names_.size();
    names_.push_back(added);
    return true;
}

const CardNames::Name *CardNames::child(const std::string &folder, const std::string &name) const
{
    std::map<std::string, size_t>::const_iterator found = by_path_.find(joined(folder, name));
    if (found != by_path_.end())
        return &names_[found->second];
    std::string folder_key;
    if (!folder.empty()) {
        found = by_path_.find(folder);
        if (found == by_path_.end())
            return 0;
        folder_key = names_[found->second].key;
    }
    found = by_key_.find(joined(folder_key, lookup_key(name)));
    return found == by_key_.end() ? 0 : &names_[found->second];
}

bool CardNames::find(const std::string &path, std::string &found) const
{
    const Name *name = child(folder_of(path), name_of(path));
    found = name ? name->path : "";
    return name != 0;
}

bool CardNames::is_folder(const std::string &path) const
{
    std::map<std::string, size_t>::const_iterator found = by_path_.find(path);
    return path.empty() || (found != by_path_.end() && names_[found->second].folder);
}

CardNames::Resolved CardNames::resolve(const std::string &folder, const std::string &path) const
{
    Resolved r;
    r.result = Resolved::FOUND;
    r.folder = true;
    r.part_is_file = false;
    // Where it is: up folders above the folder given, along its place, or
    // at inside it.
    size_t up = 0;
    std::string at = folder;
    for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
        end = path.find('/', start);
        bool last = end == std::string::npos;
        std::string part = path.substr(start, last ? end : end - start);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (up == 0 && !at.empty()) {
                at = folder_of(at);
            } else if (!place_known_) {
                r.result = Resolved::OUTSIDE;
                return r;
            } else if (up < place_.size()) {
                ++up; // and "/" is its own "..".
            }
            continue;
        }
        if (up > 0) {
            // A folder above the folder given: only the way back is known,
            // on the card's FAT with its lookups, above it as written.
            const std::string &way = place_[place_.size() - up];
            size_t depth = place_.size() - up;
            if (depth >= 2 ? lookup_key(part) != lookup_key(way) : part != way) {
                r.result = Resolved::OUTSIDE;
                return r;
            }
            --up;
            continue;
        }
        r.reached = at;
        r.part = part;
        const Name *name = child(at, part);
        if (!name) {
            r.result = last ? Resolved::MISSING : Resolved::NO_FOLDER;
            if (is_short_name(part))
                for (size_t i = 0; i < names_.size(); ++i)
                    if (folder_of(names_[i].path) == at &&
                        may_be_short_name_of(part, name_of(names_[i].path)))
                        r.candidates.push_back(names_[i].path);
            if (!r.candidates.empty()) {
                r.result = Resolved::SHORT_NAME;
                if (r.candidates.size() == 1)
                    r.written = path.substr(0, start) + name_of(r.candidates[0]) +
                                (last ? "" : path.substr(end));
            }
            return r;
        }
        if (!name->folder && !last) {
            r.result = Resolved::NO_FOLDER;
            r.part_is_file = true;
            return r;
        }
        at = name->path;
        if (last) {
            r.path = at;
            r.folder = name->folder;
            return r;
        }
    }
    // It ends as a folder's path does: at one of the files given, or above.
    r.path = up > 0 ? "" : at;
    return r;
}
