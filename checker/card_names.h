#ifndef CARD_NAMES_H
#define CARD_NAMES_H

// The card's names as a console's Linux finds them on its FAT: in the
// character set it shows long names in (iso8859-1, cmake/consoles.cmake;
// "?" for a character it lacks), as the copy from a PC holds them
// (card_held), looked up with capitals aside and trailing dots ignored,
// never holding a character that FAT refuses, and reached also by their 8.3
// short names, which a PC's listing doesn't show; and paths resolved part
// by part, as the kernel resolves them from a game's folder under the card's
// root.

#include <string>
#include <vector>

// A name or path of a PC's listing (UTF-8; a name whose bytes aren't UTF-8 is
// taken as it is) in the console's bytes, iso8859-1, as its Linux shows it:
// each UTF-16 unit of a character that set lacks (U+20AC, U+200F) as "?",
// as vfat writes it where its iocharset has no such character (fs/fat/dir.c,
// uni16_to_x8). A lookup compares a name with each long name so shown, so
// the word "?" reaches a file named U+20AC, and its menu starts a launcher
// through it. False where the name has such a character.
bool console_bytes(const std::string &pc_name, std::string &out);
// The console's bytes, in UTF-8 to be shown.
std::string shown_bytes(const std::string &console);
// A name as FAT's lookup compares it: capitals aside (iso8859-1's), and its
// trailing dots ignored.
std::string lookup_key(const std::string &name);
// The length of the UTF-8 character at text[at] (its shortest form, no
// UTF-16 surrogate), with its code point; 0 for bytes that begin none.
size_t utf8_at(const std::string &text, size_t at, unsigned long &point);
// A path's parts between its "/" (one "" for ""), as they are written.
std::vector<std::string> parts_of(const std::string &path);
// A path's folder ("" for none), its last name, and a name in a folder.
std::string folder_of(const std::string &path);
std::string name_of(const std::string &path);
std::string joined(const std::string &folder, const std::string &name);
// The characters that FAT holds in no name, besides "/" and the control
// characters.
extern const char not_in_fat_names[];
// A name of a PC's folder as the copy onto the card holds it: without the
// dots and blanks at its end. Windows drops both; Linux's vfat drops the
// dots, and refuses a name that still ends in a blank (the copy of that
// file fails, and says so).
std::string card_held(const std::string &name);
// Whether FAT can hold the name: at most 255 characters, none of
// not_in_fat_names, "/" or a control character, and no dot or blank at its
// end (FAT drops them).
bool fat_holds(const std::string &name);
// Whether name has the form of an 8.3 short name, NAME~N or NAME~N.EXT, and
// whether it may be the one FAT gave long_name.
bool is_short_name(const std::string &name);
bool may_be_short_name_of(const std::string &short_name, const std::string &long_name);

// The names of the card's files and folders, listed from the folder given:
// a tree of entries, 0 the folder given, the others in the order added, each
// holding its own name alone (a folder's path is its folders' names). A
// PC path is a path as the PC lists it; a console path, one in the console's
// bytes of a file that can be on the card, each of its names one that the
// card's FAT can hold, as the console shows it (console_bytes). Where PC
// paths that differ have one console path, its first entry stands for it on
// the card.
class CardNames
{
  public:
    static constexpr unsigned none = ~0u;

    CardNames();
    // The folder given's place on the card: known, with its path ("" for
    // the root, else "/a/b", in the console's bytes), or unknown.
    void set_place(bool known, const std::string &at);

    // Adds a file or folder by its PC path (its folder added first), and
    // returns its entry: an earlier one of the same PC path, or none where
    // its folder isn't listed.
    unsigned add(const std::string &pc_path, bool folder);
    // The entry of a PC path, or none.
    unsigned listed(const std::string &pc_path) const;
    // An entry's paths and names, the console's where it is on the card.
    std::string pc_path(unsigned entry) const;
    std::string console_path(unsigned entry) const;
    const char *pc_name(unsigned entry) const;
    const char *console_name(unsigned entry) const;
    bool on_card(unsigned entry) const;
    bool folder(unsigned entry) const;
    // The first entry of a console path, or none.
    unsigned entry_on_card(const std::string &path) const;
    // The console path of the one of these capitals or, capitals aside, the
    // first; "" with false for none.
    bool find(const std::string &path, std::string &found) const;
    bool is_folder(const std::string &path) const;
    // The entries in the folders whose PC paths are folder, capitals of
    // ASCII aside, whose PC names begin with prefix so: in the order added.
    std::vector<unsigned> beginning(const std::string &folder, const std::string &prefix) const;

    // Where path leads from folder (both in the console's bytes, folder a
    // path from the folder given), part by part.
    struct Resolved {
        enum Result {
            FOUND,      // the file or folder in path (a folder: "" for the folder given)
            MISSING,    // no such name, part, in the folder reached
            NO_FOLDER,  // part, before the last, is missing or is a file
            OUTSIDE,    // it leads where the files given don't show
            SHORT_NAME, // part is an 8.3 short name, perhaps of candidates
        } result;
        std::string path;    // FOUND: the file's or folder's path from the folder given;
                             // OUTSIDE, the place known: the path it leads to from "/"
        bool off_card;       // OUTSIDE: it leads off the card, above its root
        bool folder;         // FOUND: a folder, also one above the folder given
        std::string reached; // MISSING, NO_FOLDER, SHORT_NAME: the folder that holds part
        std::string part;
        bool part_is_file;                   // NO_FOLDER: part is a file, not missing
        std::vector<std::string> candidates; // SHORT_NAME: their paths
        std::string written; // SHORT_NAME, one candidate: path, the long name in part's place
    };
    Resolved resolve(const std::string &folder, const std::string &path) const;

  private:
    struct Entry {
        unsigned parent; // its folder's entry
        unsigned same;   // on the card: the first entry of its console path; else none
        unsigned name;   // where its name is in chars_: the PC's and a 0, then,
                         // where they differ, the console's and a 0
        bool folder;
        bool console_differs;
    };
    unsigned pc_child(unsigned folder, const char *name) const;
    unsigned exact_child(unsigned folder, const char *name) const;
    unsigned child(unsigned folder, const std::string &name) const;
    unsigned card_folder(unsigned entry) const;
    void index(unsigned entry);
    void grow();
    const std::vector<unsigned> &by_folder() const;
    void in_folder(unsigned folder, const std::string &text, bool whole,
                   std::vector<unsigned> &found) const;
    void short_name_candidates(unsigned folder, const std::string &part,
                               std::vector<std::string> &paths) const;

    bool place_known_;
    std::vector<std::string> place_; // the folder given's parts from "/": mnt, sd, ...
    std::vector<Entry> entries_;
    std::string chars_;
    // Open addressing tables of entries (0 for none), each in the order
    // added: all, by folder and PC name; the first of each console path, by
    // the first entry of its folder's and lookup_key of its name.
    std::vector<unsigned> by_pc_name_;
    std::vector<unsigned> by_key_;
    // The entries by folder and PC name, capitals of ASCII aside, then in
    // the order added: made once the listing is complete, at its first use.
    mutable std::vector<unsigned> by_folder_;
};

#endif
