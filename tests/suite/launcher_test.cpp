// The launcher, run as a process: which program it starts, what the launch
// log holds, and that the console always comes back to its menu.

#include "case_table.h"
#include "expectations.h"
#include "fixtures/texts.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iostream>

namespace
{

// ---------------------------------------------------------------------------
// Which program "launcher.conf" names, and where its log goes.

// What stands at "launcher.conf".
enum ConfSource {
    no_file,
    file,           // a file holding conf's bytes
    read_only_file, // the same, of mode 0444, which the launcher obeys even as root
    link,           // a symbolic link to the file named by conf
    folder,         // a folder
};

struct ConfCase {
    const char *label;
    ConfSource source;
    std::string conf;
    // The target name the launcher should take; its program is there, at the
    // working directory's path, "/" and the name, and its log is the name
    // and "_launcher.log" under the working directory.
    std::string name;
};

CASE_TABLE(ConfTest, ConfCase);

// Whether the last component of path is short enough for a file's name.
bool fits_a_file_name(const std::string &path)
{
    return path.size() - path.rfind('/') - 1 <= 255;
}

TEST_P(ConfTest, StartsTheNamedTargetAndLogsBesideIt)
{
    const ConfCase &c = GetParam();
    Sandbox box;
    Options options;
    if (c.source == file || c.source == read_only_file)
        box.write("launcher.conf", c.conf);
    if (c.source == read_only_file) {
        ASSERT_EQ(chmod((box.game + "/launcher.conf").c_str(), 0444), 0);
        options.obey_file_modes = true;
    }
    if (c.source == link)
        box.link("launcher.conf", c.conf);
    if (c.source == folder) {
        ASSERT_EQ(mkdir((box.game + "/launcher.conf").c_str(), 0755), 0);
    }
    box.add_target(c.name);

    Outcome outcome = launch(box, options);

    // A path of more than 99 bytes is never started, even cut short; the
    // banner has it as far as it fits.
    std::string path = box.game + "/" + c.name;
    std::string log = banner(path.substr(0, PROGRAM_PATH_SIZE - 1));
    if (path.size() < PROGRAM_PATH_SIZE) {
        expect_target_started(box, path);
    } else {
        EXPECT_FALSE(box.target().present);
        log += "FAILED !\n";
    }
    // A log whose file name is too long can't be had: the banner and
    // "FAILED !" go where the launcher's own output goes.
    std::string log_name = c.name + "_launcher.log";
    if (fits_a_file_name(log_name)) {
        EXPECT_EQ(box.read(log_name), log);
        expect_menu_started(box, outcome);
    } else {
        expect_menu_started(box, outcome, log + menu_line());
    }
    // The launcher only reads it: it makes none and changes none.
    if (c.source == no_file) {
        EXPECT_FALSE(box.exists("launcher.conf"));
    }
    if (c.source == file || c.source == read_only_file) {
        EXPECT_EQ(box.read("launcher.conf"), c.conf);
    }
}

const std::string word_255(255, 'w');
const std::string word_256(256, 'w');
const std::string megabyte(1 << 20, 'm');
const std::string mark = "\xef\xbb\xbf"; // UTF-8's byte-order mark
// The bytes of launcher.conf that are read: the README's "64 KiB", written
// out here, so that the launcher's own limit is held to that figure.
const size_t conf_read = 65536;
// Blanks up to where a four-byte word would end with the bytes that are read.
const std::string blanks_to_the_limit(conf_read - 4, ' ');
// 255 bytes from the root, in a folder: its log's name is 269 bytes long.
const std::string rooted_255 = "/" + std::string(127, 'f') + "/" + std::string(126, 'g');

INSTANTIATE_TEST_SUITE_P(
    Conf, ConfTest,
    testing::Values(
        ConfCase{"no_file", no_file, "", "brambleshuttle"},
        ConfCase{"empty", file, "", "brambleshuttle"},
        ConfCase{"whitespace_only", file, " \t\r\n\v\f\n", "brambleshuttle"},
        ConfCase{"leading_blank_lines", file, "\n\n   \t game\n", "game"},
        ConfCase{"several_words_on_several_lines", file, "game other\nthird fourth\n", "game"},
        ConfCase{"crlf_line_ends", file, "game\r\nother\r\n", "game"},
        ConfCase{"no_line_end", file, "game", "game"},
        ConfCase{"read_only", read_only_file, "game\n", "game"},
        ConfCase{"folder_in_place_of_the_file", folder, "", "brambleshuttle"},
        ConfCase{"hash_sign_is_a_name", file, "#game\n", "#game"},
        ConfCase{"slash_names_a_subfolder", file, "bin/game\n", "bin/game"},
        // "/game" is "game" under the working directory, and so is its log.
        ConfCase{"leading_slash_stays_under_the_folder", file, "/game\n", "/game"},
        ConfCase{"format_directives_are_data", file, "%s%n%x%%\n", "%s%n%x%%"},
        ConfCase{"not_utf8", file, "\xff\xfe\xc3(game\x80 more\n", "\xff\xfe\xc3(game\x80"},
        ConfCase{"control_bytes", file, std::string("\x01\x02\x1b[0m\x7f\n", 8),
                 "\x01\x02\x1b[0m\x7f"},
        ConfCase{"nul_byte_ends_the_word", file, std::string("game\0junk\n", 10), "game"},
        ConfCase{"nul_byte_before_the_word_is_skipped", file, std::string("\0game\n", 6), "game"},
        ConfCase{"word_of_255_bytes", file, word_255 + "\n", word_255},
        ConfCase{"name_of_255_bytes_from_the_root_in_a_folder", file, rooted_255 + "\n",
                 rooted_255},
        ConfCase{"word_longer_than_255_bytes", file, word_256 + "\n", "brambleshuttle"},
        ConfCase{"megabyte_without_whitespace", file, megabyte, "brambleshuttle"},
        // As Windows editors write it.
        ConfCase{"byte_order_mark_first", file, mark + "game\r\n", "game"},
        ConfCase{"byte_order_mark_then_blank_lines", file, mark + "\r\n\r\n  game\r\n", "game"},
        ConfCase{"byte_order_mark_alone", file, mark + "\r\n", "brambleshuttle"},
        ConfCase{"byte_order_mark_not_first_is_part_of_the_word", file, " " + mark + "game\n",
                 mark + "game"},
        ConfCase{"part_of_a_mark_is_part_of_the_word", file, "\xef\xbbgame\n", "\xef\xbbgame"},
        ConfCase{"part_of_a_mark_then_a_blank_is_the_word", file, "\xef\xbb game\n", "\xef\xbb"},
        // Only the first 64 KiB may hold the name.
        ConfCase{"word_ending_with_the_first_64_KiB", file, blanks_to_the_limit + "game\n", "game"},
        ConfCase{"word_ending_past_the_first_64_KiB", file, blanks_to_the_limit + " game\n",
                 "brambleshuttle"},
        ConfCase{"file_that_never_ends", link, "/dev/zero", "brambleshuttle"}),
    case_label<ConfCase>);

// ---------------------------------------------------------------------------
// What the log holds.

TEST(Log, BannerThenBothStreamsInTheOrderWritten)
{
    Sandbox box;
    box.write("launcher.conf", "chatty\n");
    box.add_target("chatty");

    Outcome outcome = launch(box);

    std::string log = box.read("chatty_launcher.log");
    EXPECT_EQ(log, banner(box.game + "/chatty") + chatty_output);
    // The banner's bytes spelled out: a no-break space, and 23 hyphens.
    std::string first_line = log.substr(0, log.find('\n') + 1);
    EXPECT_EQ(first_line.substr(0, 13), "[ Starting\xc2\xa0]");
    EXPECT_EQ(first_line.substr(first_line.size() - 26), " }" + std::string(23, '-') + "\n");
    // Both streams are the log opened for writing alone, each write of the
    // game going out as it comes, without waiting for the card.
    EXPECT_EQ(box.target().one("flags1"), "O_WRONLY");
    EXPECT_EQ(box.target().one("flags2"), "O_WRONLY");
    expect_menu_started(box, outcome);
}

// The last launch's log, longer than this one's: nothing of it may be left.
TEST(Log, EmptiedBeforeTheBanner)
{
    Sandbox box;
    box.write("brambleshuttle_launcher.log", std::string(10000, 'x'));
    box.add_target("brambleshuttle");

    Outcome outcome = launch(box);

    expect_target_started(box, box.game + "/brambleshuttle");
    EXPECT_EQ(box.read("brambleshuttle_launcher.log"), banner(box.game + "/brambleshuttle"));
    expect_menu_started(box, outcome);
}

TEST(Log, CreatedReadableAndWritableByAllLessTheUmask)
{
    for (int mask : {022, 0}) {
        SCOPED_TRACE(mask);
        Sandbox box;
        box.add_target("brambleshuttle");
        Options options;
        options.umask = mask;

        Outcome outcome = launch(box, options);

        struct stat info;
        ASSERT_EQ(stat((box.game + "/brambleshuttle_launcher.log").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, static_cast<mode_t>(0666 & ~mask));
        expect_menu_started(box, outcome);
    }
}

TEST(Log, OtherTargetsLogsAreLeftAlone)
{
    Sandbox box;
    box.write("other_launcher.log", "other game's output\n");
    box.add_target("brambleshuttle");

    Outcome outcome = launch(box);

    expect_target_started(box, box.game + "/brambleshuttle");
    EXPECT_EQ(box.read("other_launcher.log"), "other game's output\n");
    expect_menu_started(box, outcome);
}

// ---------------------------------------------------------------------------
// A target that can't be started.

struct FailedStartCase {
    const char *label;
    void (*prepare)(const Sandbox &box);
};

CASE_TABLE(FailedStartTest, FailedStartCase);

TEST_P(FailedStartTest, LogsFailedAndReturnsToTheMenu)
{
    Sandbox box;
    GetParam().prepare(box);

    Outcome outcome = launch(box);

    EXPECT_EQ(box.read("brambleshuttle_launcher.log"),
              banner(box.game + "/brambleshuttle") + "FAILED !\n");
    expect_menu_started(box, outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Target, FailedStartTest,
    testing::Values(FailedStartCase{"missing", [](const Sandbox &) {}},
                    FailedStartCase{"not_executable",
                                    [](const Sandbox &box) {
                                        box.write("brambleshuttle", "\x7f"
                                                                    "ELF");
                                    }},
                    FailedStartCase{"not_a_program",
                                    [](const Sandbox &box) {
                                        box.write("brambleshuttle", "echo not a program\n");
                                        chmod((box.game + "/brambleshuttle").c_str(), 0755);
                                    }},
                    FailedStartCase{"a_folder",
                                    [](const Sandbox &box) {
                                        mkdir((box.game + "/brambleshuttle").c_str(), 0755);
                                    }}),
    case_label<FailedStartCase>);

// The program path holds at most 99 characters; a longer one is never cut
// short and started, even where a program lies at the cut path.
TEST(ProgramPath, NinetyNineCharactersStartLongerFail)
{
    for (size_t length : {99, 100, 101}) {
        SCOPED_TRACE(length);
        Sandbox box;
        std::string path_to = box.game + "/";
        ASSERT_LT(path_to.size() + 1, PROGRAM_PATH_SIZE - 1) << "no room for a name";
        std::string name(length - path_to.size(), 'n');
        box.write("launcher.conf", name + "\n");
        box.add_target(name);
        std::string path = path_to + name;
        std::string cut = path.substr(0, PROGRAM_PATH_SIZE - 1);
        if (path != cut)
            box.add_target(cut.substr(path_to.size()));

        Outcome outcome = launch(box);

        if (path == cut) {
            expect_target_started(box, path);
            EXPECT_EQ(box.read(name + "_launcher.log"), banner(path));
        } else {
            EXPECT_FALSE(box.target().present);
            EXPECT_EQ(box.read(name + "_launcher.log"), banner(cut) + "FAILED !\n");
        }
        expect_menu_started(box, outcome);
    }
}

// A working directory near the program path's 99 characters: the banner has
// the path as far as it fits, and nothing is started. One of 100 characters
// or more can't be had, and "." stands for it.
TEST(ProgramPath, WorkingDirectoryAtTheEdgeOfThePath)
{
    for (size_t length : {97, 98, 99, 100}) {
        SCOPED_TRACE(length);
        Sandbox box;
        ASSERT_LT(box.game.size() + 1, 97u) << "no room for a folder";
        std::string folder(length - box.game.size() - 1, 'd');
        std::string cwd = box.game + "/" + folder;
        box.write(folder + "/launcher.conf", "game\n");
        box.add_target(folder + "/game");
        Options options;
        options.cwd = "game/" + folder;

        Outcome outcome = launch(box, options);

        std::string path = length < PROGRAM_PATH_SIZE
                               ? (cwd + "/game").substr(0, PROGRAM_PATH_SIZE - 1)
                               : "./game";
        EXPECT_FALSE(box.target().present);
        EXPECT_EQ(box.read(folder + "/game_launcher.log"), banner(path) + "FAILED !\n");
        expect_menu_started(box, outcome);
    }
}

TEST(ProgramPath, RemovedWorkingDirectory)
{
    // Neither the path nor the log can be had: the banner and "FAILED !" go
    // where the launcher's own output goes.
    Sandbox box;
    mkdir((box.root + "/gone").c_str(), 0755);
    Options options;
    options.cwd = "gone";
    options.cwd_removed = true;

    Outcome outcome = launch(box, options);

    expect_menu_started(box, outcome, banner("./brambleshuttle") + "FAILED !\n" + menu_line());
}

// ---------------------------------------------------------------------------
// However the target ends, the menu follows.

using TargetEndTest = testing::TestWithParam<const char *>;

TEST_P(TargetEndTest, IsFollowedByTheMenu)
{
    Sandbox box;
    box.write("launcher.conf", GetParam());
    box.add_target(GetParam());

    Outcome outcome = launch(box);

    std::string name = GetParam();
    expect_target_started(box, box.game + "/" + name);
    std::string said =
        name.compare(0, 7, "signal-") == 0 ? SIGNAL_SAYS + name.substr(7) + "\n" : "";
    EXPECT_EQ(box.read(name + "_launcher.log"), banner(box.game + "/" + name) + said);
    EXPECT_EQ(box.menu().one("target_record"), "present");
    expect_menu_started(box, outcome);
}

INSTANTIATE_TEST_SUITE_P(Target, TargetEndTest,
                         testing::Values("exit-0", "exit-1", "exit-3", "exit-255", "signal-9",
                                         "signal-15", "signal-11", "signal-6", "signal-7"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             std::string name = info.param;
                             name[name.find('-')] = '_';
                             return name;
                         });

TEST(Launch, ArgumentsReachNobody)
{
    Sandbox box;
    box.add_target("brambleshuttle");
    Options options;
    options.args = {"--help", "game", "-v"};

    Outcome outcome = launch(box, options);

    expect_target_started(box, box.game + "/brambleshuttle");
    expect_menu_started(box, outcome);
}

// Where the launcher's stdout is a terminal, the C library writes each line
// out as it ends: only a menu that can't be started may be told of there.
TEST(Launch, MenuStartsWithoutAWordOnATerminal)
{
    Sandbox box;
    box.add_target("brambleshuttle");
    Options options;
    options.terminal_out = true;

    Outcome outcome = launch(box, options);

    expect_target_started(box, box.game + "/brambleshuttle");
    expect_menu_started(box, outcome);
}

TEST(Launch, ReleasedBinaryWithoutTheConsoleMenu)
{
    if (access(console_menu().c_str(), F_OK) == 0)
        GTEST_SKIP() << "this machine has the console's menu program " << console_menu();
    for (bool terminal : {false, true}) {
        SCOPED_TRACE(terminal ? "stdout a terminal" : "stdout a file");
        Sandbox box;
        box.add_target("brambleshuttle");
        Options options;
        options.released = true;
        options.terminal_out = terminal;

        Outcome outcome = launch(box, options);

        expect_target_started(box, box.game + "/brambleshuttle");
        EXPECT_EQ(outcome.out, "Could not execute " + console_menu() + "\n");
        EXPECT_EQ(outcome.err, "");
        EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 1)
            << "status " << outcome.status;
    }
}

TEST(Launch, WaitsForItsOwnChildNotAnInheritedOne)
{
    Sandbox box;
    box.write("launcher.conf", "slow\n");
    box.add_target("slow");
    Options options;
    options.inherited_child = Options::ended_child;

    Outcome outcome = launch(box, options);

    EXPECT_EQ(box.menu().one("target_record"), "present")
        << "the menu started while the target still ran";
    expect_menu_started(box, outcome);
}

TEST(Launch, ForkFailsStraightToTheMenuAndLeavesTheLogAsItWas)
{
    if (emulated())
        GTEST_SKIP() << "the emulator itself needs to make a thread, which the filter forbids";
    for (bool had_log : {true, false}) {
        SCOPED_TRACE(had_log ? "with the last launch's log" : "without a log");
        Sandbox box;
        if (had_log)
            box.write("brambleshuttle_launcher.log", "the last launch's log\n");
        box.add_target("brambleshuttle");
        Options options;
        options.fork_fails = true;
        // A child of the launcher's own, from before: not one to wait for.
        options.inherited_child = Options::running_child;

        Outcome outcome = launch(box, options);

        EXPECT_FALSE(box.target().present);
        EXPECT_EQ(box.menu().all("child").size(), 1u)
            << "the inherited child had ended before the menu started";
        if (had_log) {
            EXPECT_EQ(box.read("brambleshuttle_launcher.log"), "the last launch's log\n");
        } else {
            EXPECT_FALSE(box.exists("brambleshuttle_launcher.log"));
        }
        expect_menu_started(box, outcome);
    }
}

// ---------------------------------------------------------------------------
// Standard descriptors closed when the launcher starts.

using ClosedFdsTest = testing::TestWithParam<std::vector<int>>;

TEST_P(ClosedFdsTest, LogKeepsBothStreamsAndTargetGetsNoExtraDescriptor)
{
    const std::vector<int> &closed = GetParam();
    auto is_closed = [&closed](int fd) {
        return std::find(closed.begin(), closed.end(), fd) != closed.end();
    };
    Sandbox box;
    box.write("launcher.conf", "chatty\n");
    box.add_target("chatty");
    Options options;
    options.closed_fds = closed;

    Outcome outcome = launch(box, options);

    expect_target_started(box, box.game + "/chatty");
    EXPECT_EQ(box.read("chatty_launcher.log"), banner(box.game + "/chatty") + chatty_output);
    std::vector<std::string> expected_fds;
    if (!is_closed(0))
        expected_fds.push_back("0");
    expected_fds.push_back("1");
    expected_fds.push_back("2");
    EXPECT_EQ(box.target().all("fd"), expected_fds);
    // The menu gets the launcher's own descriptors: with stdout closed, its
    // line goes nowhere.
    expect_menu_started(box, outcome, is_closed(1) ? "" : menu_line());
}

INSTANTIATE_TEST_SUITE_P(Launch, ClosedFdsTest,
                         testing::Values(std::vector<int>{}, std::vector<int>{0},
                                         std::vector<int>{1}, std::vector<int>{2},
                                         std::vector<int>{1, 2}, std::vector<int>{0, 1, 2}),
                         [](const testing::TestParamInfo<std::vector<int>> &info) {
                             std::string name = "closed";
                             for (int fd : info.param)
                                 name += "_" + std::to_string(fd);
                             return info.param.empty() ? std::string("none_closed") : name;
                         });

// ---------------------------------------------------------------------------
// A log that can't be opened: the output goes where the launcher's own goes.

void expect_output_where_the_launchers_goes(const Sandbox &box, const Outcome &outcome)
{
    expect_target_started(box, box.game + "/chatty");
    EXPECT_EQ(outcome.out, banner(box.game + "/chatty") + chatty_stdout + menu_line());
    EXPECT_EQ(outcome.err, chatty_stderr);
    EXPECT_TRUE(box.menu().present);
}

TEST(UnopenableLog, FolderInTheWay)
{
    Sandbox box;
    box.write("launcher.conf", "chatty\n");
    box.add_target("chatty");
    mkdir((box.game + "/chatty_launcher.log").c_str(), 0755);

    Outcome outcome = launch(box);

    expect_output_where_the_launchers_goes(box, outcome);
}

TEST(UnopenableLog, ReadOnlyFolder)
{
    Sandbox box;
    box.write("launcher.conf", "chatty\n");
    box.add_target("chatty");
    chmod(box.game.c_str(), 0555);
    Options options;
    options.obey_file_modes = true;

    Outcome outcome = launch(box, options);

    EXPECT_FALSE(box.exists("chatty_launcher.log"));
    expect_output_where_the_launchers_goes(box, outcome);
}

// ---------------------------------------------------------------------------
// Signals pass to both programs as the launcher got them.

TEST(Signals, DispositionsAndMaskPassToTargetAndMenu)
{
    Sandbox box;
    box.add_target("brambleshuttle");
    Options options;
    options.ignored = {SIGCHLD, SIGUSR1, SIGHUP};
    options.blocked = {SIGUSR2, SIGTERM, SIGCHLD};

    Outcome outcome = launch(box, options);

    // Bit N-1 stands for signal N.
    const std::string ignored = "0000000000010201"; // SIGHUP, SIGUSR1, SIGCHLD
    const std::string blocked = "0000000000014800"; // SIGUSR2, SIGTERM, SIGCHLD
    for (const Record &started : {box.target(), box.menu()}) {
        EXPECT_EQ(started.one("SigBlk"), blocked);
        if (!emulated()) {
            EXPECT_EQ(started.one("SigIgn"), ignored);
        }
    }
    if (emulated())
        std::cout << "ignored signals not checked: qemu-user handles every signal itself, "
                     "so the programs it starts find them at their defaults\n";
    EXPECT_EQ(box.menu().one("target_record"), "present");
    expect_menu_started(box, outcome);
}

} // namespace

// ---------------------------------------------------------------------------
// What each process does, and in which order, as strace sees it.

namespace
{

struct Traced {
    std::vector<std::string> parent;
    std::vector<std::string> child;
};

// Splits strace -f output by process: the first one is the launcher, the
// only other one its child.
Traced read_trace(const std::string &path)
{
    std::ifstream in(path);
    std::string line;
    std::string parent_pid;
    Traced traced;
    while (std::getline(in, line)) {
        std::string pid = line.substr(0, line.find(' '));
        std::string call = line.substr(line.find_first_not_of(' ', pid.size()));
        if (parent_pid.empty())
            parent_pid = pid;
        (pid == parent_pid ? traced.parent : traced.child).push_back(call);
    }
    return traced;
}

// The index of the first call that begins with start, or calls.size().
size_t find_call(const std::vector<std::string> &calls, const std::string &start)
{
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].compare(0, start.size(), start) == 0)
            return i;
    return calls.size();
}

} // namespace

TEST(Trace, ParentWaitsSyncsAndStartsTheMenuAndNeverTouchesTheLog)
{
    if (emulated())
        GTEST_SKIP() << "strace would see the emulator's own calls";
    if (system("strace -V >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is not installed";
    Sandbox box;
    std::string trace = box.root + "/trace";
    Options options;
    // LeakSanitizer, in a sanitized build, does not work under ptrace.
    options.wrapper = {
        "/usr/bin/env", "ASAN_OPTIONS=detect_leaks=0",
        "strace",       "-f",
        "-o" + trace,   "-etrace=%process,%file,sync,wait4,dup2",
    };

    Outcome outcome = launch(box, options);

    Traced traced = read_trace(trace);
    ASSERT_FALSE(traced.child.empty()) << "no child in the trace";
    // The child: one open of the log, the failed start, and status 1.
    size_t opens = 0;
    for (const std::string &call : traced.child)
        opens += call.find("brambleshuttle_launcher.log") != std::string::npos;
    EXPECT_EQ(opens, 1u);
    EXPECT_EQ(traced.child.back(), "+++ exited with 1 +++");
    EXPECT_EQ(box.read("brambleshuttle_launcher.log"),
              banner(box.game + "/brambleshuttle") + "FAILED !\n");
    // The parent: never the log; sync after the wait, then the menu.
    for (const std::string &call : traced.parent)
        EXPECT_EQ(call.find("_launcher.log"), std::string::npos) << call;
    size_t waited = find_call(traced.parent, "wait4(");
    if (waited < traced.parent.size() &&
        traced.parent[waited].find("unfinished") != std::string::npos)
        waited = find_call(traced.parent, "<... wait4 resumed>");
    size_t synced = find_call(traced.parent, "sync()");
    size_t moved = find_call(traced.parent, "chdir(\"" + standin_menu_dir() + "\")");
    size_t menu = find_call(traced.parent, "execve(\"" + standin_menu() + "\"");
    EXPECT_LT(waited, synced);
    EXPECT_LT(synced, moved);
    EXPECT_LT(moved, menu);
    EXPECT_LT(menu, traced.parent.size());
    EXPECT_EQ(outcome.out, menu_line());
}

// ---------------------------------------------------------------------------
// A launcher.conf that names the launcher's own file, as when the launcher
// has been copied in as the game's .gpe and that name written in place of
// the game's; and the same launcher started other ways, which must still
// start a game.

// How the launcher is started: by its file's path, or as the console's menu
// starts the .gpe (by the name ./shuttle.gpe, in its folder), on a machine
// without /proc, or through its ELF loader, as a card mounted without exec
// rights needs (/proc/self/exe is then the loader).
// By a name that doesn't lead to its file (argv[0] is whatever the starter
// chose), only /proc/self/exe tells its file.
enum Start {
    by_its_path,
    as_the_gpe,
    as_the_gpe_without_proc,
    through_the_loader,
    by_a_name_not_its_file
};

struct OwnFileCase {
    const char *label;
    Start start;
    const char *word; // in launcher.conf; "game" is the target fixture
};

CASE_TABLE(OwnFileTest, OwnFileCase);

// Hides /proc in a mount namespace of the launch's own.
bool hide_proc(const Sandbox &)
{
    return own_mount_namespace() && mount("none", "/proc", "tmpfs", 0, nullptr) == 0;
}

// By whatever name leads to its file, however it was started, the launcher
// never starts itself (which would start itself again, each waiting for the
// next): the start fails, and the menu comes back once. A game starts as
// ever. Emulated, a launcher that started its ARM file would fail all the
// same, as the PC's kernel can't run it: there the card cases
// (tests/card-cases/) show the check, under an ARM kernel.
TEST_P(OwnFileTest, NeverStartsItselfAndStartsAGame)
{
    const OwnFileCase &c = GetParam();
    if (c.start == as_the_gpe_without_proc && sanitized())
        GTEST_SKIP() << "the sanitizers' runtime reads /proc";
    if (c.start == as_the_gpe_without_proc && !mount_namespaces_allowed())
        GTEST_SKIP() << "no mount namespace of its own can be made here to hide /proc in";
    if (c.start == through_the_loader && sanitized())
        GTEST_SKIP() << "the sanitizers' runtime must be loaded first, not by a program's loader";
    Sandbox box;
    box.link("shuttle.gpe", standin_launcher());
    box.add_target("game");
    std::string word = c.word;
    box.write("launcher.conf", word + "\n");
    Options options;
    if (c.start != by_its_path)
        options.started_as = "./shuttle.gpe";
    if (c.start == by_a_name_not_its_file)
        options.started_as = "gp2x-launcher";
    options.through_loader = c.start == through_the_loader;
    if (c.start == as_the_gpe_without_proc)
        options.before_start = hide_proc;

    Outcome outcome = launch(box, options);

    std::string path = box.game + "/" + word;
    if (word == "game") {
        expect_target_started(box, path);
        EXPECT_EQ(box.read("game_launcher.log"), banner(path));
    } else {
        EXPECT_EQ(box.read(word + "_launcher.log"), banner(path) + "FAILED !\n");
    }
    expect_menu_started(box, outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Launch, OwnFileTest,
    testing::Values(OwnFileCase{"by_its_name", by_its_path, "shuttle.gpe"},
                    OwnFileCase{"behind_dot", by_its_path, "./shuttle.gpe"},
                    // A leading slash still means the folder.
                    OwnFileCase{"behind_a_leading_slash", by_its_path, "/shuttle.gpe"},
                    OwnFileCase{"started_as_the_gpe", as_the_gpe, "shuttle.gpe"},
                    OwnFileCase{"without_proc", as_the_gpe_without_proc, "shuttle.gpe"},
                    OwnFileCase{"through_the_loader", through_the_loader, "shuttle.gpe"},
                    OwnFileCase{"started_by_a_name_not_its_file", by_a_name_not_its_file,
                                "shuttle.gpe"},
                    OwnFileCase{"game_without_proc", as_the_gpe_without_proc, "game"},
                    OwnFileCase{"game_through_the_loader", through_the_loader, "game"}),
    case_label<OwnFileCase>);

// The launcher's file and the game on two file systems, where each has the
// same inode number: the game is another file, and starts.
bool launcher_and_game_on_two_file_systems(const Sandbox &box)
{
    // The first file made on a fresh tmpfs has the same number on each.
    std::string launcher = box.game + "/card", games = box.game + "/games";
    return own_mount_namespace() && mount("none", launcher.c_str(), "tmpfs", 0, nullptr) == 0 &&
           mount("none", games.c_str(), "tmpfs", 0, nullptr) == 0 &&
           copy_program(standin_launcher(), launcher + "/shuttle.gpe") &&
           copy_program(target_fixture(), games + "/game");
}

TEST(Launch, AGameWithTheLaunchersInodeNumberOnAnotherFileSystemStarts)
{
    if (!mount_namespaces_allowed())
        GTEST_SKIP() << "no mount namespace of its own can be made here to mount in";
    Sandbox box;
    ASSERT_EQ(mkdir((box.game + "/card").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((box.game + "/games").c_str(), 0755), 0);
    box.write("launcher.conf", "games/game\n");
    Options options;
    options.launcher_file = box.game + "/card/shuttle.gpe";
    options.before_start = launcher_and_game_on_two_file_systems;

    Outcome outcome = launch(box, options);

    expect_target_started(box, box.game + "/games/game");
    expect_menu_started(box, outcome);
}

// A game file of over 2 GiB, whose size a 32-bit stat can't give (as the
// ARM launchers' stat, of the consoles' C libraries): it starts.
TEST(Launch, AGameOfOver2GiBStarts)
{
    Sandbox box;
    box.write("launcher.conf", "big\n");
    box.write("big", "#!/bin/sh\necho big game\nexit 0\n");
    std::string big = box.game + "/big";
    ASSERT_EQ(truncate(big.c_str(), (off_t{1} << 31) + 4096), 0) << "no sparse file here";
    ASSERT_EQ(chmod(big.c_str(), 0755), 0);

    Outcome outcome = launch(box);

    EXPECT_EQ(box.read("big_launcher.log"), banner(big) + "big game\n");
    expect_menu_started(box, outcome);
}

// Another launcher, a file of its own, starts as any program does. Started
// with the log as its output, in the same folder, it reads the same word and
// so refuses to start itself: its child empties the log and writes the
// banner and "FAILED !", and then the menu it starts writes its line into
// the log, after the first launcher's banner.
TEST(Launch, AnotherLaunchersFileStartsAsAnyProgram)
{
    if (emulated())
        GTEST_SKIP() << "the emulated launcher starts host programs only";
    Sandbox box;
    std::ifstream launcher(standin_launcher(), std::ios::binary);
    std::ofstream(box.game + "/other.gpe", std::ios::binary) << launcher.rdbuf();
    chmod((box.game + "/other.gpe").c_str(), 0755);
    box.write("launcher.conf", "other.gpe\n");

    Outcome outcome = launch(box);

    EXPECT_EQ(box.read("other.gpe_launcher.log"), banner(box.game + "/other.gpe") + menu_line());
    expect_menu_started(box, outcome);
}
