// The card check for the page (check.html): the calls that its script makes,
// compiled to WebAssembly. The script lists the files picked, and gives the
// check the bytes it asks for, read from them.

#include "card_check.h"

#include "consoles.h"

#include <string>

namespace
{

CardCheck *check = 0;
std::string text;

} // namespace

extern "C" {

// The consoles for the page's choice, a line each: "NAME MODELS".
const char *check_consoles()
{
    text.clear();
    for (size_t i = 0; i < sizeof consoles / sizeof consoles[0]; ++i)
        text += std::string(consoles[i].name) + " " + consoles[i].models + "\n";
    return text.c_str();
}

// A new check for the console, of a folder at the path on the card ("" for
// a card's root or a game's folder of unknown place): false for no console.
int check_begin(const char *console_name, const char *at)
{
    delete check;
    check = 0;
    const Console *console = find_console(console_name);
    if (!console)
        return 0;
    check = new CardCheck(*console, at);
    return 1;
}

void check_add_file(const char *path, double size)
{
    check->add_file(path, static_cast<unsigned long long>(size));
}

int check_run()
{
    return check->run();
}

int check_wanted_count()
{
    return static_cast<int>(check->wanted().size());
}

const char *check_wanted_path(int i)
{
    return check->wanted()[i].path.c_str();
}

double check_wanted_size(int i)
{
    return static_cast<double>(check->wanted()[i].size);
}

void check_supply(const char *path, const char *bytes, int size)
{
    check->supply(path, std::string(bytes, size));
}

int check_status()
{
    return check->status();
}

const char *check_report()
{
    return check->report().c_str();
}
}
