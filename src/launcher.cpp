// The launcher: starts the target program named by "launcher.conf" in a
// child process with its output kept in the launch log, waits for it to end,
// and then replaces itself with the console's menu program.

#include "launch_log.h"
#include "program_path.h"
#include "target_name.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// The menu's folder comes from the build: LAUNCHER_MENU_DIR in CMakeLists.txt.
#ifndef LAUNCHER_MENU_DIR
#error "LAUNCHER_MENU_DIR: the folder of the console's menu program"
#endif

static const char menu_dir[] = LAUNCHER_MENU_DIR;
static const char menu_program[] = LAUNCHER_MENU_DIR "/gp2xmenu";

// True when the files that a and b describe are one.
static bool same_file(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when path names the running launcher's own file, by whatever name
// leads to it: a launcher that started itself would start itself again,
// each waiting for the next, and the menu would never come back. The own
// file is the one that /proc/self/exe opens (an emulator such as qemu-arm
// opens its guest's file there), and the one that started_as, the name it
// was started by, leads to: that covers a machine without /proc, and a
// launcher started through the loader, which /proc/self/exe then is.
static bool names_this_launcher(const char *path, const char *started_as)
{
    struct stat program;
    if (stat(path, &program) != 0)
        return false;
    struct stat launcher;
    int self = open("/proc/self/exe", O_RDONLY);
    if (self >= 0) {
        bool same = fstat(self, &launcher) == 0 && same_file(launcher, program);
        close(self);
        if (same)
            return true;
    }
    return started_as && stat(started_as, &launcher) == 0 && same_file(launcher, program);
}

int main(int, char **argv)
{
    char target_name[TARGET_NAME_SIZE];
    choose_target_name(CONF_FILE_NAME, target_name);

    char log_path[LOG_PATH_SIZE];
    derive_log_path(target_name, log_path);

    pid_t child = fork();
    if (child == 0) {
        connect_output_streams(log_path);
        // The working directory, or "." where it can't be had: such a path
        // is not started, nor one that doesn't fit.
        char program_path[PROGRAM_PATH_SIZE];
        bool known = getcwd(program_path, PROGRAM_PATH_SIZE) != 0;
        bool startable = make_program_path(program_path, known, target_name) &&
                         !names_this_launcher(program_path, argv[0]);
        write_start_banner(program_path);
        if (startable) {
            char *const game_argv[] = {program_path, 0};
            execv(program_path, game_argv);
        }
        write_out("FAILED !\n");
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
    char *const menu_argv[] = {const_cast<char *>(menu_program), 0};
    execv(menu_program, menu_argv);
    write_out("Could not execute ", menu_program, "\n");
    return 1;
}
