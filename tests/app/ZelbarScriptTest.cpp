// The program itself: `zelbar --headless --script FILE` as a test or a bug report runs it.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ProgramRun.h"
#include "services/TempDirectory.h"

namespace {

using app::ProgramRun;

// Every path is one the test made in its own temporary folder.
ProgramRun RunScript(const services::TempDirectory& directory, const std::string& script) {
    // The script and the data folder share one temporary folder, so each test's game starts with
    // no saved progress.
    const std::string base = directory.Path().string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program opens it.
    std::ofstream(base + "/script.txt") << script;
    // The fixed seed keeps runs repeatable; the single quotes keep each path one shell word even
    // if it contains spaces.
    return app::RunCommand(std::string("'") + ZELBAR_PROGRAM + "' --headless --seed 3 --data-dir '" + base +
                               "/data' --script '" + base + "/script.txt'",
                           directory.Path());
}

TEST(ZelbarScript, WinsTheFirstLevelFromAFirstLaunch) {
    services::TempDirectory directory;
    // The script ends with its only `state`, so standard output holds a single JSON document that
    // can be parsed whole.
    const ProgramRun run = RunScript(directory,
                                     "advance 0.5\n"
                                     "click onEnClick              # the language popup of a first launch\n"
                                     "advance 1\n"
                                     "click onClickCloseTutorial   # the welcome character\n"
                                     "advance 1\n"
                                     "down 270 300\n"
                                     "up 270 300\n"
                                     "advance 2.5\n"
                                     "swipe-car 1 right\n"
                                     "advance 3\n"
                                     "swipe-car 0 up\n"
                                     "advance 4\n"
                                     "state\n");
    // Stops here on a failed run, since parsing empty or partial output would throw and hide the
    // program's own error text.
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const nlohmann::json state = nlohmann::json::parse(run.stdoutText);
    EXPECT_EQ(state["WinStage"], true);
    // Level ids count from 0, so winning level 0 moves the current id on to 1.
    EXPECT_EQ(state["CurrentLevelID"], 1);
    EXPECT_EQ(state["cars"]["left"], 0);
    EXPECT_EQ(state["coins"], 106);
}

TEST(ZelbarScript, BadLineExitsWithTwoNamingIt) {
    services::TempDirectory directory;
    const ProgramRun run = RunScript(directory, "advance 1\nstate\nswipe-car 0 sideways\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.stderrText.find("script.txt: line 3: bad direction 'sideways'"), std::string::npos)
        << run.stderrText;
    EXPECT_EQ(run.stdoutText, "");  // nothing ran
}

}  // namespace
