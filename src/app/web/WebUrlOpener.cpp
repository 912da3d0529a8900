/*
 * Hands an address to the page's window.open once IsOpenableAddress accepts it, and logs the
 * result either way.
 */
#include "app/web/WebUrlOpener.h"

#include <emscripten/emscripten.h>

#include "engine/Log.h"
#include "platform/MaskedAddress.h"
#include "platform/OpenableAddress.h"

namespace app {
namespace {

constexpr const char* kSource = "WebUrlOpener";

EM_JS(void, zelbar_open_page, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

}  // namespace

bool WebUrlOpener::Open(const std::string& url) {
    // Checked before the script call, so a refused address does not reach the browser. Both log
    // lines carry the masked form.
    if (!platform::IsOpenableAddress(url)) {
        engine::Log::Warning(
            kSource, "not an http or https address, not opened: \"" + platform::MaskedAddress(url) + "\"");
        return false;
    }
    zelbar_open_page(url.c_str());
    engine::Log::Info(kSource, "page opened: " + platform::MaskedAddress(url));
    return true;
}

}  // namespace app
