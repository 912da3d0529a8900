// The program's own command line as a player meets it: --help and --version on standard output,
// a usage error on standard error with exit code 2, and the log file in the XDG state folder.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/ProgramRun.h"
#include "services/TempDirectory.h"

namespace {

using app::ProgramRun;

// `environment` (NAME=value words) and `arguments` are the test's own.
ProgramRun RunZelbar(const services::TempDirectory& directory, const std::string& environment,
                     const std::string& arguments) {
    return app::RunCommand("env " + environment + " '" ZELBAR_PROGRAM "' " + arguments, directory.Path());
}

TEST(ZelbarProgram, HelpAndVersionGoToStandardOutput) {
    services::TempDirectory directory;
    const ProgramRun help = RunZelbar(directory, "", "--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.stdoutText.find("--log-level LEVEL"), std::string::npos) << help.stdoutText;
    EXPECT_EQ(help.stderrText, "");
    const ProgramRun version = RunZelbar(directory, "", "--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.stdoutText.rfind("zelbar ", 0), 0u) << version.stdoutText;
    // Neither opens a log.
    EXPECT_FALSE(std::filesystem::exists(directory.Path() / "state"));
}

TEST(ZelbarProgram, AUsageErrorGoesToStandardErrorWithExitCodeTwo) {
    services::TempDirectory directory;
    const ProgramRun run = RunZelbar(directory, "", "--log-level=loud");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.stdoutText, "");
    EXPECT_NE(run.stderrText.find("bad value for --log-level: 'loud'"), std::string::npos) << run.stderrText;
    EXPECT_NE(run.stderrText.find("usage: zelbar"), std::string::npos);
}

TEST(ZelbarProgram, LogsToTheStateFolderAtTheChosenLevel) {
    services::TempDirectory directory;
    const std::string data = (directory.Path() / "data").string();
    const ProgramRun run =
        RunZelbar(directory, "ZELBAR_LOG_LEVEL=error", "--headless --autoplay=1 --data-dir=" + data);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::string log = app::ReadAll(directory.Path() / "state" / "zelbar" / "zelbar.log");
    // Offline, the configuration download fails: an error line, in the file and on the console.
    EXPECT_NE(log.find("[error] RemoteData: "), std::string::npos) << log;
    EXPECT_NE(run.stderrText.find("[error] RemoteData: "), std::string::npos) << run.stderrText;
    for (const char* below : {"[info]", "[warning]", "[debug]"}) {
        EXPECT_EQ(log.find(below), std::string::npos) << log;
        EXPECT_EQ(run.stderrText.find(below), std::string::npos) << run.stderrText;
    }
}

}  // namespace
