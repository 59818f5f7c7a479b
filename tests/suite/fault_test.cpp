// Faults around a launch: whatever the game, the card or the folder does,
// the console comes back to its menu and the log keeps what it can.

#include "checks.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace
{

struct Fault {
    const char *label;
    std::string conf; // the first word names the target
    void (*prepare)(const Sandbox &, Options &);
    // What the log should hold once the launch is over; empty: no log to read.
    std::string (*log)(const Sandbox &);
    // What the launcher's own stdout should hold; empty: just the menu's line.
    std::string (*out)(const Sandbox &);
};

std::ostream &operator<<(std::ostream &out, const Fault &fault)
{
    return out << fault.label;
}

std::string first_word(const std::string &conf)
{
    return conf.substr(0, conf.find_first_of(" \n"));
}

std::string read_when_settled(const Sandbox &box, const std::string &name, const std::string &ends)
{
    // Output may still arrive from a process the target left behind.
    std::string log = box.read(name);
    for (int tries = 0; tries < 50 && log.find(ends) == std::string::npos; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        log = box.read(name);
    }
    return log;
}

class FaultTest : public testing::TestWithParam<Fault>
{
};

TEST_P(FaultTest, MenuStartsAndTheLogKeepsWhatItCan)
{
    const Fault &fault = GetParam();
    Sandbox box;
    box.write("launcher.conf", fault.conf);
    std::string name = first_word(fault.conf);
    Options options;
    if (fault.prepare)
        fault.prepare(box, options);

    Outcome outcome = launch(box, options);

    expect_menu_started(box, outcome, fault.out ? fault.out(box) : menu_line());
    // A target that is there must have ended before the menu started.
    if (box.exists(name)) {
        EXPECT_EQ(box.menu().one("target_record"), "present")
            << "the menu started while the target still ran";
    }
    if (fault.log) {
        std::string expected = fault.log(box);
        std::string last_line = expected.substr(expected.rfind('\n', expected.size() - 2) + 1);
        EXPECT_EQ(read_when_settled(box, name + "_launcher.log", last_line), expected);
    }
}

const std::string word_255(255, 'w');
// 255 bytes from the root, in a folder: its log's name is 269 bytes long.
const std::string rooted_255 = "/" + std::string(127, 'f') + "/" + std::string(126, 'g');

INSTANTIATE_TEST_SUITE_P(
    Fault, FaultTest,
    testing::Values(
        Fault{"log_on_a_full_medium", "chatty\n",
              [](const Sandbox &box, Options &) {
                  box.add_target("chatty");
                  box.link("chatty_launcher.log", "/dev/full");
              },
              nullptr, nullptr},
        Fault{"target_closes_stdout_and_stderr", "closer\n",
              [](const Sandbox &box, Options &) { box.add_target("closer"); },
              [](const Sandbox &box) {
                  return banner(box.game + "/closer") + "out before closing\nerr before closing\n";
              },
              nullptr},
        Fault{"target_leaves_a_child_that_writes_later", "orphan\n",
              [](const Sandbox &box, Options &) { box.add_target("orphan"); },
              [](const Sandbox &box) {
                  return banner(box.game + "/orphan") + "the target, ending\n" +
                         "the orphan, after the target ended\n";
              },
              nullptr},
        // With SIGCHLD ignored the kernel reaps the child itself; the
        // launcher must still not go back to the menu before it has ended.
        Fault{"sigchld_ignored", "slow\n",
              [](const Sandbox &box, Options &options) {
                  box.add_target("slow");
                  options.ignored = {SIGCHLD};
              },
              [](const Sandbox &box) { return banner(box.game + "/slow"); }, nullptr},
        Fault{"sigchld_ignored_and_signals_blocked", "slow\n",
              [](const Sandbox &box, Options &options) {
                  box.add_target("slow");
                  options.ignored = {SIGCHLD};
                  options.blocked = {SIGCHLD, SIGTERM, SIGINT, SIGHUP};
              },
              [](const Sandbox &box) { return banner(box.game + "/slow"); }, nullptr},
        Fault{"all_standard_descriptors_closed", "chatty\n",
              [](const Sandbox &box, Options &options) {
                  box.add_target("chatty");
                  options.closed_fds = {0, 1, 2};
              },
              [](const Sandbox &box) { return banner(box.game + "/chatty") + chatty_output; },
              [](const Sandbox &) { return std::string(); }},
        Fault{"conf_word_of_255_bytes", word_255 + "\n", nullptr, nullptr,
              [](const Sandbox &box) {
                  // Too long for a file name, so no log: where the launcher's output goes.
                  return banner((box.game + "/" + word_255).substr(0, 99)) + "FAILED !\n" +
                         menu_line();
              }},
        Fault{"conf_name_of_255_bytes_from_the_root_in_a_folder", rooted_255 + "\n",
              [](const Sandbox &box, Options &) {
                  mkdir((box.game + "/" + rooted_255.substr(1, 127)).c_str(), 0755);
              },
              [](const Sandbox &box) {
                  return banner((box.game + "/" + rooted_255).substr(0, 99)) + "FAILED !\n";
              },
              nullptr},
        Fault{"conf_name_with_format_directives", "%s%n%s%n\n", nullptr,
              [](const Sandbox &box) { return banner(box.game + "/%s%n%s%n") + "FAILED !\n"; },
              nullptr},
        Fault{"conf_name_not_utf8", "\xff\xfe\xc3(game\x80 more\n",
              [](const Sandbox &box, Options &) { box.add_target("\xff\xfe\xc3(game\x80"); },
              [](const Sandbox &box) { return banner(box.game + "/\xff\xfe\xc3(game\x80"); },
              nullptr},
        Fault{"conf_control_bytes", std::string("\x01\x02\x1b[0m\x7f\n", 8), nullptr,
              [](const Sandbox &box) {
                  return banner(box.game + "/\x01\x02\x1b[0m\x7f") + "FAILED !\n";
              },
              nullptr}),
    [](const testing::TestParamInfo<Fault> &info) { return std::string(info.param.label); });

} // namespace
