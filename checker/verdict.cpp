/*
 * Ranks launcher statuses by how bad they are and words the results for the report; it keeps no
 * state between calls.
 */
#include "verdict.h"

#include "status.h"

namespace
{

// How bad a status is: the higher, the worse; -1 for one that no launcher has.
int rank(int status)
{
    // With five entries, MENU_LOST at index 0 ranks 5 and ALL_START at index 4 ranks 1.
    for (size_t i = 0; i < ranked_count; ++i)
        if (statuses_worst_first[i] == status)
            return static_cast<int>(ranked_count - i);
    return -1;
}

} // namespace

int worse(int a, int b)
{
    // A tie keeps a; NO_LAUNCHER, at -1, gives way to any ranked status.
    return rank(b) > rank(a) ? b : a;
}

std::string summary(int worst, size_t launchers)
{
    switch (worst) {
    case ALL_START:
        return launchers == 1 ? "The launcher will start its game."
                              : "Each launcher will start its game.";
    case SOME_FAIL:
        return "A launcher will log FAILED !";
    case MENU_LOST:
        return "A launcher won't start, and the console's menu won't come back.";
    case GAME_STOPS:
        return "A launcher starts its game, but the console won't run the game.";
    case FAT_DECIDES:
        return "What a launcher does depends on what this check can't see: the card's FAT, a "
               "part of the card not given, what the console holds off the card, or a game this "
               "check can't judge.";
    default:
        return "No launcher here: no .gpe file in this folder or below is the launcher.";
    }
}

std::string number(unsigned long long value)
{
    std::string digits;
    // Digits come lowest first, so each goes in front: 42 builds "2", then "42"; testing value
    // last lets 0 give "0".
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
        value /= 10;
    } while (value);
    return digits;
}
