/* The stand-in game, of the console's ABI and CPU, loaded by its glibc:
   reports its argv and working directory on stdout (block-buffered when it
   is a file, as any game's is), a line on stderr, and writes a save file,
   game.sav, in its working directory, as games do. Its file's name on the
   card picks what else it does: with "crash" in it, it dies of SIGSEGV
   before its stdout is flushed; with "chatty", it writes 64 KiB more on
   stdout. Installed as /bin/sh too, to stand in for the shell that a script
   game names: its argv shows the script it was given. It tells the
   console too that it runs, which shows where its output can't be kept (a
   full card). */
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    int console = open("/dev/console", O_WRONLY);
    if (console >= 0) {
        const char runs[] = "game: runs\n";
        write(console, runs, sizeof runs - 1);
        close(console);
    }
    char cwd[256];
    if (!getcwd(cwd, sizeof cwd))
        strcpy(cwd, "?");
    printf("game: cwd %s\n", cwd);
    for (int i = 0; i < argc; ++i)
        printf("game: argv[%d] %s\n", i, argv[i]);
    const char err[] = "game: on stderr\n";
    write(2, err, sizeof err - 1);
    int save = open("game.sav", O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const char saved[] = "saved\n";
    if (save < 0 || write(save, saved, sizeof saved - 1) != sizeof saved - 1)
        printf("game: could not save\n");
    if (save >= 0)
        close(save);
    const char *name = strrchr(argv[0], '/');
    name = name ? name + 1 : argv[0];
    if (strstr(name, "chatty"))
        for (int i = 0; i < 1024; ++i)
            printf("game: line %4d of 1024, to make 64 KiB of output in all.......\n", i);
    if (strstr(name, "crash"))
        *(volatile int *)0 = 0;
    return 0;
}
