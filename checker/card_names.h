#ifndef CARD_NAMES_H
#define CARD_NAMES_H

// The card's names as a console's Linux finds them on its FAT: in the
// character set it shows long names in (iso8859-1, cmake/consoles.cmake),
// looked up with capitals aside and trailing dots ignored, never holding a
// character that FAT refuses, and reached also by their 8.3 short names,
// which a PC's listing doesn't show; and paths resolved part by part, as the
// kernel resolves them from a game's folder under /mnt/sd.

#include <map>
#include <string>
#include <vector>

// A name or path of a PC's listing (UTF-8; a name whose bytes aren't UTF-8 is
// taken as it is) in the console's bytes, iso8859-1; false where it has a
// character that set lacks: then no word reaches it.
bool console_bytes(const std::string &pc_name, std::string &out);
// The console's bytes, in UTF-8 to be shown.
std::string shown_bytes(const std::string &console);
// A name as FAT's lookup compares it: capitals aside (iso8859-1's), and its
// trailing dots ignored.
std::string lookup_key(const std::string &name);
// The length of the UTF-8 character at text[at] (its shortest form, no
// UTF-16 surrogate), with its code point; 0 for bytes that begin none.
size_t utf8_at(const std::string &text, size_t at, unsigned long &point);
// A path's folder ("" for none), its last name, and a name in a folder.
std::string folder_of(const std::string &path);
std::string name_of(const std::string &path);
std::string joined(const std::string &folder, const std::string &name);
// The characters that FAT holds in no name, besides "/" and the control
// characters.
extern const char not_in_fat_names[];
// Whether FAT can hold the name: at most 255 characters, none of
// not_in_fat_names, "/" or a control character, and no dot or blank at its
// end (FAT drops them).
bool fat_holds(const std::string &name);
// Whether name has the form of an 8.3 short name, NAME~N or NAME~N.EXT, and
// whether it may be the one FAT gave long_name.
bool is_short_name(const std::string &name);
bool may_be_short_name_of(const std::string &short_name, const std::string &long_name);

// The names of the card's files and folders, by their paths from the folder
// given, and where a path leads among them.
class CardNames
{
  public:
    CardNames();
    // The folder given's place on the card: known, with its path ("" for
    // the root, else "/a/b", in the console's bytes), or unknown.
    void set_place(bool known, const std::string &at);

    // Adds a file or folder, by its path from the folder given as the PC
    // lists it (its folder added first); returns its path in the console's
    // bytes in out. False where no such file can be on the card: a name
    // that FAT can't hold, or with a character of no iso8859-1.
    bool add(const std::string &pc_path, bool folder, std::string &out);
    // The path (console bytes) of the one of these capitals or, capitals
    // aside, the first; "" with false for none.
    bool find(const std::string &path, std::string &found) const;
    bool is_folder(const std::string &path) const;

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
        std::string path;    // FOUND: the file's or folder's path from the folder given
        bool folder;         // FOUND: a folder, also one above the folder given
        std::string reached; // MISSING, NO_FOLDER, SHORT_NAME: the folder that holds part
        std::string part;
        bool part_is_file;                   // NO_FOLDER: part is a file, not missing
        std::vector<std::string> candidates; // SHORT_NAME: their paths
        std::string written; // SHORT_NAME, one candidate: path, the long name in part's place
    };
    Resolved resolve(const std::string &folder, const std::string &path) const;

  private:
    struct Name {
        std::string path; // in the console's bytes
        std::string key;  // lookup_key of each part
        bool folder;
    };
    const Name *child(const std::string &folder, const std::string &name) const;

    bool place_known_;
    std::vector<std::string> place_; // the folder given's parts from "/": mnt, sd, ...
    std::vector<Name> names_;
    std::map<std::string, size_t> by_path_;
    std::map<std::string, size_t> by_key_;
};

#endif
