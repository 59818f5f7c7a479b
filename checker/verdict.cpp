#include "verdict.h"

#include "card_check.h"

namespace
{

// How bad a status is: the higher, the worse.
int rank(int status)
{
    static const int order[] = {ALL_START, FAT_DECIDES, GAME_STOPS, SOME_FAIL, MENU_LOST};
    for (size_t i = 0; i < sizeof order / sizeof order[0]; ++i)
        if (order[i] == status)
            return static_cast<int>(i);
    return -1;
}

} // namespace

int worse(int a, int b)
{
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
        return "What a launcher does depends on what the PC can't tell: what the card's FAT "
               "decides, or a game this check can't judge.";
    default:
        return "No launcher here: no .gpe file in this folder or below is the launcher.";
    }
}

std::string number(unsigned long long value)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
        value /= 10;
    } while (value);
    return digits;
}
