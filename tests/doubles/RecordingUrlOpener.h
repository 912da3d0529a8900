#pragma once
// A browser that takes every page and only remembers the addresses, in order.

#include <string>
#include <vector>

#include "platform/UrlOpener.h"

namespace doubles {

class RecordingUrlOpener final : public platform::UrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

}  // namespace doubles
