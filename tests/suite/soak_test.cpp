// A thousand launches in a row in one folder: every log right, no
// descriptor or zombie left behind, the waiting launcher's memory that of a
// bare launch.

#include "expectations.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdlib>

namespace
{

const int launches = 1000;

int open_descriptors()
{
    int count = 0;
    if (DIR *fds = opendir("/proc/self/fd")) {
        while (readdir(fds))
            ++count;
        closedir(fds);
    }
    return count;
}

long kilobytes(const std::string &value)
{
    return std::strtol(value.c_str(), nullptr, 10);
}

// The waiting process's memory, as the target wrote it down, in kB.
long waiting_anonymous(const Record &target)
{
    return kilobytes(target.one("parent_RssAnon"));
}

TEST(Soak, ThousandLaunchesInOneFolder)
{
    Sandbox box;
    box.write("launcher.conf", "chatty\n");
    box.add_target("chatty");
    const std::string expected_log = banner(box.game + "/chatty") + chatty_output;
    const std::vector<std::string> standard_fds = {"0", "1", "2"};
    int driver_fds = open_descriptors();
    std::vector<long> anon, bare_anon;
    Options bare;
    bare.program = bare_launch();
    bare.args = {"./chatty", standin_menu()};

    for (int launch_number = 1; launch_number <= launches; ++launch_number) {
        Outcome outcome = launch(box);
        Record target = box.target();
        Record menu = box.menu();

        bool right = outcome.out == menu_line() && outcome.err.empty() &&
                     box.read("chatty_launcher.log") == expected_log &&
                     target.all("fd") == standard_fds && menu.all("fd") == standard_fds &&
                     menu.all("child").empty() && menu.one("target_record") == "present";
        if (!right) {
            ADD_FAILURE() << "launch " << launch_number << " went wrong";
            expect_menu_started(box, outcome);
            EXPECT_EQ(box.read("chatty_launcher.log"), expected_log);
            EXPECT_EQ(target.all("fd"), standard_fds);
            EXPECT_EQ(menu.all("fd"), standard_fds);
            EXPECT_EQ(menu.all("child"), std::vector<std::string>()) << "a zombie was left";
            return;
        }
        anon.push_back(waiting_anonymous(target));
        // Now and then, the bare bones of a launch, under the same load.
        if (launch_number % 10 == 0) {
            launch(box, bare);
            bare_anon.push_back(waiting_anonymous(box.target()));
        }
    }

    EXPECT_EQ(open_descriptors(), driver_fds);
    auto [least, most] = std::minmax_element(anon.begin(), anon.end());
    auto [least_bare, most_bare] = std::minmax_element(bare_anon.begin(), bare_anon.end());
    std::cout << launches << " launches; the waiting launcher's RssAnon " << *least << " to "
              << *most << " kB, a bare launch's " << *least_bare << " to " << *most_bare << " kB\n";
    if (emulated() || sanitized()) {
        std::cout << "memory not checked: the waiting process is the emulator, or carries the "
                     "sanitizers' runtime\n";
        return;
    }
    // Each launcher is a process of its own, which the menu replaces: nothing
    // it holds outlives its launch but what it hands on (descriptors,
    // children, the log), checked above at every launch. What a launch
    // leaks shows in the memory of the launcher as it waits for the game,
    // its own pages (RssAnon; the C library's pages in VmRSS are the page
    // cache's to share): at every launch within a page or two of a bare
    // launch's, however much of the stack the environment takes.
    EXPECT_LE(*most, *most_bare + 8)
        << "the waiting launcher holds more than a bare launch's memory";
}

} // namespace
