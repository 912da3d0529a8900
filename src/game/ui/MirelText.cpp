/*
 * Each read of text() passes the stored text, the current language and the label's settings to the
 * run's display-text service; the label itself keeps only a flag that limits the missing-service
 * error to one per label.
 */
#include "game/ui/MirelText.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/core/GameController.h"
#include "game/ui/DisplayTextCache.h"

namespace game {

std::string MirelText::text() const {
    DisplayTextCache* cache = runtime().services().Get<DisplayTextCache>();
    if (cache == nullptr) {
        if (!reportedMissingCache_) {
            engine::Log::Error("MirelText", "no display-text service; '" + gameObject().name() +
                                                "' shows its stored text unconverted");
            reportedMissingCache_ = true;
        }
        return storedText();
    }
    return cache->Get(storedText(), language(), GenerationSettings());
}

platform::LanguageType MirelText::language() const {
    // Searched in the label's own scene at each call, so no controller pointer can go stale.
    const GameController* controller = scene().FindObjectOfType<GameController>();
    return controller != nullptr ? controller->Language() : platform::LanguageType::Persian;
}

}  // namespace game
