#include "harness.h"
#include "under_test.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace
{

// The command that runs the launcher under test, if any: an emulator.
const std::vector<std::string> emulator = {LAUNCHER_EMULATOR_WORDS};

void make_dirs(const std::string &path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
    mkdir(path.c_str(), 0755);
}

void remove_tree(const std::string &path)
{
    chmod(path.c_str(), 0755);
    if (DIR *dir = opendir(path.c_str())) {
        while (dirent *entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            std::string child = path + "/" + name;
            struct stat info;
            if (lstat(child.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
                remove_tree(child);
            else
                unlink(child.c_str());
        }
        closedir(dir);
    }
    rmdir(path.c_str());
}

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
        size_t equals = line.find('=');
        if (equals != std::string::npos)
            record.values[line.substr(0, equals)].push_back(line.substr(equals + 1));
    }
    return record;
}

// Every way of making a process fails with EAGAIN, as when the process table is full.
void forbid_fork()
{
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

void redirect(int fd, const std::string &path, int flags)
{
    int opened = open(path.c_str(), flags, 0644);
    if (opened < 0 || dup2(opened, fd) < 0)
        _exit(121);
    close(opened);
}

} // namespace

std::vector<std::string> Record::all(const std::string &key) const
{
    auto found = values.find(key);
    return found == values.end() ? std::vector<std::string>() : found->second;
}

std::string Record::one(const std::string &key) const
{
    auto found = all(key);
    return found.size() == 1 ? found[0] : "<" + std::to_string(found.size()) + " values>";
}

Sandbox::Sandbox()
{
    const char *tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/launcher-test-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        throw std::runtime_error("mkdtemp failed");
    root = name.data();
    chmod(root.c_str(), 0755);
    game = root + "/game";
    records = root + "/records";
    make_dirs(game);
    make_dirs(records);
    chmod(records.c_str(), 0777);
}

Sandbox::~Sandbox()
{
    remove_tree(root);
}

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
    return access((game + "/" + name).c_str(), F_OK) == 0;
}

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
    static std::vector<std::string> environment;
    environment = {"PATH=/usr/bin:/bin", "LAUNCH_TEST_RECORDS=" + box.records,
                   "GAME_SETTING=caf\xc3\xa9 = \"quoted\" %s", "EMPTY="};
    return environment;
}

Outcome launch(const Sandbox &box, const Options &options)
{
    std::vector<std::string> command = options.wrapper;
    command.insert(command.end(), emulator.begin(), emulator.end());
    command.push_back(options.released ? LAUNCHER_RELEASED : LAUNCHER_STANDIN);
    command.insert(command.end(), options.args.begin(), options.args.end());

    std::vector<char *> argv;
    for (std::string &part : command)
        argv.push_back(&part[0]);
    argv.push_back(nullptr);
    std::vector<std::string> environment = launch_environment(box);
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(&entry[0]);
    envp.push_back(nullptr);

    std::string cwd = options.cwd.empty() ? box.game : box.root + "/" + options.cwd;
    std::string out = box.root + "/launcher.out";
    std::string err = box.root + "/launcher.err";

    pid_t child = fork();
    if (child == 0) {
        // A group of its own, so that a launch that never ends can be ended
        // whole, with every process it started.
        setpgid(0, 0);
        if (chdir(cwd.c_str()) != 0)
            _exit(122);
        if (options.cwd_removed && rmdir(cwd.c_str()) != 0)
            _exit(123);
        redirect(0, "/dev/null", O_RDONLY);
        redirect(1, out, O_WRONLY | O_CREAT | O_TRUNC);
        redirect(2, err, O_WRONLY | O_CREAT | O_TRUNC);
        if (syscall(SYS_close_range, 3, ~0U, 0) != 0)
            for (int fd = 3; fd < 1024; ++fd)
                close(fd);
        sigset_t blocked;
        sigemptyset(&blocked);
        for (int sig : options.blocked)
            sigaddset(&blocked, sig);
        sigprocmask(SIG_SETMASK, &blocked, nullptr);
        for (int sig : options.ignored)
            signal(sig, SIG_IGN);
        if (options.umask >= 0)
            umask(static_cast<mode_t>(options.umask));
        if (options.obey_file_modes && geteuid() == 0)
            drop_file_mode_override();
        if (options.inherited_child != Options::no_child)
            leave_child(options.inherited_child);
        if (options.fork_fails)
            forbid_fork();
        for (int fd : options.closed_fds)
            close(fd);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(125);
    }
    Outcome outcome;
    // A launch that hasn't ended after this long never will (a launcher
    // that starts itself again and again): its whole group is killed.
    time_t deadline = time(nullptr) + 30;
    while (waitpid(child, &outcome.status, WNOHANG) == 0) {
        if (time(nullptr) > deadline) {
            kill(-child, SIGKILL);
            waitpid(child, &outcome.status, 0);
            break;
        }
        usleep(1000);
    }
    outcome.out = slurp(out);
    outcome.err = slurp(err);
    return outcome;
}

std::string banner(const std::string &program_path)
{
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

bool emulated()
{
    return !emulator.empty();
}

bool sanitized()
{
    return LAUNCHER_SANITIZERS[0] != '\0';
}
