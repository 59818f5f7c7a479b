// Side by side: what a whole launch cycle costs with the launcher, with the
// consoles' shell idiom under dash and under bash, and with a bare
// fork/exec/wait (the floor). Prints a Markdown report on stdout.
//
// Usage: launch_bench LAUNCHER FLOOR TARGET MENU_DIR WORK_DIR CYCLES [BINARY...]
//   LAUNCHER  a launcher whose menu is MENU_DIR/gp2xmenu
//   FLOOR     bench/floor.c, TARGET bench/target.c
//   BINARY    stripped launchers whose sizes to report

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// One way of running a launch cycle: main fills in the commands, then the measuring loops fill the
// two results that the report's table prints. The first word of each command is executed as a
// path, with no search of PATH.
struct Contender {
    std::string name;
    std::vector<std::string> cycle;  // run in the folder whose target is "game"
    std::vector<std::string> memory; // run in the folder whose target is "sleeper"
    // One entry per round-robin cycle, in the order run.
    std::vector<double> times_ms;
    // Medians under the keys that measure_waiting returns: "rss", "anon" and "private".
    std::map<std::string, long> waiting_kb;
};

double now_ms()
{
    timespec t;
    // The monotonic clock isn't moved when the system's time is set, so the difference of two
    // readings stays a duration.
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Runs command in folder with its input and output on /dev/null, and returns without waiting; each
// pid goes to finish. Since chdir comes before the exec, a relative program path is looked up from
// folder, not from where the benchmark was started.
pid_t start(const std::vector<std::string> &command, const std::string &folder)
{
    pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        // If descriptors 0 to 2 were closed at the start, open may return one of them, and closing
        // it would undo the redirection just made.
        if (null > 2)
            close(null);
        std::vector<char *> argv;
        for (const std::string &part : command)
            argv.push_back(const_cast<char *>(part.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // _exit rather than exit: the child has a copy of the parent's stdio buffer, and flushing
        // it could print part of the report twice.
        _exit(127);
    }
    return child;
}

// Reaps the process that start made. In a cycle that process becomes the menu by exec, so this
// waits for the whole cycle and the status is the menu's. The number printed is the raw wait
// status: an exit with 127 shows as 32512 (127 * 256).
bool finish(pid_t child, const std::string &name)
{
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s: a cycle ended with status %d\n", name.c_str(), status);
        return false;
    }
    return true;
}

// "Name:   123 kB" lines of a /proc file, summed by name.
std::map<std::string, long> proc_kb(const std::string &path)
{
    std::map<std::string, long> values;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        size_t colon = line.find(':');
        // "VmRSS:   1234 kB" adds 1234 under "VmRSS"; atol skips the blanks. Lines without a kB
        // figure, such as the process's name, are passed over.
        if (colon != std::string::npos && line.find(" kB") != std::string::npos)
            values[line.substr(0, colon)] += std::atol(line.c_str() + colon + 1);
    }
    return values;
}

std::map<std::string, long> measure_waiting(const Contender &c, const std::string &folder)
{
    pid_t waiting = start(c.memory, folder);
    // Reading at 200 ms falls in the middle of the sleep, leaving time on one side for the start
    // and on the other for both /proc reads.
    usleep(200 * 1000); // the sleeper runs for 400 ms
    std::string proc = "/proc/" + std::to_string(waiting);
    std::map<std::string, long> status = proc_kb(proc + "/status");
    std::map<std::string, long> smaps = proc_kb(proc + "/smaps_rollup");
    // Reaped only after both files are read, since its /proc folder goes with it.
    finish(waiting, c.name);
    // A figure that /proc didn't give reads as 0, as operator[] adds the missing key.
    return {{"rss", status["VmRSS"]},
            {"anon", status["RssAnon"]},
            {"private", smaps["Private_Clean"] + smaps["Private_Dirty"]}};
}

// Sorts its own copy, so the caller's order stays. There must be at least one value. An even count
// takes the mean of the middle two: 1, 2, 3, 10 gives 2.5.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The system calls of a run under strace -f: the parent's from the first
// call matching START to its exec of the menu, the child's up to its exec
// of the target.
struct Calls {
    std::vector<std::string> parent, child;
};

Calls traced_calls(const std::vector<std::string> &command, const std::string &folder,
                   const std::string &start_call, const std::string &trace)
{
    // The trace goes to a file because start sends stderr to /dev/null; with -f and -o, each line
    // begins with the pid that made the call.
    std::vector<std::string> traced = {"/usr/bin/strace", "-f", "-qq", "-o", trace};
    traced.insert(traced.end(), command.begin(), command.end());
    finish(start(traced, folder), "strace");
    std::ifstream in(trace);
    std::string line, parent_pid;
    Calls calls;
    bool parent_on = false, parent_done = false, child_done = false;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string pid, rest;
        words >> pid;
        std::getline(words >> std::ws, rest);
        // Not new calls: the rest of a call already counted at its unfinished line, an exit, or a
        // signal.
        if (rest.compare(0, 3, "<..") == 0 || rest.compare(0, 3, "+++") == 0 ||
            rest.compare(0, 3, "---") == 0)
            continue;
        std::string name = rest.substr(0, rest.find('('));
        // The first line is the traced command's own exec, so its pid is the parent's.
        if (parent_pid.empty())
            parent_pid = pid;
        if (pid == parent_pid) {
            // Stays on once START is seen. The calls before it, the command's own exec and the
            // loader's work among them, are left out, so that first execve can't end the list.
            parent_on = parent_on || rest.find(start_call) == 0;
            if (parent_on && !parent_done) {
                calls.parent.push_back(name);
                // The exec itself is counted, then the list closes: the menu runs on under the
                // same pid, and its calls would be added otherwise.
                parent_done = name == "execve";
            }
        } else if (!child_done) {
            calls.child.push_back(name);
            child_done = name == "execve";
        }
    }
    return calls;
}

std::string summary(const std::vector<std::string> &calls)
{
    // A vector searched in turn keeps the calls in order of first appearance, where a map would
    // sort them. dup2, dup2, close becomes "3: dup2 x2 close".
    std::vector<std::pair<std::string, int>> counted;
    for (const std::string &call : calls) {
        auto found = std::find_if(counted.begin(), counted.end(),
                                  [&](const auto &entry) { return entry.first == call; });
        if (found == counted.end())
            counted.push_back({call, 1});
        else
            ++found->second;
    }
    std::string text = std::to_string(calls.size()) + ":";
    for (const auto &[call, count] : counted)
        text += " " + call + (count > 1 ? " x" + std::to_string(count) : "");
    return text;
}

// Makes a folder to launch from. The target is copied under name because it chooses to end at once
// or to sleep by the name it is run as. A folder left by an earlier run is used again, its files
// overwritten.
void lay_out(const std::string &folder, const std::string &name, const std::string &target)
{
    mkdir(folder.c_str(), 0755);
    std::ofstream(folder + "/launcher.conf") << name << "\n";
    std::ifstream from(target, std::ios::binary);
    std::string program = folder + "/" + name;
    // The temporary stream closes at the end of this statement; Linux refuses to execute a file
    // still open for writing.
    std::ofstream(program, std::ios::binary) << from.rdbuf();
    chmod(program.c_str(), 0755);
}

std::string machine()
{
    utsname host;
    uname(&host);
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line, model = "?";
    while (std::getline(cpuinfo, line))
        if (line.compare(0, 10, "model name") == 0) {
            // Skips the colon and the blank after it. Where no line has a model name, the "?"
            // stays.
            model = line.substr(line.find(':') + 2);
            break;
        }
    return std::string(host.sysname) + " " + host.release + " " + host.machine + ", " + model +
           ", " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " CPUs";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 7) {
        std::fprintf(stderr,
                     "usage: %s LAUNCHER FLOOR TARGET MENU_DIR WORK_DIR CYCLES [BINARY...]\n",
                     argv[0]);
        return 2;
    }
    std::string launcher = argv[1], floor = argv[2], target = argv[3], menu_dir = argv[4];
    std::string work = argv[5];
    int cycles = std::atoi(argv[6]);
    std::string cycle_dir = work + "/cycle", memory_dir = work + "/memory";
    // Comes first, as mkdir makes one level only and both folders lie inside.
    mkdir(work.c_str(), 0755);
    lay_out(cycle_dir, "game", target);
    lay_out(memory_dir, "sleeper", target);

    // The log's name is relative, so it lands in the folder start enters. The final exec turns the
    // shell into the menu, which gives finish the menu's status.
    auto idiom = [&](const std::string &name) {
        return "./" + name + " > " + name + "_launcher.log 2>&1; sync; cd " + menu_dir +
               "; exec ./gp2xmenu";
    };
    std::string menu = menu_dir + "/gp2xmenu";
    std::vector<Contender> contenders = {
        {"launcher", {launcher}, {launcher}, {}, {}},
        {"dash idiom",
         {"/bin/dash", "-c", idiom("game")},
         {"/bin/dash", "-c", idiom("sleeper")},
         {},
         {}},
        {"bash idiom",
         {"/bin/bash", "-c", idiom("game")},
         {"/bin/bash", "-c", idiom("sleeper")},
         {},
         {}},
        {"floor", {floor, "./game", menu}, {floor, "./sleeper", menu}, {}, {}},
    };

    // Round robin, so that whatever else the machine does falls on all alike.
    for (int cycle = 0; cycle < cycles; ++cycle)
        for (Contender &c : contenders) {
            // The time covers the fork and the redirections in start too, the same for each
            // contender.
            double began = now_ms();
            if (!finish(start(c.cycle, cycle_dir), c.name))
                return 1;
            c.times_ms.push_back(now_ms() - began);
        }
    // Each figure is the median of a few samples.
    const int samples = 5;
    for (Contender &c : contenders) {
        std::map<std::string, std::vector<double>> sampled;
        for (int sample = 0; sample < samples; ++sample)
            for (const auto &[figure, kb] : measure_waiting(c, memory_dir))
                sampled[figure].push_back(kb);
        // With an odd number of samples the median is one of them, a whole number, so the cast
        // drops nothing. Each figure has its own median, so a row's three may come from different
        // samples.
        for (const auto &[figure, values] : sampled)
            c.waiting_kb[figure] = static_cast<long>(median(values));
    }

    // Taken by position: the dash idiom must stay second in contenders. Its own row then shows
    // 1.00.
    double dash = median(contenders[1].times_ms);
    std::printf("Machine: %s\n\n", machine().c_str());
    std::printf("%d cycles each, round robin. The waiting process is measured while the target "
                "sleeps (median of %d samples).\n\n",
                cycles, samples);
    std::printf("| | median cycle | vs dash idiom | waiting VmRSS | waiting RssAnon | waiting "
                "private |\n|---|---:|---:|---:|---:|---:|\n");
    for (Contender &c : contenders) {
        double cycle = median(c.times_ms);
        std::printf("| %s | %.3f ms | %.2f | %ld kB | %ld kB | %ld kB |\n", c.name.c_str(), cycle,
                    cycle / dash, c.waiting_kb["rss"], c.waiting_kb["anon"],
                    c.waiting_kb["private"]);
    }

    if (access("/usr/bin/strace", X_OK) == 0) {
        // The opening of launcher.conf marks where the launcher's own code begins; the text must
        // match strace's way of printing the call.
        Calls mine = traced_calls({launcher}, cycle_dir, "openat(AT_FDCWD, \"launcher.conf\"",
                                  work + "/launcher.trace");
        // The floor's first own call is its fork, which strace shows as a clone call.
        Calls bare =
            traced_calls({floor, "./game", menu}, cycle_dir, "clone", work + "/floor.trace");
        std::printf("\nSystem calls of the program's own code (strace -f), from main to the "
                    "menu's exec in the parent and to the target's exec in the child:\n\n");
        std::printf("| | parent | child |\n|---|---|---|\n");
        std::printf("| launcher | %s | %s |\n", summary(mine.parent).c_str(),
                    summary(mine.child).c_str());
        std::printf("| floor | %s | %s |\n", summary(bare.parent).c_str(),
                    summary(bare.child).c_str());
    }

    if (argc > 7) {
        std::printf("\n| stripped launcher | bytes |\n|---|---:|\n");
        for (int i = 7; i < argc; ++i) {
            struct stat info;
            // A path that can't be read gets no row, and the others are still listed.
            if (stat(argv[i], &info) == 0)
                std::printf("| %s | %lld |\n", argv[i], static_cast<long long>(info.st_size));
        }
    }
    return 0;
}
