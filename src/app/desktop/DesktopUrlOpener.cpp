#include "app/desktop/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/Log.h"
#include "platform/MaskedAddress.h"

extern char** environ;

namespace app {
namespace {

constexpr const char* kSource = "DesktopUrlOpener";
constexpr std::size_t kMaxUrlLength = 2048;

bool StartsWithIgnoringCase(const std::string& text, const char* prefix) {
    const std::size_t length = std::strlen(prefix);
    if (text.size() < length) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

DesktopUrlOpener::~DesktopUrlOpener() {
    Reap();
}

bool DesktopUrlOpener::IsOpenable(const std::string& url) {
    if (url.size() > kMaxUrlLength) {
        return false;
    }
    const bool web = (StartsWithIgnoringCase(url, "https://") && url.size() > 8) ||
                     (StartsWithIgnoringCase(url, "http://") && url.size() > 7);
    // Bytes of 0x80 and above are UTF-8 (an address with Persian in its path); controls and
    // spaces are never part of a real address.
    return web && std::none_of(url.begin(), url.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return byte <= 0x20 || byte == 0x7f;
           });
}

bool DesktopUrlOpener::Open(const std::string& url) {
    Reap();
    if (!IsOpenable(url)) {
        engine::Log::Warning(
            kSource, "not an http or https address, not opened: \"" + platform::MaskedAddress(url) + "\"");
        return false;
    }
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
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace app
