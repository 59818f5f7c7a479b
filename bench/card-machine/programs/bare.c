/* The bare job, as a .gpe: what the shell idiom
     ./game > game_launcher.log 2>&1; sync; cd /usr/gp2x; exec ./gp2xmenu
   does, in C, and nothing more: the log as the game's stdout and stderr,
   fork, exec, wait, sync, chdir and the exec of the menu; no launcher.conf,
   no banner and no check of the program. */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

int main(void)
{
    pid_t child = fork();
    if (child == 0) {
        int log = open("game_launcher.log", O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (log >= 0) {
            dup2(log, 1);
            dup2(log, 2);
            close(log);
        }
        char *const game[] = {"./game", 0};
        execv(game[0], game);
        _exit(127);
    }
    if (child > 0)
        waitpid(child, 0, 0);
    sync();
    if (chdir("/usr/gp2x") == 0) {
        char *const menu[] = {"./gp2xmenu", 0};
        execv(menu[0], menu);
    }
    return 1;
}
