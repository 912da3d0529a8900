#include "server/core/ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

namespace server {

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The exit status, or -1 when the process did not end within the time.
int WaitFor(pid_t pid, std::chrono::milliseconds time) {
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

}  // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& arguments,
                             const std::filesystem::path& outputDir)
    : stdout_(outputDir / "server.out"), stderr_(outputDir / "server.err") {
    // An earlier process's files must not be read as this one's before it has opened them.
    std::filesystem::remove(stdout_);
    std::filesystem::remove(stderr_);
    pid_ = fork();
    if (pid_ == 0) {
        const int out = open(stdout_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(stderr_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        std::vector<char*> argv;
        std::string program = ZELBAR_SERVER_PROGRAM;
        argv.push_back(program.data());
        std::vector<std::string> copies = arguments;
        for (std::string& argument : copies) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    const std::regex listening(R"(listening on (https?)://[^ ]+:(\d+))");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        std::smatch match;
        const std::string errors = Errors();
        if (std::regex_search(errors, match, listening)) {
            scheme_ = match[1];
            port_ = std::stoi(match[2]);
            return;
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;  // it ended at once (a usage error, say): Wait() has nothing to wait for
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::string ServerProcess::Address(const std::string& path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
}

int ServerProcess::Terminate() {
    if (pid_ <= 0) {
        return exitStatus_;
    }
    kill(pid_, SIGTERM);
    return Wait();
}

int ServerProcess::Wait() {
    if (pid_ <= 0) {
        return exitStatus_;
    }
    exitStatus_ = WaitFor(pid_, std::chrono::seconds(10));
    if (exitStatus_ >= 0) {
        pid_ = -1;
    }
    return exitStatus_;
}

std::string ServerProcess::Output() const {
    return ReadAll(stdout_);
}
std::string ServerProcess::Errors() const {
    return ReadAll(stderr_);
}

}  // namespace server
