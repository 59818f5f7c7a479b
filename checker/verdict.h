#ifndef VERDICT_H
#define VERDICT_H

// What one launcher on a card will do, in the words of the report.

#include <string>
#include <vector>

// A note of the report, with its rule's ID (rules.cpp).
struct Note {
    std::string text;
    const char *rule;
};

struct Verdict {
    int status;              // an exit status of status.h: ALL_START, SOME_FAIL ...
    const char *rule;        // the ID of the rule that decided it (rules.cpp)
    std::string why;         // for "    why: ", where it doesn't start its game
    std::string change;      // for "    change: "
    std::string depends;     // FAT_DECIDES: on what, for ": depends on "
    std::vector<Note> notes; // lines said whatever the status
};

// The worse of two statuses, in the order of statuses_worst_first (status.h).
int worse(int a, int b);

// A number in a verdict's words, in decimal.
std::string number(unsigned long long value);

// The report's last line, for the worst status of the launchers found.
std::string summary(int worst, size_t launchers);

#endif
