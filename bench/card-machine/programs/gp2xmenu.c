/* The benchmark's stand-in menu, /usr/gp2x/gp2xmenu: records when its main
   is entered and ends, back to init, which starts the next .gpe. */
#include "record.h"

int main(void)
{
    long long entered = now_us();
    struct record *record = record_map(0);
    if (!record)
        return 1;
    record->menu_main = entered;
    return 0;
}
