/* What the benchmark's programs on the card machine record of one start of
   a .gpe, in a file on the machine's tmpfs that each maps shared: init
   (programs/init.c), the stand-in game and the stand-in menu. Times are in
   microseconds of the machine's clock (under qemu's -icount, of its
   instruction count). */
#ifndef RECORD_H
#define RECORD_H

#include <fcntl.h>
#include <stddef.h>
#include <sys/mman.h>
#include <sys/time.h>
#include <unistd.h>

/* What the game does, which init sets before each start. */
enum game_job {
    GAME_QUIET,   /* writes nothing */
    GAME_CHATTY,  /* writes 64 KiB on its stdout */
    GAME_SLEEPER, /* reads the memory of its parent, the process that waits for it */
};

struct record {
    long long gpe_exec;  /* init's child, right before its exec of the .gpe */
    long long game_main; /* the game, first thing in main */
    long long game_exit; /* the game, right before _exit */
    long long menu_main; /* the menu, first thing in main */
    int game_job;
    long waiting_kb[3]; /* VmRSS, RssAnon and VmSize of the game's parent */
};

static const char record_path[] = "/bench.record";

static long long now_us(void)
{
    struct timeval now;
    gettimeofday(&now, 0);
    return now.tv_sec * 1000000LL + now.tv_usec;
}

/* The record, mapped shared; 0 if it can't be. */
static struct record *record_map(int create)
{
    int fd = open(record_path, create ? O_RDWR | O_CREAT | O_TRUNC : O_RDWR, 0644);
    if (fd < 0)
        return 0;
    if (create && ftruncate(fd, sizeof(struct record)) != 0) {
        close(fd);
        return 0;
    }
    void *shared = mmap(0, sizeof(struct record), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return shared == MAP_FAILED ? 0 : (struct record *)shared;
}

#endif
