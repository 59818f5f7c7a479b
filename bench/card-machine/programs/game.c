/* The benchmark's stand-in game: records when its main is entered and when
   it is about to end, and in between does what init asks of it in the
   record: nothing; 64 KiB on stdout, in the card cases' chatty lines; or,
   as the sleeper, reads the memory that its parent, the process waiting for
   it, holds, from /proc/PID/status. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "record.h"

/* VmRSS, RssAnon and VmSize, in kB, of /proc/PID/status. */
static void read_memory(pid_t pid, long *kb)
{
    static const char *const names[] = {"VmRSS:", "RssAnon:", "VmSize:"};
    char path[40];
    char line[200];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *status = fopen(path, "r");
    if (!status)
        return;
    while (fgets(line, sizeof line, status))
        for (int i = 0; i < 3; ++i)
            if (strncmp(line, names[i], strlen(names[i])) == 0)
                kb[i] = atol(line + strlen(names[i]));
    fclose(status);
}

int main(void)
{
    long long entered = now_us();
    struct record *record = record_map(0);
    if (!record)
        return 1;
    record->game_main = entered;
    if (record->game_job == GAME_CHATTY) {
        for (int i = 0; i < 1024; ++i)
            printf("game: line %4d of 1024, to make 64 KiB of output in all.......\n", i);
        fflush(stdout);
    } else if (record->game_job == GAME_SLEEPER) {
        /* Long enough for the parent to be waiting. */
        usleep(50 * 1000);
        read_memory(getppid(), record->waiting_kb);
    }
    record->game_exit = now_us();
    _exit(0);
}
