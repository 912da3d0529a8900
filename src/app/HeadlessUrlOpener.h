#pragma once
// Web pages in a headless run: there is no browser to hand them to, so each address the game asks
// for is logged (a scripted run's `state` line shows it) and remembered, and nothing is opened.

#include <string>
#include <vector>

#include "platform/UrlOpener.h"

namespace app {

class HeadlessUrlOpener final : public platform::UrlOpener {
public:
    // Logs "page asked for: URL"; true, as the address was taken.
    bool Open(const std::string& url) override;
    const std::vector<std::string>& asked() const { return asked_; }

private:
    std::vector<std::string> asked_;
};

}  // namespace app
