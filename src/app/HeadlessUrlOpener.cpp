/*
 * Logs the masked address but keeps the full one in asked_, and answers true to every request.
 */
#include "app/HeadlessUrlOpener.h"

#include "engine/Log.h"
#include "platform/MaskedAddress.h"

namespace app {

bool HeadlessUrlOpener::Open(const std::string& url) {
    engine::Log::Info("HeadlessUrlOpener", "page asked for: " + platform::MaskedAddress(url));
    asked_.push_back(url);
    return true;
}

}  // namespace app
