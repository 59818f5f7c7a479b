#ifndef LAUNCHER_TEST_EXPECTATIONS_H
#define LAUNCHER_TEST_EXPECTATIONS_H

// What a user would check after a launch, as GoogleTest expectations.

#include "harness.h"

#include <string>

// What the "chatty" target writes: stdout and stderr in turn, and each
// stream's part alone.
extern const std::string chatty_output;
extern const std::string chatty_stdout;
extern const std::string chatty_stderr;

// The stand-in menu's line on stdout.
std::string menu_line();

// A started program got the launch's environment, unchanged.
void expect_launch_environment(const Sandbox &box, std::vector<std::string> seen);

// The launcher went back to the stand-in menu, started as the console's menu
// would be, and wrote only expected_out (by default the menu's line) on its
// own stdout, nothing on stderr.
void expect_menu_started(const Sandbox &box, const Outcome &outcome,
                         const std::string &expected_out = menu_line());

// The target ran as PROGRAM_PATH, in the launcher's folder and environment.
void expect_target_started(const Sandbox &box, const std::string &program_path);

#endif
