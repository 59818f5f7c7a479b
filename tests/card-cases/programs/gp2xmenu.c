/* The stand-in console menu, /usr/gp2x/gp2xmenu: says on the console that
   it started, with its argv and working directory, and powers the machine
   off at once, without sync(), as switching a console off would: whatever
   the launcher left unwritten never reaches the card. */
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/reboot.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    char line[600];
    char cwd[256];
    if (!getcwd(cwd, sizeof cwd))
        strcpy(cwd, "?");
    int used = snprintf(line, sizeof line, "gp2xmenu: started, cwd %s, argv", cwd);
    for (int i = 0; i < argc && used < (int)sizeof line - 80; ++i)
        used += snprintf(line + used, sizeof line - used, " [%s]", argv[i]);
    snprintf(line + used, sizeof line - used, "\n");
    int console = open("/dev/console", O_WRONLY);
    write(console >= 0 ? console : 2, line, strlen(line));
    reboot(RB_POWER_OFF);
    return 1;
}
