#ifndef LAUNCH_LOG_H
#define LAUNCH_LOG_H

// The launch log keeps what the target program writes to standard output
// and standard error, headed by a start banner: "<target>_launcher.log".
enum { LOG_PATH_SIZE = 512 };

// The log path of a target name of at most 255 bytes. It is always relative
// to the working directory, even for a name that begins with "/".
void derive_log_path(const char *target_name, char log_path[LOG_PATH_SIZE]);

// Opens the log once (created or emptied) and makes it standard error and
// standard output. When it can't be opened, both streams stay as they are.
void connect_output_streams(const char *log_path);

// The start banner's opening, before the program path. No other program
// holds these bytes, which is how a launcher's file is told from a game's.
extern const char START_BANNER_OPENING[];

// The start banner's bytes for program_path: the texts, one after the other.
inline void start_banner_texts(const char *program_path, const char *texts[3])
{
    texts[0] = START_BANNER_OPENING;
    texts[1] = program_path;
    texts[2] = " }-----------------------\n";
}

// Writes the start banner for program_path to standard output: the log.
void write_start_banner(const char *program_path);

// Writes the texts one after the other to standard output, in one write.
// What the file doesn't take (a full card) is lost, as nothing could keep it.
void write_out(const char *first, const char *second = "", const char *third = "");

#endif
