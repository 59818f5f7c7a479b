#ifndef LAUNCHER_TEST_HARNESS_H
#define LAUNCHER_TEST_HARNESS_H

// Runs the real launcher as a process in a fresh folder per case, with the
// fixture programs as its target and its stand-in menu.

#include "program_path.h" // PROGRAM_PATH_SIZE, the launcher's

#include <map>
#include <string>
#include <vector>

// What a fixture wrote down about how it was started ("key=value" lines).
struct Record {
    bool present = false;
    std::map<std::string, std::vector<std::string>> values;

    std::vector<std::string> all(const std::string &key) const;
    std::string one(const std::string &key) const;
};

// A fresh folder for one case, removed afterwards, under $TMPDIR, or under
// /tmp where $TMPDIR's path is too long to leave the program path room for
// the cases' names (game/ of at most MAX_GAME_FOLDER bytes). Its paths are
// real paths, as the launcher's getcwd gives them.
//   game/      the working directory the launcher is started in
//   records/   where the fixtures write target.record and menu.record
//   launcher.out, launcher.err   the launcher's own stdout and stderr
class Sandbox
{
  public:
    enum { MAX_GAME_FOLDER = 64 };

    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox &) = delete;
    Sandbox &operator=(const Sandbox &) = delete;

    std::string root;
    std::string game;
    std::string records;

    // A file under game/, with its folders.
    void write(const std::string &name, const std::string &bytes) const;
    std::string read(const std::string &name) const;
    bool exists(const std::string &name) const;
    // A symbolic link game/NAME to TO, with its folders.
    void link(const std::string &name, const std::string &to) const;
    // The target fixture under game/NAME; its last component picks its behaviour.
    void add_target(const std::string &name) const;
    Record target() const;
    Record menu() const;
};

struct Options {
    std::string program;           // run in place of the launcher, unemulated
    std::vector<std::string> args; // given to the launcher
    std::vector<int> closed_fds;   // of 0, 1, 2: closed when the launcher starts
    std::vector<int> ignored;      // signals ignored when the launcher starts
    std::vector<int> blocked;      // signals blocked when the launcher starts
    bool released = false;         // the released binary, whose menu is the console's
    bool fork_fails = false;       // every fork, vfork and clone fails with EAGAIN
    // A child of its own that the launcher starts with: none, one that has
    // ended and is left to be reaped, or one that runs on for 3 s.
    enum InheritedChild { no_child, ended_child, running_child };
    InheritedChild inherited_child = no_child;
    std::vector<std::string> wrapper; // a command that starts the launcher (strace)
    bool obey_file_modes = false;     // even as root: without CAP_DAC_OVERRIDE
    std::string cwd;                  // relative to the sandbox root; default game/
    bool cwd_removed = false;         // the working directory is removed before the start
    int umask = -1;                   // the file-creation mask it starts with; -1: as it is
    bool terminal_out = false;        // its stdout a terminal (a pty, without output processing)
    std::string launcher_file;        // the launcher's file to start; default: the one under test
    std::string started_as;           // its argv[0], the name it is started by; default: its file
    bool through_loader = false;      // started by its ELF loader, given started_as
    // Run in the launch's own process before the launcher starts, such as
    // mounts in a mount namespace of its own; false makes the launch fail.
    bool (*before_start)(const Sandbox &box) = nullptr;
};

struct Outcome {
    int status = -1; // as waitpid gives it
    std::string out; // what reached its stdout, a file or a terminal
    std::string err;
};

Outcome launch(const Sandbox &box, const Options &options = Options());

// The environment every launch gets, and so every program it starts.
const std::vector<std::string> &launch_environment(const Sandbox &box);

// The start banner line for a program path.
std::string banner(const std::string &program_path);

// The launcher under test whose menu is the stand-in menu.
std::string standin_launcher();

// The target fixture's own file.
std::string target_fixture();

// Copies the file from to the file to, executable.
bool copy_program(const std::string &from, const std::string &to);

// A mount namespace of the calling process's own, where its mounts stay.
bool own_mount_namespace();

// True when a launch's before_start may make a mount namespace of its own
// and mount there (as root, or where user namespaces allow).
bool mount_namespaces_allowed();

// The folder of the stand-in menu that launcher-standin returns to.
std::string standin_menu_dir();
std::string standin_menu();

// The console's menu program, which the released launcher returns to.
std::string console_menu();

// The bare bones of a launch (bench/floor.c), which the soak
// measures the launcher against.
std::string bare_launch();

// True when the launcher under test runs under an emulator.
bool emulated();

// True when the launcher under test is built with sanitizers.
bool sanitized();

#endif
