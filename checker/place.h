#ifndef PLACE_H
#define PLACE_H

// Where a folder given to the card check lies on the card, as a person
// types it: for launcher-check's --at and the page's field alike.

#include <string>

// The folder's path on the card, from what a person typed: "/game/shuttle",
// "game/shuttle", "\game\shuttle", "E:\game\shuttle", with or without the
// card's root on the console (card_root) in front, a trailing slash or not.
// True with at set ("/" for the card's root, else "/a/b"); false with why
// set, for a refusal.
bool place_on_card(const std::string &typed, std::string &at, std::string &why);

#endif
