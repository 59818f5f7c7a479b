// Faults around a launch: whatever the game, the card or the folder does,
// the console comes back to its menu and the log keeps what it can.

#include "case_table.h"
#include "expectations.h"
#include "fixtures/texts.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace
{

struct Fault {
    const char *label;
    std::string name; // of the target, which "launcher.conf" names
    void (*prepare)(const Sandbox &, Options &);
    // What the log should hold once the launch is over; empty: no log to read.
    std::string (*log)(const Sandbox &);
};

CASE_TABLE(FaultTest, Fault);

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

TEST_P(FaultTest, MenuStartsAndTheLogKeepsWhatItCan)
{
    const Fault &fault = GetParam();
    Sandbox box;
    box.write("launcher.conf", fault.name + "\n");
    box.add_target(fault.name);
    Options options;
    fault.prepare(box, options);

    Outcome outcome = launch(box, options);

    expect_target_started(box, box.game + "/" + fault.name);
    expect_menu_started(box, outcome);
    EXPECT_EQ(box.menu().one("target_record"), "present")
        << "the menu started while the target still ran";
    const std::string &name = fault.name;
    if (fault.log) {
        std::string expected = fault.log(box);
        std::string last_line = expected.substr(expected.rfind('\n', expected.size() - 2) + 1);
        EXPECT_EQ(read_when_settled(box, name + "_launcher.log", last_line), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fault, FaultTest,
    testing::Values(
        Fault{"log_on_a_full_medium", "chatty",
              [](const Sandbox &box, Options &) { box.link("chatty_launcher.log", "/dev/full"); },
              nullptr},
        Fault{"target_closes_stdout_and_stderr", "closer", [](const Sandbox &, Options &) {},
              [](const Sandbox &box) {
                  return banner(box.game + "/closer") + CLOSER_OUT + CLOSER_ERR;
              }},
        Fault{"target_leaves_a_child_that_writes_later", "orphan",
              [](const Sandbox &, Options &) {},
              [](const Sandbox &box) {
                  return banner(box.game + "/orphan") + ORPHAN_TARGET_SAYS + ORPHAN_CHILD_SAYS;
              }},
        // With SIGCHLD ignored the kernel reaps the child itself; the
        // launcher must still not go back to the menu before it has ended.
        Fault{"sigchld_ignored", "slow",
              [](const Sandbox &, Options &options) { options.ignored = {SIGCHLD}; },
              [](const Sandbox &box) { return banner(box.game + "/slow"); }},
        Fault{"sigchld_ignored_and_signals_blocked", "slow",
              [](const Sandbox &, Options &options) {
                  options.ignored = {SIGCHLD};
                  options.blocked = {SIGCHLD, SIGTERM, SIGINT, SIGHUP};
              },
              [](const Sandbox &box) { return banner(box.game + "/slow"); }}),
    case_label<Fault>);

} // namespace
