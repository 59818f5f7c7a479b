/* A bare walk of a card: what launcher-check can't do without, and nothing
 * more, the floor that bench/check-cards.sh measures the command against.
 * Lists every folder (each entry's type and size, by fstatat), reads each
 * .gpe of at most 256 KiB whole (a file that may be a launcher), and in a
 * folder whose .gpe hold a launcher, its launcher.conf (64 KiB and a byte)
 * and the first 4 KiB of the game that its first word names; no names kept,
 * no index, no report. Prints the counts of files and reads.
 * Usage: walk FOLDER */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

static const char launcher_text[] = "launcher.conf";
static char block[256 * 1024 + 1];
static unsigned long files, reads;

/* Reads at most count bytes of name in dir into block; their number. */
static size_t head(int dir, const char *name, size_t count)
{
    int fd = openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    size_t got = 0;
    ssize_t n;
    if (fd < 0)
        return 0;
    ++reads;
    while (got < count && (n = read(fd, block + got, count - got)) > 0)
        got += (size_t)n;
    close(fd);
    return got;
}

/* Whether the bytes read are a program that holds one of the launcher's
 * own texts. */
static int holds_launcher(size_t got)
{
    return got >= 4 && !memcmp(block, "\177ELF", 4) &&
           memmem(block, got, launcher_text, sizeof launcher_text - 1);
}

static void walk(int dir)
{
    DIR *entries = fdopendir(dir);
    struct dirent *entry;
    struct stat st;
    int launcher = 0;
    if (!entries) {
        close(dir);
        return;
    }
    while ((entry = readdir(entries))) {
        const char *name = entry->d_name;
        size_t length = strlen(name);
        if (!strcmp(name, ".") || !strcmp(name, "..") ||
            fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            int sub = openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0)
                walk(sub);
            continue;
        }
        ++files;
        if (length > 4 && !strcasecmp(name + length - 4, ".gpe") && st.st_size <= 256 * 1024)
            launcher = holds_launcher(head(dir, name, 256 * 1024)) || launcher;
    }
    if (launcher) {
        size_t got = head(dir, "launcher.conf", 64 * 1024 + 1), end = 0;
        while (end < got && !strchr(" \t\r\n\v\f", block[end]) && block[end])
            ++end;
        /* The name is taken by openat before the read overwrites it. */
        if (end > 0 && end < got && end < 256) {
            block[end] = '\0';
            head(dir, block, 4096);
        }
    }
    closedir(entries);
}

int main(int argc, char **argv)
{
    int root;
    if (argc != 2 || (root = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC)) < 0)
        return 2;
    walk(root);
    printf("%lu files, %lu reads\n", files, reads);
    return 0;
}
