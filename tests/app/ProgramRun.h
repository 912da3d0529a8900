#pragma once
// The real zelbar program run as a shell command, as a player or a script starts it: its exit
// code and what it wrote on standard output and standard error.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace app {

struct ProgramRun {
    int exitCode = -1;
    std::string stdoutText;
    std::string stderrText;
};

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs `command` (composed by the test from its own paths, a program and its arguments) with its
// two outputs caught in files of `directory`, and its log file in `directory`/state/zelbar.
inline ProgramRun RunCommand(const std::string& command, const std::filesystem::path& directory) {
    const std::filesystem::path out = directory / "out.txt";
    const std::filesystem::path err = directory / "err.txt";
    const std::string state = "XDG_STATE_HOME='" + (directory / "state").string() + "' ";
    const int status =
        std::system((state + command + " >'" + out.string() + "' 2>'" + err.string() + "'").c_str());
    return ProgramRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
}

}  // namespace app
