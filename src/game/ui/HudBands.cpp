/*
 * Each pass picks the arrangement from the canvas width, lifts the bottom pieces over a banner,
 * then measures the bands and hands the camera its insets. That order matters: the measurements
 * must see the bands as just arranged and lifted. Without both bands or a canvas nothing happens;
 * without a camera the HUD is still arranged.
 */
#include "game/ui/HudBands.h"

#include <algorithm>

#include "engine/AdOverlay.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kit/CameraController.h"

namespace game {

void HudBands::Apply() {
    if (topBand == nullptr || bottomBand == nullptr) {
        return;
    }
    engine::Canvas* canvas = topBand->rootCanvas();
    if (canvas == nullptr) {
        return;
    }
    Arrange(canvas->RootSize().x >= kWideCanvas);
    const auto* overlay = runtime().services().Get<engine::AdOverlay>();
    overBanner.Apply(overlay != nullptr ? overlay->BottomBandOn(canvas->RootSize().y) : 0.0f);

    kit::CameraController* controller = kit::CameraController::Find(scene());
    const engine::Camera* camera = controller != nullptr ? controller->Camera() : nullptr;
    if (camera == nullptr) {
        return;
    }
    // The bands are measured in the window's pixels; the camera may count its screen in others.
    const engine::Vector2 screen = canvas->ScreenSize();
    // Converts window pixels to camera pixels: a camera 540 high on a window 1080 high gives 0.5.
    // The floor of 1 avoids dividing by zero.
    const float toCamera = static_cast<float>(camera->pixelHeight()) / std::max(screen.y, 1.0f);
    const float gap = kGap * canvas->scaleFactor();
    const bool columns = wide_ && wideSideInset > 0.0f;
    kit::CameraController::ScreenInsets insets;
    // Screen y grows upwards, so the top inset runs from the screen's top down to the band's lower
    // edge: height 1000, edge at 900 and gap 12 give 112 before conversion.
    insets.top = (screen.y - topBand->ScreenRect().min.y + gap) * toCamera;
    const float banner = overBanner.band() * canvas->scaleFactor();
    // With columns the sides make room for the buttons, so the bottom keeps clear of the banner
    // alone.
    insets.bottom = (columns ? banner + gap : BottomBandTop() + gap) * toCamera;
    insets.left = (columns ? wideSideInset * canvas->scaleFactor() + gap : gap) * toCamera;
    insets.right = insets.left;
    controller->SetScreenInsets(insets);
}

float HudBands::BottomBandTop() const {
    float top = bottomBand->ScreenRect().max().y;
    for (const engine::RectTransform* over : overBottomBand) {
        if (over != nullptr && over->gameObject().activeInHierarchy()) {
            top = std::max(top, over->ScreenRect().max().y);
        }
    }
    return top;
}

void HudBands::Arrange(bool wide) {
    // `arranged_` lets the first call through even when `wide` equals the initial `wide_`; later
    // calls work only when the arrangement flips.
    if (arranged_ && wide == wide_) {
        return;
    }
    arranged_ = true;
    wide_ = wide;
    topBand->SetSizeDelta({topBand->sizeDelta().x, wide ? wideTopHeight : narrowTopHeight});
    for (const Placement& placement : moving) {
        if (placement.rect == nullptr) {
            continue;
        }
        const engine::Vector2 anchor = wide ? placement.wideAnchor : placement.narrowAnchor;
        placement.rect->SetAnchors(anchor, anchor);
        engine::Vector2 position = wide ? placement.wide : placement.narrow;
        // Listed positions leave the banner out, so a raised piece gets the current lift added
        // back.
        if (overBanner.Raises(placement.rect)) {
            position.y += overBanner.band();
        }
        placement.rect->SetAnchoredPosition(position);
    }
}

}  // namespace game
