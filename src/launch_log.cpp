#include "launch_log.h"

#include <fcntl.h>
#include <string.h>
#include <sys/uio.h>
#include <unistd.h>

void derive_log_path(const char *target_name, char log_path[LOG_PATH_SIZE])
{
    // "/game" names the program under the working directory, so its log
    // lands there too, as "./game_launcher.log".
    char *name = log_path;
    if (target_name[0] == '/')
        *name++ = '.';
    strcpy(name, target_name);
    strcat(name, "_launcher.log");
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

const char START_BANNER_OPENING[] = "[ Starting\302\240]---{ ";

void write_start_banner(const char *program_path)
{
    const char *texts[3];
    start_banner_texts(program_path, texts);
    write_out(texts[0], texts[1], texts[2]);
}

void write_out(const char *first, const char *second, const char *third)
{
    struct iovec texts[3];
    const char *parts[3] = {first, second, third};
    for (int i = 0; i < 3; ++i) {
        texts[i].iov_base = const_cast<char *>(parts[i]);
        texts[i].iov_len = strlen(parts[i]);
    }
    if (writev(STDOUT_FILENO, texts, 3) < 0) {
        // Nowhere to say so: the launch goes on.
    }
}
