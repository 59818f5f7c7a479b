#include "launch_log.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

void derive_log_path(const char *target_name, char log_path[LOG_PATH_SIZE])
{
    // "/game" names the program under the working directory, so its log
    // lands there too, as ".//game_launcher.log".
    const char *here = target_name[0] == '/' ? "." : "";
    snprintf(log_path, LOG_PATH_SIZE, "%s%s_launcher.log", here, target_name);
}

void connect_output_streams(const char *log_path)
{
    int log = open(log_path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (log < 0)
        return;
    dup2(log, STDERR_FILENO);
    dup2(log, STDOUT_FILENO);
    // With fd 1 or 2 closed at start, the log was opened there and stays;
    // with fd 0 closed, it was opened as fd 0, which the target must not get.
    if (log != STDOUT_FILENO && log != STDERR_FILENO)
        close(log);
}

void write_start_banner(const char *program_path)
{
    // A buffer of its own for the banner and "FAILED !", so that the C
    // library neither allocates one nor inspects the log first.
    static char buffer[256];
    setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    printf("[ Starting\302\240]---{ %s }-----------------------\n", program_path);
    fflush(stdout);
}
