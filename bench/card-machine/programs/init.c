/* The benchmark's first process on the card machine: mounts the card at
   /mnt/sd as vfat, as the console does, then starts each variant's .gpe
   from its folder, as the menu does, round robin, and prints what each start
   took on the console:
     bench: cycle JOB VARIANT TO_GAME TO_MENU WRITES
   (microseconds from the .gpe's exec to the game's main, and from the
   game's end to the menu's main; the card's write requests during the
   start), and, for each variant, while the sleeper game runs,
     bench: waiting VARIANT VMRSS RSSANON VMSIZE
   (kB, of the process waiting for the game). The card holds, for each
   variant and job, a folder bench/JOB-VARIANT with GAME.gpe and the game.
   The kernel's command line gives cycles=N, the starts of each variant and
   job (after one start each that isn't counted). The stand-in menu ends
   back here; at the end, this powers off. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/reboot.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "record.h"

static const char card[] = "/dev/mmcblk0p1";

/* Each variant's folder name and the arguments its .gpe is started with:
   the floor, bench/floor.c, is told the game and the menu. */
static const struct variant {
    const char *name;
    const char *arguments[3];
} variants[] = {
    {"launcher", {0}},
    {"idiom", {0}},
    {"bare", {0}},
    {"floor", {"./game", "/usr/gp2x/gp2xmenu", 0}},
};
enum { variant_count = sizeof variants / sizeof variants[0] };
static const char *const jobs[] = {"quiet", "chatty", "sleeper"};

static void say(const char *what)
{
    write(1, what, strlen(what));
}

static void power_off(void)
{
    sync();
    reboot(RB_POWER_OFF);
    say("init: could not power off\n");
    for (;;)
        pause();
}

static void fail(const char *what)
{
    char line[200];
    snprintf(line, sizeof line, "init: %s: %s\n", what, strerror(errno));
    say(line);
    power_off();
}

/* The card's write requests so far, the fifth field of its block stat. */
static long card_writes(void)
{
    char text[300];
    int fd = open("/sys/block/mmcblk0/stat", O_RDONLY);
    if (fd < 0)
        return -1;
    ssize_t got = read(fd, text, sizeof text - 1);
    close(fd);
    if (got <= 0)
        return -1;
    text[got] = '\0';
    char *field = text;
    long value = -1;
    for (int i = 0; i < 5; ++i)
        value = strtol(field, &field, 10);
    return value;
}

/* One start of the variant's .gpe with the game doing JOB, and its line
   when it is COUNTED. */
static void start(struct record *record, const struct variant *variant, int job, int counted)
{
    char folder[100];
    snprintf(folder, sizeof folder, "/mnt/sd/bench/%s-%s", jobs[job], variant->name);
    memset(record, 0, sizeof *record);
    record->game_job = job;
    long writes = card_writes();
    pid_t child = fork();
    if (child == 0) {
        if (chdir(folder) != 0)
            fail("could not enter a .gpe's folder");
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        close(null);
        static char gpe[120];
        snprintf(gpe, sizeof gpe, "%s/GAME.gpe", folder);
        char *argv[4] = {gpe, 0, 0, 0};
        for (int i = 0; variant->arguments[i]; ++i)
            argv[i + 1] = (char *)variant->arguments[i];
        record->gpe_exec = now_us();
        execv(gpe, argv);
        _exit(127);
    }
    int status = 0;
    pid_t ended;
    while ((ended = waitpid(-1, &status, 0)) != child)
        if (ended < 0 && errno != EINTR)
            fail("lost the .gpe's process");
    writes = card_writes() - writes;
    char line[200];
    if (status != 0 || !record->game_main || !record->game_exit || !record->menu_main) {
        snprintf(line, sizeof line, "init: %s: no whole start (status %d)\n", folder, status);
        say(line);
        power_off();
    }
    if (!counted)
        return;
    if (job == GAME_SLEEPER)
        snprintf(line, sizeof line, "bench: waiting %s %ld %ld %ld\n", variant->name,
                 record->waiting_kb[0], record->waiting_kb[1], record->waiting_kb[2]);
    else
        snprintf(line, sizeof line, "bench: cycle %s %s %lld %lld %ld\n", jobs[job], variant->name,
                 record->game_main - record->gpe_exec, record->menu_main - record->game_exit,
                 writes);
    say(line);
}

int main(void)
{
    mount("devtmpfs", "/dev", "devtmpfs", 0, 0);
    mount("proc", "/proc", "proc", 0, 0);
    mkdir("/sys", 0755);
    mount("sysfs", "/sys", "sysfs", 0, 0);
    int tries = 0;
    while (mount(card, "/mnt/sd", "vfat", 0, 0) != 0) {
        if (++tries == 200)
            fail("could not mount the card");
        struct timespec pause_for = {0, 50 * 1000 * 1000};
        nanosleep(&pause_for, 0);
    }
    struct record *record = record_map(1);
    if (!record)
        fail("could not map the record");
    const char *given = getenv("cycles");
    int cycles = given ? atoi(given) : 0;
    if (cycles < 1) {
        say("init: no cycles=N on the kernel's command line\n");
        power_off();
    }

    for (int v = 0; v < variant_count; ++v)
        for (int job = GAME_QUIET; job <= GAME_SLEEPER; ++job)
            start(record, &variants[v], job, 0);
    for (int cycle = 0; cycle < cycles; ++cycle)
        for (int job = GAME_QUIET; job <= GAME_CHATTY; ++job)
            for (int v = 0; v < variant_count; ++v)
                start(record, &variants[v], job, 1);
    for (int sample = 0; sample < 3; ++sample)
        for (int v = 0; v < variant_count; ++v)
            start(record, &variants[v], GAME_SLEEPER, 1);
    say("bench: done\n");
    power_off();
    return 0;
}
