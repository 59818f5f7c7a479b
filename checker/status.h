#ifndef STATUS_H
#define STATUS_H

// The exit statuses of launcher-check, which are the check's verdicts, and
// their order. The page takes them from here too: page/assemble.cmake reads
// the lines "    NAME = N," of the enum below.

#include <stddef.h>

// status_meanings says what each is.
enum {
    ALL_START = 0,
    SOME_FAIL = 1,
    MENU_LOST = 2,
    NO_LAUNCHER = 3,
    WRONG_ARGUMENT = 4,
    GAME_STOPS = 5,
    FAT_DECIDES = 6,
};

// What each status says, in the order of their numbers: for --help.
const char *const status_meanings[] = {
    "each launcher starts its game",
    "one logs FAILED !",
    "one won't start and the menu won't come back",
    "no launcher found",
    "a wrong argument or a folder or file that can't be read",
    "one starts its game but the console won't run the game",
    ("one depends on what this check can't see (the card's FAT, a part of the card not given, "
     "what the console holds off the card, a game past what the check reads)"),
};
const size_t status_count = sizeof status_meanings / sizeof status_meanings[0];

// The launchers' statuses from the worst to the best: of several, the
// verdict is the worst. NO_LAUNCHER and WRONG_ARGUMENT are no launcher's.
const int statuses_worst_first[] = {MENU_LOST, SOME_FAIL, GAME_STOPS, FAT_DECIDES, ALL_START};
const size_t ranked_count = sizeof statuses_worst_first / sizeof statuses_worst_first[0];

#endif
