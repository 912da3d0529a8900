/*
 * Hands the button's address to the run's opener; an empty address ends with an info line, while a
 * missing opener and a failed opening share one warning.
 */
#include "game/ui/OpenURL.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/UrlOpener.h"

namespace game {

void OpenURL::OpenLink() {
    if (url.empty()) {
        engine::Log::Info("OpenURL", "no page is set for this button");
        return;
    }
    auto* opener = runtime().services().Get<platform::UrlOpener>();
    if (opener == nullptr || !opener->Open(url)) {
        engine::Log::Warning("OpenURL", "the page could not be opened: " + url);
    }
}

}  // namespace game
