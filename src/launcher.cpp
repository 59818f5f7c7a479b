// The launcher: starts the target program named by "launcher.conf" in a
// child process with its output kept in the launch log, waits for it to end,
// and then replaces itself with the console's menu program.

#include "launch_log.h"
#include "target_name.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef LAUNCHER_MENU_DIR
#define LAUNCHER_MENU_DIR "/usr/gp2x"
#endif

static const char menu_dir[] = LAUNCHER_MENU_DIR;
static const char menu_program[] = LAUNCHER_MENU_DIR "/gp2xmenu";

// The program path: the working directory, "/" and the target name.
enum { PROGRAM_PATH_SIZE = 100 };

// Builds the program path, as far as it fits, into path. Returns false when
// the working directory can't be determined ("." stands for it then) or the
// whole path doesn't fit: such a path must not be started.
static bool build_program_path(const char *target_name, char path[PROGRAM_PATH_SIZE])
{
    bool known = getcwd(path, PROGRAM_PATH_SIZE) != 0;
    if (!known)
        strcpy(path, ".");
    size_t used = strlen(path);
    size_t name_length = strlen(target_name);
    bool fits = used + 1 + name_length < PROGRAM_PATH_SIZE;
    if (used + 1 < PROGRAM_PATH_SIZE) {
        path[used++] = '/';
        size_t room = PROGRAM_PATH_SIZE - 1 - used;
        size_t copied = name_length < room ? name_length : room;
        memcpy(path + used, target_name, copied);
        path[used + copied] = '\0';
    }
    return known && fits;
}

// True when path names the running launcher's own file, by whatever name
// leads to it: a launcher that started itself would start itself again,
// each waiting for the next, and the menu would never come back. The own
// file is opened through /proc/self/exe rather than looked up by that name,
// as an emulator such as qemu-arm opens its guest's file there.
static bool names_this_launcher(const char *path)
{
    struct stat program;
    if (stat(path, &program) != 0)
        return false;
    int self = open("/proc/self/exe", O_RDONLY);
    if (self < 0)
        return false;
    struct stat launcher;
    bool same = fstat(self, &launcher) == 0 && launcher.st_dev == program.st_dev &&
                launcher.st_ino == program.st_ino;
    close(self);
    return same;
}

int main()
{
    char target_name[TARGET_NAME_SIZE];
    choose_target_name("launcher.conf", target_name);

    char log_path[LOG_PATH_SIZE];
    derive_log_path(target_name, log_path);

    pid_t child = fork();
    if (child == 0) {
        connect_output_streams(log_path);
        char program_path[PROGRAM_PATH_SIZE];
        bool startable =
            build_program_path(target_name, program_path) && !names_this_launcher(program_path);
        write_start_banner(program_path);
        if (startable) {
            char *const argv[] = {program_path, 0};
            execv(program_path, argv);
        }
        puts("FAILED !");
        return 1;
    }

    // Wait for this child only: the launcher may have inherited others.
    if (child > 0)
        while (waitpid(child, 0, 0) < 0 && errno == EINTR) {
        }

    // The menu mounts the SD card async: write the log and the game's
    // saves out before the console can be switched off there.
    sync();
    if (chdir(menu_dir) != 0) {
        // The menu is started by its full path all the same.
    }
    char *const argv[] = {const_cast<char *>(menu_program), 0};
    execv(menu_program, argv);
    printf("Could not execute %s\n", menu_program);
    return 1;
}
