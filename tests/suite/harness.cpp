/*
 * Runs a launcher in a throwaway folder and gathers what came of it. A Sandbox owns that folder,
 * and the programs started there report through files of key=value lines, which are read back as
 * Records. A launch builds the command, forks, and lets the child set up the asked-for conditions
 * before it execs, while the parent collects output and status under a deadline. A setup step that
 * fails in the child shows as an exit status from 120 to 125.
 */
#include "harness.h"
#include "under_test.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace
{

// The command that runs the launcher under test, if any: an emulator.
const std::vector<std::string> emulator = {LAUNCHER_EMULATOR_WORDS};

// Makes the folders from the top down: for "/a/b/c" the loop makes "/a" and "/a/b", and the last
// call the whole path. The results of mkdir are not looked at, so folders that exist already do no
// harm, and a real failure shows only when the folder is used.
void make_dirs(const std::string &path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
    mkdir(path.c_str(), 0755);
}

void remove_tree(const std::string &path)
{
    // A case may leave a folder without read or write permission, and its entries could then be
    // neither listed nor unlinked.
    chmod(path.c_str(), 0755);
    if (DIR *dir = opendir(path.c_str())) {
        while (dirent *entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            std::string child = path + "/" + name;
            struct stat info;
            // lstat does not follow links, so a link to a folder is unlinked and what it points to
            // stays whole.
            if (lstat(child.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
                remove_tree(child);
            else
                unlink(child.c_str());
        }
        closedir(dir);
    }
    rmdir(path.c_str());
}

// A file that can't be opened gives "", the same as an empty one.
std::string slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

Record read_record(const std::string &path)
{
    Record record;
    std::ifstream in(path);
    record.present = in.good();
    std::string line;
    while (std::getline(in, line)) {
        // Only the first equals sign splits the line: "env=PATH=/usr/bin:/bin" adds
        // "PATH=/usr/bin:/bin" under "env". Repeated keys keep the order of the file.
        size_t equals = line.find('=');
        if (equals != std::string::npos)
            record.values[line.substr(0, equals)].push_back(line.substr(equals + 1));
    }
    return record;
}

// Every way of making a process fails with EAGAIN, as when the process table is full.
void forbid_fork()
{
    // Jump distances count from the following instruction. The SYS_clone test is entry 1, so its 4
    // leads to entry 6, the EAGAIN return; the later tests need 3, 2 and 1 to reach the same
    // place. A test added here changes the distances before it.
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone, 4, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fork, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_vfork, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 435 /* clone3 */, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EAGAIN),
    };
    struct sock_fprog program = {sizeof filter / sizeof filter[0], filter};
    // Without the no-new-privileges flag, the kernel refuses a filter from an unprivileged
    // process. The filter stays in force across exec, so it binds the launcher.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        _exit(120);
}

// Root passes over file modes by its capabilities CAP_DAC_OVERRIDE and
// CAP_DAC_READ_SEARCH. Dropped from the bounding set, they are gone from
// whatever this process execs; where that isn't allowed, become "nobody".
void drop_file_mode_override()
{
    if (prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) == 0 &&
        prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) == 0)
        return;
    // The user goes last, since giving up root also gives up the right to change groups.
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
        _exit(124);
}

// Gives this process, and so whatever it execs, a child of its own.
void leave_child(Options::InheritedChild kind)
{
    pid_t child = fork();
    if (child == 0) {
        if (kind == Options::running_child)
            sleep(3);
        _exit(0);
    }
    // Wait until it has ended, but leave it to be reaped by what this execs.
    siginfo_t info;
    if (kind == Options::ended_child)
        waitid(P_PID, child, &info, WEXITED | WNOWAIT);
}

// A pseudo-terminal: its controlling end and the end a program writes to,
// which passes bytes as they are (no line feed made a carriage return and
// line feed), and is a terminal all the same.
void open_terminal(int &control, int &end)
{
    const std::string none = "no pseudo-terminal, which the cases with a terminal as the "
                             "launcher's stdout need (devpts mounted on /dev/pts, and "
                             "/dev/ptmx); ";
    // O_NOCTTY keeps the terminal from becoming the test process's controlling terminal.
    control = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (control < 0 || grantpt(control) != 0 || unlockpt(control) != 0)
        throw std::runtime_error(none + "/dev/ptmx: " + strerror(errno));
    const char *name = ptsname(control);
    end = name ? open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    struct termios settings;
    if (end < 0 || tcgetattr(end, &settings) != 0)
        throw std::runtime_error(none + (name ? name : "/dev/pts") + ": " + strerror(errno));
    cfmakeraw(&settings);
    tcsetattr(end, TCSANOW, &settings);
}

// Runs in the forked child, where a failure must end the process with a status and not throw into
// a second copy of the test program.
void redirect(int fd, const std::string &path, int flags)
{
    int opened = open(path.c_str(), flags, 0644);
    if (opened < 0 || dup2(opened, fd) < 0)
        _exit(121);
    close(opened);
}

// A fresh folder under parent, open to all for reading, by its real path;
// empty where it can't be made.
std::string make_temporary_folder(const std::string &parent)
{
    std::string pattern = parent + "/launcher-test-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        return "";
    // mkdtemp makes the folder for its owner alone, which would shut out a launcher that runs as
    // "nobody".
    chmod(name.data(), 0755);
    char *real = realpath(name.data(), nullptr);
    if (!real) {
        // rmdir may change errno, which the Sandbox constructor puts in its message.
        int error = errno;
        rmdir(name.data());
        errno = error;
        return "";
    }
    std::string made = real;
    free(real);
    return made;
}

// The file's ELF loader (its PT_INTERP), or "" where it names none.
std::string loader_of(const std::string &path)
{
    std::string elf = slurp(path);
    // Reads a little-endian number, highest byte first: the bytes 34 12 give 0x1234. Bytes past
    // the end count as 0, so a cut-off file causes no read outside the string.
    auto number = [&elf](size_t at, size_t size) {
        unsigned long long value = 0;
        for (size_t i = size; i-- > 0;)
            value = value << 8 | static_cast<unsigned char>(at + i < elf.size() ? elf[at + i] : 0);
        return static_cast<size_t>(value);
    };
    // The literal is in two parts because the E would otherwise be taken as another hex digit of
    // the escape.
    if (elf.compare(0, 4,
                    "\x7f"
                    "ELF") != 0)
        return "";
    // Byte 4 is the ELF class, 2 for 64-bit; it decides the offsets and widths of the fields read
    // below.
    bool wide = elf[4] == 2;
    size_t table = number(wide ? 32 : 28, wide ? 8 : 4);
    size_t entry_size = number(wide ? 54 : 42, 2);
    size_t entries = number(wide ? 56 : 44, 2);
    for (size_t i = 0; i < entries; ++i) {
        size_t entry = table + i * entry_size;
        if (number(entry, 4) != 3) // PT_INTERP
            continue;
        size_t offset = number(entry + (wide ? 8 : 4), wide ? 8 : 4);
        size_t size = number(entry + (wide ? 32 : 16), wide ? 8 : 4);
        // The segment's size counts the closing NUL, and going through c_str() drops it: the 19
        // bytes of "/lib/ld-linux.so.3" become 18 characters.
        return elf.substr(offset, size).c_str();
    }
    return "";
}

// The folder that the emulator finds the launcher's loader and libraries
// under (its -L), or "".
std::string emulated_root()
{
    // Stops one word early, so that a final "-L" with nothing after it reads no word past the end.
    for (size_t i = 0; i + 1 < emulator.size(); ++i)
        if (emulator[i] == "-L")
            return emulator[i + 1];
    return "";
}

} // namespace

std::vector<std::string> Record::all(const std::string &key) const
{
    auto found = values.find(key);
    return found == values.end() ? std::vector<std::string>() : found->second;
}

// Any count but one gives a text such as "<0 values>" or "<2 values>", so a failed comparison
// tells whether the key was missing or repeated.
std::string Record::one(const std::string &key) const
{
    auto found = all(key);
    return found.size() == 1 ? found[0] : "<" + std::to_string(found.size()) + " values>";
}

Sandbox::Sandbox()
{
    // The first of $TMPDIR and /tmp where a fresh folder can be made whose
    // real path leaves the program path room.
    const char *tmp = getenv("TMPDIR");
    std::vector<std::string> parents;
    if (tmp && *tmp)
        parents.push_back(tmp);
    parents.push_back("/tmp");
    std::string tried;
    for (const std::string &parent : parents) {
        std::string made = make_temporary_folder(parent);
        if (made.empty()) {
            tried += "\n  " + parent + ": " + strerror(errno);
            continue;
        }
        // The limit is on the working folder, so the 5 bytes of "/game" count too. root is set
        // only once a folder passes; one that is too long is removed before the next parent is
        // tried.
        if (made.size() + strlen("/game") <= MAX_GAME_FOLDER) {
            root = made;
            break;
        }
        remove_tree(made);
        tried += "\n  " + parent + ": its folder " + made + "/game is " +
                 std::to_string(made.size() + strlen("/game")) + " bytes long";
    }
    if (root.empty())
        throw std::runtime_error(
            "no folder for the sandbox: the launcher's program path holds " +
            std::to_string(PROGRAM_PATH_SIZE - 1) + " bytes, and the cases need a working " +
            "directory of at most " + std::to_string(MAX_GAME_FOLDER) +
            " bytes to fit their names in it; set TMPDIR to a shorter folder. Tried:" + tried);
    game = root + "/game";
    records = root + "/records";
    make_dirs(game);
    make_dirs(records);
    // The umask can narrow the mode given to mkdir, so it is set here outright. Programs running
    // as "nobody" must be able to create their records.
    chmod(records.c_str(), 0777);
}

Sandbox::~Sandbox()
{
    remove_tree(root);
}

// Makes the folders that name passes through and replaces an existing file. A link is followed, so
// don't write to the name of an added target: the bytes would go to the fixture that the link
// points to.
void Sandbox::write(const std::string &name, const std::string &bytes) const
{
    std::string path = game + "/" + name;
    make_dirs(path.substr(0, path.rfind('/')));
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Sandbox::read(const std::string &name) const
{
    return slurp(game + "/" + name);
}

bool Sandbox::exists(const std::string &name) const
{
    // access follows links, so a link that leads nowhere counts as absent.
    return access((game + "/" + name).c_str(), F_OK) == 0;
}

// Throws if name exists already, unlike write. The end of the link is not checked, so a dangling
// link can be made on purpose.
void Sandbox::link(const std::string &name, const std::string &to) const
{
    std::string path = game + "/" + name;
    make_dirs(path.substr(0, path.rfind('/')));
    if (symlink(to.c_str(), path.c_str()) != 0)
        throw std::runtime_error("symlink failed: " + path);
}

void Sandbox::add_target(const std::string &name) const
{
    link(name, FIXTURE_TARGET);
}

Record Sandbox::target() const
{
    return read_record(records + "/target.record");
}

Record Sandbox::menu() const
{
    return read_record(records + "/menu.record");
}

const std::vector<std::string> &launch_environment(const Sandbox &box)
{
    // One list serves all callers and is refilled on each call, so a reference kept from an
    // earlier call shows the latest box's entries. Copy the list to keep it.
    static std::vector<std::string> environment;
    environment = {"PATH=/usr/bin:/bin", "LAUNCH_TEST_RECORDS=" + box.records,
                   "GAME_SETTING=caf\xc3\xa9 = \"quoted\" %s", "EMPTY="};
    return environment;
}

Outcome launch(const Sandbox &box, const Options &options)
{
    std::vector<std::string> command = options.wrapper;
    std::string file;
    if (options.program.empty()) {
        std::string launcher = !options.launcher_file.empty() ? options.launcher_file
                               : options.released             ? LAUNCHER_RELEASED
                                                              : LAUNCHER_STANDIN;
        std::string name = options.started_as.empty() ? launcher : options.started_as;
        command.insert(command.end(), emulator.begin(), emulator.end());
        if (options.through_loader) {
            // The loader is the program that is run, and it gets the launcher's name as its first
            // argument.
            command.push_back(emulated_root() + loader_of(launcher));
            command.push_back(name);
        } else if (emulated()) {
            command.insert(command.end(), {"-0", name, launcher});
        } else if (command.empty()) {
            // Run directly, the file to load and argv[0] can differ, so started_as needs no help
            // from another program. Behind a wrapper, the branch below passes the launcher's own
            // path and started_as has no effect.
            file = launcher;
            command.push_back(name);
        } else {
            command.push_back(launcher);
        }
    } else {
        command.push_back(options.program);
    }
    if (file.empty())
        file = command[0];
    command.insert(command.end(), options.args.begin(), options.args.end());

    // The pointers lead into the strings of command and environment, which must not change from
    // here until the exec.
    std::vector<char *> argv;
    for (std::string &part : command)
        argv.push_back(&part[0]);
    argv.push_back(nullptr);
    std::vector<std::string> environment = launch_environment(box);
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(&entry[0]);
    envp.push_back(nullptr);

    // options.cwd is relative to the sandbox's root, not to the game folder.
    std::string cwd = options.cwd.empty() ? box.game : box.root + "/" + options.cwd;
    std::string out = box.root + "/launcher.out";
    std::string err = box.root + "/launcher.err";
    int terminal = -1, terminal_end = -1;
    if (options.terminal_out)
        open_terminal(terminal, terminal_end);

    pid_t child = fork();
    if (child == 0) {
        // A group of its own, so that a launch that never ends can be ended
        // whole, with every process it started.
        setpgid(0, 0);
        if (chdir(cwd.c_str()) != 0)
            _exit(122);
        // The child already stands in the folder, so the launcher starts in a working directory
        // that no longer has a path. rmdir demands that it be empty.
        if (options.cwd_removed && rmdir(cwd.c_str()) != 0)
            _exit(123);
        redirect(0, "/dev/null", O_RDONLY);
        if (options.terminal_out) {
            if (dup2(terminal_end, 1) < 0)
                _exit(121);
        } else {
            redirect(1, out, O_WRONLY | O_CREAT | O_TRUNC);
        }
        redirect(2, err, O_WRONLY | O_CREAT | O_TRUNC);
        // Keeps the test program's own descriptors from the launcher. Where the kernel lacks
        // close_range, the loop closes 3 to 1023 one by one.
        if (syscall(SYS_close_range, 3, ~0U, 0) != 0)
            for (int fd = 3; fd < 1024; ++fd)
                close(fd);
        sigset_t blocked;
        sigemptyset(&blocked);
        for (int sig : options.blocked)
            sigaddset(&blocked, sig);
        // SIG_SETMASK replaces the mask inherited from the test program, so exactly the signals
        // listed are blocked. Both the mask and ignored signals outlast the exec.
        sigprocmask(SIG_SETMASK, &blocked, nullptr);
        for (int sig : options.ignored)
            signal(sig, SIG_IGN);
        if (options.umask >= 0)
            umask(static_cast<mode_t>(options.umask));
        // Comes after the output files are opened, since "nobody" could not create them in the
        // sandbox's root.
        if (options.obey_file_modes && geteuid() == 0)
            drop_file_mode_override();
        // Must come before forbid_fork, whose filter would refuse this fork as well.
        if (options.inherited_child != Options::no_child)
            leave_child(options.inherited_child);
        if (options.before_start && !options.before_start(box))
            _exit(120);
        if (options.fork_fails)
            forbid_fork();
        // Done last, because a descriptor opened by an earlier step would take the lowest free
        // number and fill the gap again.
        for (int fd : options.closed_fds)
            close(fd);
        execvpe(file.c_str(), argv.data(), envp.data());
        _exit(125);
    }
    Outcome outcome;
    // A launch that hasn't ended after this long never will (a launcher
    // that starts itself again and again): its whole group is killed.
    const time_t deadline = time(nullptr) + 30;
    bool killed = false;
    // A terminal holds only a limited amount of unread output, so it is drained while the launcher
    // runs. The parent gives up its copy of the program's end first; otherwise the reads would
    // never learn that the others had closed theirs.
    if (options.terminal_out) {
        // Read until every process that had the terminal has let it go, or
        // until the deadline; then, once the group is killed, what is left.
        close(terminal_end);
        char bytes[4096];
        for (;;) {
            time_t left = deadline - time(nullptr);
            if (left < 0 && !killed) {
                kill(-child, SIGKILL);
                killed = true;
            }
            struct pollfd ready = {terminal, POLLIN, 0};
            // With 30 seconds left the wait is 31000 ms, and with 0 left still 1000, so a wait
            // that times out finds the deadline passed on the next round. After the kill, one
            // quiet second ends the loop.
            int polled = poll(&ready, 1, killed ? 1000 : static_cast<int>(left + 1) * 1000);
            if (polled < 0 && errno == EINTR)
                continue;
            if (polled == 0 && !killed)
                continue;
            if (polled <= 0)
                break; // killed, and a process outside the group keeps it
            // Linux reports EIO, not end of file, once the last program has let go of the
            // terminal, so an error other than EINTR is a normal end here.
            ssize_t got = read(terminal, bytes, sizeof bytes);
            if (got > 0)
                outcome.out.append(bytes, static_cast<size_t>(got));
            else if (got == 0 || errno != EINTR)
                break;
        }
        close(terminal);
    }
    // Polls every millisecond so that the deadline can be checked. After SIGKILL a blocking wait
    // is enough, and it also reaps the child.
    while (waitpid(child, &outcome.status, WNOHANG) == 0) {
        if (killed || time(nullptr) > deadline) {
            kill(-child, SIGKILL);
            waitpid(child, &outcome.status, 0);
            break;
        }
        usleep(1000);
    }
    if (!options.terminal_out)
        outcome.out = slurp(out);
    // The files are read once the launcher has ended; what a process left behind writes later is
    // not in the Outcome.
    outcome.err = slurp(err);
    return outcome;
}

std::string banner(const std::string &program_path)
{
    // The bytes c2 a0 are a no-break space in UTF-8; an ordinary space would not match the log.
    return "[ Starting\xc2\xa0]---{ " + program_path + " }-----------------------\n";
}

std::string standin_launcher()
{
    return LAUNCHER_STANDIN;
}

std::string standin_menu_dir()
{
    return STANDIN_MENU_DIR;
}

std::string standin_menu()
{
    return standin_menu_dir() + "/gp2xmenu";
}

std::string target_fixture()
{
    return FIXTURE_TARGET;
}

bool copy_program(const std::string &from, const std::string &to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    // Closing first flushes the last bytes, so a failed write is seen in the check below. It also
    // matters for running the copy, as Linux refuses to exec a file that is open for writing.
    out.close();
    return in && out && chmod(to.c_str(), 0755) == 0;
}

bool own_mount_namespace()
{
    // A new namespace can still share mount events with the old one, so every mount is made
    // private; otherwise a case's mounts could appear outside it.
    return unshare(CLONE_NEWNS) == 0 &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool mount_namespaces_allowed()
{
    // The attempt is made in a child, so the test process keeps its own namespace and the trial
    // mount vanishes when the child ends.
    pid_t child = fork();
    if (child == 0)
        _exit(own_mount_namespace() && mount("none", "/mnt", "tmpfs", 0, nullptr) == 0 ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

std::string console_menu()
{
    return LAUNCHER_CONSOLE_MENU;
}

std::string bare_launch()
{
    return FIXTURE_BARE_LAUNCH;
}

bool emulated()
{
    // No emulator words in the build means that the launcher runs directly on this machine.
    return !emulator.empty();
}

bool sanitized()
{
    return LAUNCHER_SANITIZERS[0] != '\0';
}
