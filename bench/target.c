/* The benchmark's target: "game" ends at once; "sleeper" sleeps for 400 ms,
 * long enough to measure the process that waits for it. */
#include <string.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    const char *name = strrchr(argv[0], '/');
    (void)argc;
    if (strcmp(name ? name + 1 : argv[0], "sleeper") == 0)
        usleep(400 * 1000);
    return 0;
}
