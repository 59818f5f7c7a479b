/* The stand-in console's first process: mounts the card at /mnt/sd as
   vfat, as the console does, and starts the .gpe there as its menu does,
   from the .gpe's folder. The kernel's command line (which it passes on in
   the environment) gives
     gpe=PATH             the program on the card, such as /mnt/sd/game/GAME.gpe
     card=ro              to mount the card read-only (default read-write)
     card_options=OPTIONS vfat's options for the mount, such as shortname=mixed
     proc=none            to leave /proc unmounted
     through=loader       to start the .gpe through the console's loader, as
                          "/lib/ld-linux.so.N ./GAME.gpe" (a card mounted
                          without exec rights needs that)
   The .gpe is expected to end in the menu, /usr/gp2x/gp2xmenu, which powers
   the machine off. Should the .gpe's process end instead, this says so and
   powers off itself. Nothing here calls sync(): what reaches the card is
   what the programs on it wrote out. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/reboot.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static const char card[] = "/dev/mmcblk0p1";

static void say(const char *what)
{
    write(1, what, strlen(what));
}

static void power_off(void)
{
    reboot(RB_POWER_OFF);
    say("init: could not power off\n");
    for (;;)
        pause();
}

int main(void)
{
    mount("devtmpfs", "/dev", "devtmpfs", 0, 0);
    const char *proc = getenv("proc");
    if (!proc || strcmp(proc, "none") != 0)
        mount("proc", "/proc", "proc", 0, 0);

    /* The card appears once the MMC host has probed it, and its partition
       once the kernel has read the MBR. */
    const char *mode = getenv("card");
    const char *options = getenv("card_options");
    unsigned long flags = mode && strcmp(mode, "ro") == 0 ? MS_RDONLY : 0;
    int tries = 0;
    while (mount(card, "/mnt/sd", "vfat", flags, options) != 0) {
        if (++tries == 200) {
            char line[100];
            snprintf(line, sizeof line, "init: could not mount the card: %s\n", strerror(errno));
            say(line);
            power_off();
        }
        struct timespec pause_for = {0, 50 * 1000 * 1000};
        nanosleep(&pause_for, 0);
    }
    say("init: card mounted\n");

    const char *gpe = getenv("gpe");
    if (!gpe) {
        say("init: no gpe= on the kernel's command line\n");
        power_off();
    }
    pid_t child = fork();
    if (child == 0) {
        static char folder[4096];
        snprintf(folder, sizeof folder, "%s", gpe);
        char *slash = strrchr(folder, '/');
        if (slash)
            *slash = '\0';
        if (chdir(folder) != 0)
            say("init: could not enter the gpe's folder\n");
        const char *through = getenv("through");
        if (through && strcmp(through, "loader") == 0) {
            /* The machine holds its console's loader alone. */
            static char name[4096];
            snprintf(name, sizeof name, "./%s", slash ? slash + 1 : gpe);
            const char *loader = access("/lib/ld-linux.so.3", X_OK) == 0 ? "/lib/ld-linux.so.3"
                                                                         : "/lib/ld-linux.so.2";
            char *const argv[] = {(char *)loader, name, 0};
            execv(loader, argv);
        } else {
            char *const argv[] = {(char *)gpe, 0};
            execv(gpe, argv);
        }
        say("init: could not start the gpe\n");
        _exit(127);
    }
    /* Orphans come here too: wait for the menu's process alone. */
    int status = 0;
    pid_t ended;
    while ((ended = waitpid(-1, &status, 0)) != child)
        if (ended < 0 && errno != EINTR)
            break;
    char line[100];
    snprintf(line, sizeof line, "init: the gpe's process ended without the menu, status %d\n",
             status);
    say(line);
    power_off();
    return 0;
}
