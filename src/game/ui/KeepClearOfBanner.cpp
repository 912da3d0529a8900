/*
 * Converts the ad overlay's bottom band to this canvas's height and passes it to the lift; without
 * a canvas or an overlay service the lift stays as it was.
 */
#include "game/ui/KeepClearOfBanner.h"

#include "engine/AdOverlay.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void KeepClearOfBanner::Update() {
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect != nullptr ? rect->rootCanvas() : nullptr;
    const auto* overlay = runtime().services().Get<engine::AdOverlay>();
    if (canvas != nullptr && overlay != nullptr) {
        lift.Apply(overlay->BottomBandOn(canvas->RootSize().y));
    }
}

}  // namespace game
