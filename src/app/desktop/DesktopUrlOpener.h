#pragma once
// Web pages from the window: handed to the desktop's browser through `xdg-open`, started directly
// (never through a shell, so nothing in an address is ever run) and not waited for. Only plain
// http and https addresses go (platform/OpenableAddress.h); anything else is refused with a warning.

#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/UrlOpener.h"

namespace app {

class DesktopUrlOpener final : public platform::UrlOpener {
public:
    // `program`: what opens a page, looked up on PATH.
    explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

    bool Open(const std::string& url) override;

private:
    // Collects the openers that have finished, so none lingers as a zombie.
    void Reap();

    std::string program_;
    std::vector<pid_t> running_;
};

}  // namespace app
