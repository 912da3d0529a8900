#include "app/HeadlessUrlOpener.h"

#include "engine/Log.h"

namespace app {

bool HeadlessUrlOpener::Open(const std::string& url) {
    engine::Log::Info("HeadlessUrlOpener", "page asked for: " + url);
    asked_.push_back(url);
    return true;
}

}  // namespace app
