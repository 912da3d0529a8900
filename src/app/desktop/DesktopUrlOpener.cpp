/*
 * Checks an address, starts the opener program on it as a child process and returns without
 * waiting for it. The child's pid is kept so that a later Open, or the destructor, can collect its
 * exit status.
 */
#include "app/desktop/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/Log.h"
#include "platform/MaskedAddress.h"
#include "platform/OpenableAddress.h"

extern char** environ;

namespace app {
namespace {

constexpr const char* kSource = "DesktopUrlOpener";

}  // namespace

DesktopUrlOpener::~DesktopUrlOpener() {
    Reap();
}

bool DesktopUrlOpener::Open(const std::string& url) {
    Reap();
    if (!platform::IsOpenableAddress(url)) {
        engine::Log::Warning(
            kSource, "not an http or https address, not opened: \"" + platform::MaskedAddress(url) + "\"");
        return false;
    }
    // argv takes writable char pointers, so both strings are copied into locals that live through
    // the spawn call.
    std::string program = program_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        engine::Log::Warning(kSource, "cannot start " + program_ + " for " + platform::MaskedAddress(url) +
                                          ": " + std::strerror(error));
        return false;
    }
    running_.push_back(pid);
    engine::Log::Info(kSource, "page opened: " + platform::MaskedAddress(url));
    return true;
}

void DesktopUrlOpener::Reap() {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, 0 means the child is still running and stays listed; its pid, or -1 on
        // error, drops it.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace app
