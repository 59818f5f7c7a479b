// A thousand launches in a row in one folder: every log right, no
// descriptor or zombie left behind, the waiting launcher's memory flat.

#include "checks.h"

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

TEST(Soak, ThousandLaunchesInOneFolder)
{
    Sandbox box;
    box.write("launcher.conf", "chatty\n");
    box.add_target("chatty");
    const std::string expected_log = banner(box.game + "/chatty") + chatty_output;
    const std::vector<std::string> standard_fds = {"0", "1", "2"};
    int driver_fds = open_descriptors();
    std::vector<long> anon, rss;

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
        anon.push_back(kilobytes(target.one("parent_RssAnon")));
        rss.push_back(kilobytes(target.one("parent_VmRSS")));
    }

    EXPECT_EQ(open_descriptors(), driver_fds);
    auto [least_anon, most_anon] = std::minmax_element(anon.begin(), anon.end());
    auto [least_rss, most_rss] = std::minmax_element(rss.begin(), rss.end());
    std::cout << launches << " launches; the waiting launcher's RssAnon " << *least_anon << " to "
              << *most_anon << " kB, VmRSS " << *least_rss << " to " << *most_rss << " kB\n";
    if (emulated() || sanitized()) {
        std::cout << "memory not checked: the waiting process is the emulator, or carries the "
                     "sanitizers' runtime\n";
        return;
    }
    // Flat: its own pages are the same every time, give or take the stack's
    // alignment, and what it maps of the C library does not grow.
    EXPECT_LE(*most_anon - *least_anon, 8);
    const size_t hundred = 100;
    long first = *std::max_element(rss.begin(), rss.begin() + hundred);
    long last = *std::max_element(rss.end() - hundred, rss.end());
    EXPECT_LE(last, first + 8) << "the last hundred launches' VmRSS grew";
}

} // namespace
