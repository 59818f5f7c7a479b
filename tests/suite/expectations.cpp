/*
 * Judges a launch by the record files that the started programs left in the sandbox and by the
 * launcher's collected output and status. The checks on a started program look at its arguments
 * and working folder, then compare its environment with the list the sandbox yields. The sandbox
 * must still exist, as the records are read at the time of the check.
 */
#include "expectations.h"
#include "fixtures/texts.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>

const std::string chatty_output =
    CHATTY_OUT_1 CHATTY_ERR_1 CHATTY_OUT_2 CHATTY_ERR_2 CHATTY_OUT_3 CHATTY_ERR_3 CHATTY_LAST;
const std::string chatty_stdout = CHATTY_OUT_1 CHATTY_OUT_2 CHATTY_OUT_3 CHATTY_LAST;
const std::string chatty_stderr = CHATTY_ERR_1 CHATTY_ERR_2 CHATTY_ERR_3;

std::string menu_line()
{
    return MENU_SAYS + standin_menu_dir() + "\n";
}

void expect_launch_environment(const Sandbox &box, std::vector<std::string> seen)
{
    std::vector<std::string> expected = launch_environment(box);
    // qemu-user hands its guest the environment in an order of its own, so
    // under emulation only the entries are compared.
    if (emulated()) {
        std::sort(seen.begin(), seen.end());
        std::sort(expected.begin(), expected.end());
    }
    EXPECT_EQ(seen, expected);
}

void expect_menu_started(const Sandbox &box, const Outcome &outcome,
                         const std::string &expected_out)
{
    Record menu = box.menu();
    // ASSERT_TRUE leaves this function alone, so the caller's later checks still run. Without it,
    // a missing record would show up as several puzzling mismatches.
    ASSERT_TRUE(menu.present) << "the menu did not start";
    EXPECT_EQ(menu.all("argv"), std::vector<std::string>{standin_menu()});
    EXPECT_EQ(menu.one("cwd"), standin_menu_dir());
    expect_launch_environment(box, menu.all("env"));
    EXPECT_EQ(outcome.out, expected_out);
    EXPECT_EQ(outcome.err, "");
    EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0)
        << "status " << outcome.status;
}

void expect_target_started(const Sandbox &box, const std::string &program_path)
{
    Record target = box.target();
    ASSERT_TRUE(target.present) << "the target did not start";
    EXPECT_EQ(target.all("argv"), std::vector<std::string>{program_path});
    EXPECT_EQ(target.one("cwd"), box.game);
    expect_launch_environment(box, target.all("env"));
}
