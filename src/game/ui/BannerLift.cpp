/*
 * Shifts and shortens the listed rectangles by the step from the last applied band to the new one;
 * null entries are skipped.
 */
#include "game/ui/BannerLift.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace game {

// Going from 0 to 50 and then 30 moves raised pieces by +50, then -20.
void BannerLift::Apply(float band) {
    const float change = band - band_;
    if (change == 0.0f) {
        return;
    }
    band_ = band;
    for (engine::RectTransform* rect : raised) {
        if (rect != nullptr) {
            rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2(0.0f, change));
        }
    }
    for (engine::RectTransform* rect : shortened) {
        if (rect != nullptr) {
            // The top edge stays: the pivot's share of the lost height moves it up.
            rect->SetAnchoredPosition(rect->anchoredPosition() +
                                      engine::Vector2(0.0f, change * (1.0f - rect->pivot().y)));
            // With pivot y 0.5 and a change of 40, the centre rises 20.
            rect->SetSizeDelta(rect->sizeDelta() - engine::Vector2(0.0f, change));
        }
    }
}

bool BannerLift::Raises(const engine::RectTransform* rect) const {
    return std::find(raised.begin(), raised.end(), rect) != raised.end();
}

}  // namespace game
