#ifndef RULES_H
#define RULES_H

// The card check's rules: what decides each verdict and each note of the
// report, by an ID of its own (game.glibc-newer), which the report names
// on its "    rule: ID" lines. Their table is rules.cpp; launcher-check
// --explain prints it, and docs/rules.md is made from it.

#include <stddef.h>

#include <string>

struct Console;

// The status of a rule that makes no verdict: a note's, or a finding's.
const int NO_STATUS = -1;

struct Rule {
    const char *id;      // short, lowercase, dotted; stable once published
    int status;          // the verdict's status (status.h), or NO_STATUS
    const char *title;   // a line
    const char *does;    // what the console does, and why
    const char *fix;     // how to fix it
    const char *example; // an example of the fault and its fix
    const char *facts;   // the console's facts that it turns on, blank-separated: abi
                         // loader glibc linux cpu flags charset menu zip
};

extern const Rule rules[];
extern const size_t rule_count;

// The rule of an ID; 0 for none.
const Rule *find_rule(const std::string &id);

// A rule's explanation, in lines of text: what the console does, why, the
// fix and its example, then the facts it turns on of the console given, or
// of each console for none.
std::string explanation(const Rule &rule, const Console *console);

// The table as a list: a line a rule, "ID  STATUS  TITLE".
std::string rule_list();
// The table as docs/rules.md.
std::string rules_markdown();

#endif
