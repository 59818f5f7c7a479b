/*
 * Converts names between a PC's UTF-8 and the console's single bytes, tests them against FAT's
 * rules, and keeps a listing in which console paths can be looked up. add() converts a name once,
 * stores both spellings in one character buffer, and enters the new entry in two hash tables, one
 * for PC names and one for names as the card holds them. A folder has to be added before what it
 * holds, since add() looks the parent up first. resolve() walks a path over those tables, and
 * turns to the short name rules only when a name isn't found. Entries are never removed, so their
 * numbers stay valid and a smaller number means added earlier; several lookups rely on that order.
 */
#include "card_names.h"

#include <string.h>

#include <algorithm>

std::vector<std::string> parts_of(const std::string &path)
{
    std::vector<std::string> parts;
    // Ends after the part that has no "/" behind it. Empty parts are kept: "a//b/" gives "a", "",
    // "b" and "", so callers have to skip them where they don't matter.
    for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
        end = path.find('/', start);
        parts.push_back(path.substr(start, end == std::string::npos ? end : end - start));
    }
    return parts;
}

namespace
{

// The most characters of a FAT long name (in iso8859-1, a byte each).
const size_t longest_name = 255;

unsigned char folded(unsigned char c)
{
    // In iso8859-1 the accented capitals 0xc0 to 0xde lie 0x20 below their small letters, as in
    // ASCII: 0xc9 becomes 0xe9. 0xd7 is the multiplication sign, not a letter, and has to stay
    // apart from 0xf7, the division sign.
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
    // A dot at the very start begins no extension: ".profile" gives the base "PROFILE" and an
    // empty extension. Setting dot to the size puts every character on the base's side below.
    if (dot == 0 || dot == std::string::npos)
        dot = name.size();
    base.clear();
    extension.clear();
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        // For "My file.tar.gz" the last dot is at 11, so the blank and the first dot go, giving
        // "MYFILETAR" and "GZ". Neither is cut to 8 or 3 characters here; may_be_short_name_of
        // does the cutting it needs.
        if (c == ' ' || (c == '.' && i != dot))
            continue;
        if (i == dot)
            continue;
        // Bytes from 0x80 up pass short_name_character but still become "_" here, so the basis is
        // plain ASCII.
        char made = static_cast<char>(short_name_character(c) && c < 0x80 ? capital(c) : '_');
        (i < dot ? base : extension) += made;
    }
}

// Whether name is itself a short name, to which FAT gives no other.
bool fits_8_3(const std::string &name)
{
    // The first dot is taken, not the last, so that a second one lands in the extension and is
    // refused: "a.b.c" is no short name. Small letters are accepted, and "readme.txt" counts as
    // fitting.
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

unsigned char ascii_folded(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 0x20) : c;
}

// How a name compares with text, capitals of ASCII aside: below
// (-1), above (1), or beginning with it (0).
int beginning_compared(const char *name, const std::string &text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        // Where name ends before text, its closing 0 differs from text's character and the loop
        // returns -1 there, so nothing after the 0 is read. "ab" thus sorts below the text "abc".
        unsigned char a = ascii_folded(static_cast<unsigned char>(name[i]));
        unsigned char b = ascii_folded(static_cast<unsigned char>(text[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

// How two names compare, capitals of ASCII aside.
int folded_compared(const char *a, const char *b)
{
    for (;; ++a, ++b) {
        unsigned char x = ascii_folded(static_cast<unsigned char>(*a));
        unsigned char y = ascii_folded(static_cast<unsigned char>(*b));
        // Both names ending together is the one way to reach 0 here; a name that is the beginning
        // of another sorts before it, as its 0 is the lower byte.
        if (x != y || !x)
            return x == y ? 0 : x < y ? -1 : 1;
    }
}

// FNV-1a, of a folder's entry and a name's bytes.
unsigned mixed(unsigned hash, unsigned char c)
{
    return (hash ^ c) * 16777619u;
}

unsigned folder_hash(unsigned folder)
{
    // The folder's number is mixed in byte by byte before the name, lowest byte first, so equal
    // names in different folders usually start from different slots.
    unsigned hash = 2166136261u;
    for (int i = 0; i < 4; ++i)
        hash = mixed(hash, static_cast<unsigned char>(folder >> 8 * i));
    return hash;
}

unsigned name_hash(unsigned folder, const char *name)
{
    unsigned hash = folder_hash(folder);
    for (; *name; ++name)
        hash = mixed(hash, static_cast<unsigned char>(*name));
    return hash;
}

// A name's length as FAT's lookup compares it: without its trailing dots.
size_t key_length(const char *name)
{
    size_t length = strlen(name);
    while (length > 0 && name[length - 1] == '.')
        --length;
    return length;
}

unsigned key_hash(unsigned folder, const char *name)
{
    unsigned hash = folder_hash(folder);
    // Hashes just what same_key compares, the folded bytes without trailing dots. Names that
    // same_key calls equal must hash alike, or child() would search the wrong run of slots; a
    // change to one has to be made to the other.
    for (size_t i = 0, length = key_length(name); i < length; ++i)
        hash = mixed(hash, folded(static_cast<unsigned char>(name[i])));
    return hash;
}

// Whether two names are one to FAT's lookup: lookup_key's, with no key made.
bool same_key(const char *a, const char *b)
{
    size_t length = key_length(a);
    if (key_length(b) != length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (folded(static_cast<unsigned char>(a[i])) != folded(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The first entry from hash's slot on of an open addressing table that
// matches, in the order put; 0 for none.
template <class Matches>
unsigned first_in(const std::vector<unsigned> &table, unsigned hash, Matches matches)
{
    size_t mask = table.size() - 1;
    // A 0 ends the search, which is why entry 0 is never put in a table and why a table must keep
    // at least one free slot. An empty table is caught before any slot is read, so lookups work
    // before the first add().
    for (size_t slot = hash & mask; !table.empty() && table[slot]; slot = (slot + 1) & mask)
        if (matches(table[slot]))
            return table[slot];
    return 0;
}

void put(std::vector<unsigned> &table, unsigned hash, unsigned entry)
{
    size_t mask = table.size() - 1;
    size_t slot = hash & mask;
    // Takes the next free slot and doesn't look for duplicates. Of two entries with one hash the
    // later lands further along, so first_in meets the earlier one first. The table needs a free
    // slot, or this loop wouldn't end.
    while (table[slot])
        slot = (slot + 1) & mask;
    table[slot] = entry;
}

} // namespace

size_t utf8_at(const std::string &text, size_t at, unsigned long &point)
{
    unsigned char lead = static_cast<unsigned char>(text[at]);
    // 0x80 to 0xbf only continue a character, and 0xc0 and 0xc1 could only begin an overlong form,
    // so none of them starts one. Nothing from 0xf5 up can, as it would lead past U+10FFFF.
    size_t length = lead < 0x80   ? 1
                    : lead < 0xc2 ? 0
                    : lead < 0xe0 ? 2
                    : lead < 0xf0 ? 3
                    : lead < 0xf5 ? 4
                                  : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    // Masks off the lead byte's length bits. For the bytes e2 82 ac the length is 3 and the mask
    // 0x0f, leaving 2; the next two bytes make it 0x82 and then 0x20ac. point may have been
    // written even where 0 is returned, so callers have to test the length first.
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
    // folder_of and name_of split at the same slash, so joined() puts a path back together. A
    // leading slash is the exception: "/a" gives "" and "a", which join as "a".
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

namespace
{

// A name's bytes in the console's set (see console_bytes), each UTF-16 unit
// of a character it lacks as lacking; false where there is one.
bool in_console_set(const std::string &name, char lacking, std::string &bytes)
{
    bytes.clear();
    bool all = true;
    for (size_t i = 0; i < name.size();) {
        unsigned long code;
        size_t length = utf8_at(name, i, code);
        if (!length) {
            // Not UTF-8: bytes already in the console's set.
            bytes = name;
            return true;
        }
        if (code > 0xff) {
            all = false;
            bytes.append(code > 0xffff ? 2 : 1, lacking);
        } else {
            bytes += static_cast<char>(code);
        }
        i += length;
    }
    return all;
}

} // namespace

bool console_bytes(const std::string &pc_name, std::string &out)
{
    out.clear();
    bool all = true;
    // Converted name by name, so that one folder whose bytes aren't UTF-8 doesn't keep the other
    // names of the path from being converted.
    std::vector<std::string> names = parts_of(pc_name);
    for (size_t n = 0; n < names.size(); ++n) {
        std::string bytes;
        // The call stands before "&& all" so that it still runs, and fills bytes, after an earlier
        // name has made all false.
        all = in_console_set(names[n], '?', bytes) && all;
        out += (n ? "/" : "") + bytes;
    }
    return all;
}

std::string shown_bytes(const std::string &console)
{
    std::string out;
    for (size_t i = 0; i < console.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(console[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Code points up to 0xff need two UTF-8 bytes at most: 0xe9 becomes 0xc0 | 3 = 0xc3,
            // then 0x80 | 0x29 = 0xa9.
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

std::string card_held(const std::string &name)
{
    // A name of nothing but dots and blanks comes out empty, which fat_holds then refuses.
    size_t length = name.find_last_not_of(". ");
    return length == std::string::npos ? "" : name.substr(0, length + 1);
}

bool fat_holds(const std::string &name)
{
    if (name.empty() || name == "." || name == ".." || name.size() > longest_name)
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        // The control character test has to come before strchr, which would match a 0 byte with
        // the string's own end.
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
    // At most six characters stand before the "~", and it has to come before any dot. The test on
    // dot also holds without one, since npos is larger than any position.
    if (tilde == std::string::npos || tilde == 0 || tilde > 6 || dot < tilde)
        return false;
    std::string number = name.substr(tilde + 1, dot == std::string::npos ? dot : dot - tilde - 1);
    // "~", number and beginning share the eight characters of the base: "GAMELA~1" is 6 + 1 + 1
    // and "GAMEL~10" is 5 + 1 + 2. A longer number leaves less room for the name.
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
    // The short name goes through short_basis too, so both sides are in capitals. For "My Long
    // Game.gpe" the base is "MYLONGGAME" and the extension "GPE"; "mylong~1.gpe" gives the prefix
    // "MYLONG", which begins that base, and matches.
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
    // Entry 0 is its own parent and its own first entry on the card, with the empty name at the
    // start of chars_. That makes on_card(0) true, from which its children's places on the card
    // follow, and lets walks up the tree stop at 0.
    Entry given = {0, 0, 0, true, false};
    entries_.push_back(given);
    chars_.push_back('\0');
}

void CardNames::set_place(bool known, const std::string &at)
{
    place_known_ = known;
    place_.clear();
    if (!known)
        return;
    // The first two parts are the mount point, and resolve() counts on that: fewer than two parts
    // left means above the card's root. Empty parts are dropped, so "/a/b" gives mnt, sd, a, b.
    place_.push_back("mnt");
    place_.push_back("sd");
    std::vector<std::string> parts = parts_of(at);
    for (size_t i = 0; i < parts.size(); ++i)
        if (!parts[i].empty())
            place_.push_back(parts[i]);
}

unsigned CardNames::add(const std::string &pc_path, bool folder)
{
    unsigned parent = listed(folder_of(pc_path));
    if (parent == none)
        return none;
    std::string name = name_of(pc_path);
    unsigned known = pc_child(parent, name.c_str());
    // For a path already listed the earlier entry is returned unchanged, even if folder differs
    // this time.
    if (known != none)
        return known;
    // FAT holds the name as the PC has it: its characters that the console
    // lacks stand for no "?" there.
    std::string console, held;
    console_bytes(name, console);
    console = card_held(console);
    // With "x" for each lacking character, fat_holds doesn't refuse a name for a "?" that only the
    // conversion made. A "?" in the PC's own name is still there in held, and is refused.
    in_console_set(name, 'x', held);
    // Nothing under a folder that isn't on the card can be on it either, so the parent is asked
    // first.
    bool card = on_card(parent) && fat_holds(card_held(held));
    Entry entry = {parent, none, static_cast<unsigned>(chars_.size()), folder,
                   card && console != name};
    chars_.append(name.c_str(), name.size() + 1);
    // The console's name goes directly behind the PC name's closing 0, where console_name looks
    // for it. It is stored only where it differs, as for "Game." held as "Game".
    if (entry.console_differs)
        chars_.append(console.c_str(), console.size() + 1);
    unsigned added = static_cast<unsigned>(entries_.size());
    if (card) {
        // Searched under the parent's first entry, so that files in two PC folders with one
        // console path are matched with each other. If "Game" and "Game." both hold "x", the
        // second "x" gets the first one's number in same.
        unsigned first = exact_child(entries_[parent].same, console.c_str());
        entry.same = first == none ? added : first;
    }
    entries_.push_back(entry);
    // The tables at most three quarters full.
    if (4 * entries_.size() > 3 * by_pc_name_.size())
        grow();
    else
        index(added);
    return added;
}

void CardNames::index(unsigned entry)
{
    put(by_pc_name_, name_hash(entries_[entry].parent, pc_name(entry)), entry);
    // Entries off the card, and later ones of a console path already there, stay out of by_key_,
    // so a lookup there gives the first one.
    if (entries_[entry].same == entry)
        put(by_key_, key_hash(card_folder(entry), console_name(entry)), entry);
}

void CardNames::grow()
{
    size_t size = 64;
    // The size stays a power of two, because the probes use size - 1 as a mask. At 49 entries a
    // table of 64 is too full (196 > 192), and doubling until it holds twice the entries gives
    // 128.
    while (size < 2 * entries_.size())
        size *= 2;
    by_pc_name_.assign(size, 0);
    by_key_.assign(size, 0);
    // Going up from 1 puts entries back in the order added, which first_in's answer depends on.
    for (unsigned entry = 1; entry < entries_.size(); ++entry)
        index(entry);
}

unsigned CardNames::listed(const std::string &pc_path) const
{
    if (pc_path.empty())
        return 0;
    // Each call drops the last name until the path is empty, so folders are found from the top
    // down. PC names must match byte for byte, capitals included.
    unsigned folder = listed(folder_of(pc_path));
    return folder == none ? none : pc_child(folder, name_of(pc_path).c_str());
}

std::string CardNames::pc_path(unsigned entry) const
{
    return entry == 0 ? "" : joined(pc_path(entries_[entry].parent), pc_name(entry));
}

std::string CardNames::console_path(unsigned entry) const
{
    return entry == 0 ? "" : joined(console_path(entries_[entry].parent), console_name(entry));
}

const char *CardNames::pc_name(unsigned entry) const
{
    // The pointer leads into chars_, so an add() that appends a name can make it invalid; copy the
    // name if it has to outlast that.
    return chars_.c_str() + entries_[entry].name;
}

const char *CardNames::console_name(unsigned entry) const
{
    const char *name = pc_name(entry);
    // For an entry off the card console_differs is false, and this gives the PC's name.
    return entries_[entry].console_differs ? name + strlen(name) + 1 : name;
}

bool CardNames::on_card(unsigned entry) const
{
    return entries_[entry].same != none;
}

bool CardNames::folder(unsigned entry) const
{
    return entries_[entry].folder;
}

// The card folder that holds an entry on the card: its folder's first entry.
unsigned CardNames::card_folder(unsigned entry) const
{
    return entries_[entries_[entry].parent].same;
}

unsigned CardNames::pc_child(unsigned folder, const char *name) const
{
    // Different names can share a hash or a run of slots, so folder and name are both compared.
    // The table's 0 for "not found" becomes none, as 0 is a real entry to callers.
    unsigned found = first_in(by_pc_name_, name_hash(folder, name), [&](unsigned entry) {
        return entries_[entry].parent == folder && strcmp(pc_name(entry), name) == 0;
    });
    return found ? found : none;
}

// Of a card folder, the first entry of a name of these very bytes.
unsigned CardNames::exact_child(unsigned folder, const char *name) const
{
    unsigned found = first_in(by_key_, key_hash(folder, name), [&](unsigned entry) {
        return card_folder(entry) == folder && strcmp(console_name(entry), name) == 0;
    });
    return found ? found : none;
}

// Of a card folder, the name's entry as FAT's lookup finds it: of these very
// capitals, or capitals aside the first.
unsigned CardNames::child(unsigned folder, const std::string &name) const
{
    // The exact name has to be tried first. With "GAME" and then "Game" listed, "Game" finds
    // itself, while "game" finds "GAME", the one added first.
    unsigned found = exact_child(folder, name.c_str());
    if (found != none)
        return found;
    found = first_in(by_key_, key_hash(folder, name.c_str()), [&](unsigned entry) {
        return card_folder(entry) == folder && same_key(console_name(entry), name.c_str());
    });
    return found ? found : none;
}

unsigned CardNames::entry_on_card(const std::string &path) const
{
    if (path.empty())
        return 0;
    unsigned folder = entry_on_card(folder_of(path));
    return folder == none ? none : exact_child(folder, name_of(path).c_str());
}

bool CardNames::find(const std::string &path, std::string &found) const
{
    // Only the last name is looked up with capitals aside; the folders before it must be written
    // as the card has them. found then carries the listing's own capitals, not those of path.
    unsigned folder = entry_on_card(folder_of(path));
    unsigned name = folder == none ? none : child(folder, name_of(path));
    found = name == none ? "" : console_path(name);
    return name != none;
}

bool CardNames::is_folder(const std::string &path) const
{
    unsigned found = entry_on_card(path);
    return found != none && entries_[found].folder;
}

const std::vector<unsigned> &CardNames::by_folder() const
{
    // Entry 0 is left out, so a current index is one shorter than entries_. Any entry added since
    // makes the sizes differ and the index is built anew, which also changes what an earlier
    // returned reference shows.
    if (by_folder_.size() + 1 != entries_.size()) {
        by_folder_.clear();
        for (unsigned entry = 1; entry < entries_.size(); ++entry)
            by_folder_.push_back(entry);
        std::sort(by_folder_.begin(), by_folder_.end(), [this](unsigned a, unsigned b) {
            if (entries_[a].parent != entries_[b].parent)
                return entries_[a].parent < entries_[b].parent;
            int order = folded_compared(pc_name(a), pc_name(b));
            // Names equal but for capitals fall back on the entry number, which keeps the order
            // the same from run to run.
            return order != 0 ? order < 0 : a < b;
        });
    }
    return by_folder_;
}

// The entries of folder whose PC names begin with text, capitals of ASCII
// aside (or, whole, are text), added to found.
void CardNames::in_folder(unsigned folder, const std::string &text, bool whole,
                          std::vector<unsigned> &found) const
{
    const std::vector<unsigned> &index = by_folder();
    std::vector<unsigned>::const_iterator entry =
        std::lower_bound(index.begin(), index.end(), folder, [&](unsigned entry, unsigned) {
            return entries_[entry].parent < folder ||
                   (entries_[entry].parent == folder &&
                    beginning_compared(pc_name(entry), text) < 0);
        });
    for (; entry != index.end() && entries_[*entry].parent == folder &&
           beginning_compared(pc_name(*entry), text) == 0;
         ++entry)
        if (!whole || strlen(pc_name(*entry)) == text.size())
            found.push_back(*entry);
}

std::vector<unsigned> CardNames::beginning(const std::string &folder,
                                           const std::string &prefix) const
{
    // A set of folders is carried along, as "Games" and "games" may both be listed and both match
    // a part. For an empty folder parts_of still gives one "", so the loop is held back and the
    // search starts in entry 0.
    std::vector<unsigned> folders(1, 0);
    std::vector<std::string> parts = parts_of(folder);
    for (size_t i = 0; i < parts.size() && !folder.empty(); ++i) {
        std::vector<unsigned> next;
        for (size_t f = 0; f < folders.size(); ++f)
            in_folder(folders[f], parts[i], true, next);
        folders.swap(next);
    }
    std::vector<unsigned> found;
    for (size_t f = 0; f < folders.size(); ++f)
        in_folder(folders[f], prefix, false, found);
    // in_folder gives names in sorted order, folder by folder; sorting the numbers brings back the
    // order added.
    std::sort(found.begin(), found.end());
    return found;
}

CardNames::Resolved CardNames::resolve(const std::string &folder, const std::string &path) const
{
    Resolved r;
    r.result = Resolved::FOUND;
    r.folder = true;
    r.off_card = false;
    r.part_is_file = false;
    // Where it is: up folders above the folder given, along its place, or
    // at inside it, here its entry.
    size_t up = 0;
    std::string at = folder;
    unsigned here = entry_on_card(folder);
    for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
        end = path.find('/', start);
        bool last = end == std::string::npos;
        std::string part = path.substr(start, last ? end : end - start);
        // Empty parts come from doubled or trailing slashes. "data/" therefore runs out of the
        // loop and is FOUND as a folder, while "x.gpe/" isn't at its last part when the file is
        // met, and gives NO_FOLDER.
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            // up starts counting only once at is empty, and while it is above 0 no part goes down
            // into the listing. So here is still entry 0 when the way back brings up to 0.
            if (up == 0 && !at.empty()) {
                at = folder_of(at);
                here = card_folder(here);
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
            // With the place mnt, sd, a, the path "../b/c" has up 1, depth 2 and way "a". "b"
            // differs, so the result is OUTSIDE with "/mnt/sd/b/c". "../A/c" matches instead, and
            // goes on with "c" in the folder given.
            if (depth >= 2 ? lookup_key(part) != lookup_key(way) : part != way) {
                r.result = Resolved::OUTSIDE;
                r.off_card = depth < 2;
                for (size_t i = 0; i < depth; ++i)
                    r.path += "/" + place_[i];
                r.path += "/" + path.substr(start);
                return r;
            }
            --up;
            continue;
        }
        // Noted before the lookup, so that each failing return below already has the folder and
        // the part.
        r.reached = at;
        r.part = part;
        unsigned name = here == none ? none : child(here, part);
        if (name == none) {
            r.result = last ? Resolved::MISSING : Resolved::NO_FOLDER;
            // Reached only when no listed name matches, so a file really named "GAME~1" is found
            // as itself.
            if (is_short_name(part))
                short_name_candidates(here, part, r.candidates);
            if (!r.candidates.empty()) {
                r.result = Resolved::SHORT_NAME;
                if (r.candidates.size() == 1)
                    r.written = path.substr(0, start) + name_of(r.candidates[0]) +
                                (last ? "" : path.substr(end));
            }
            return r;
        }
        if (!entries_[name].folder && !last) {
            r.result = Resolved::NO_FOLDER;
            r.part_is_file = true;
            return r;
        }
        // at is taken from the entry, not from part, so the path handed back has the listing's
        // capitals even where path was written with others.
        at = console_path(name);
        here = name;
        if (last) {
            r.path = at;
            r.folder = entries_[name].folder;
            return r;
        }
    }
    // It ends as a folder's path does: at one of the files given, or above.
    r.path = up > 0 ? "" : at;
    return r;
}

// The paths of the names in a card folder that part, a short name, may be
// the 8.3 short name of, in the order added.
void CardNames::short_name_candidates(unsigned folder, const std::string &part,
                                      std::vector<std::string> &paths) const
{
    if (folder == none)
        return;
    std::vector<unsigned> names;
    in_folder(folder, "", false, names);
    std::vector<unsigned> found;
    // The test on same leaves out entries off the card, whose same is none, and later ones of a
    // console path already there, so one file on the card isn't offered twice.
    for (size_t i = 0; i < names.size(); ++i)
        if (entries_[names[i]].same == names[i] &&
            may_be_short_name_of(part, console_name(names[i])))
            found.push_back(names[i]);
    std::sort(found.begin(), found.end());
    for (size_t i = 0; i < found.size(); ++i)
        paths.push_back(console_path(found[i]));
}
