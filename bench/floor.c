/* A bare launch: fork, exec the target, wait for it, exec the menu; no
 * configuration, no log and no sync. The floor that the benchmark
 * (bench/launch_bench.cpp) and the soak (tests/suite/soak_test.cpp) measure
 * the launcher against. Usage: floor TARGET MENU */
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    pid_t child = fork();
    if (child == 0) {
        char *target[] = {argv[1], 0};
        execv(argv[1], target);
        _exit(1);
    }
    if (child > 0)
        waitpid(child, 0, 0);
    char *menu[] = {argv[2], 0};
    execv(argv[2], menu);
    return 1;
}
