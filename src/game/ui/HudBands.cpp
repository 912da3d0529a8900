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
    const float banner = BannerBand(*canvas);
    Lift(banner / std::max(canvas->scaleFactor(), 1e-6f));

    kit::CameraController* controller = kit::CameraController::Find(scene());
    const engine::Camera* camera = controller != nullptr ? controller->Camera() : nullptr;
    if (camera == nullptr) {
        return;
    }
    // The bands are measured in the window's pixels; the camera may count its screen in others.
    const engine::Vector2 screen = canvas->ScreenSize();
    const float toCamera = static_cast<float>(camera->pixelHeight()) / std::max(screen.y, 1.0f);
    const float gap = kGap * canvas->scaleFactor();
    const bool columns = wide_ && wideSideInset > 0.0f;
    kit::CameraController::ScreenInsets insets;
    insets.top = (screen.y - topBand->ScreenRect().min.y + gap) * toCamera;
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
        if (Lifted(placement.rect)) {
            position.y += lift_;
        }
        placement.rect->SetAnchoredPosition(position);
    }
}

void HudBands::Lift(float lift) {
    if (lift == lift_) {
        return;
    }
    // By the change only: the pieces' own slides and arrangements stay theirs.
    for (engine::RectTransform* rect : overBanner) {
        if (rect != nullptr) {
            engine::Vector2 position = rect->anchoredPosition();
            position.y += lift - lift_;
            rect->SetAnchoredPosition(position);
        }
    }
    lift_ = lift;
}

bool HudBands::Lifted(const engine::RectTransform* rect) const {
    return std::find(overBanner.begin(), overBanner.end(), rect) != overBanner.end();
}

float HudBands::BannerBand(const engine::Canvas& canvas) const {
    const auto* overlay = runtime().services().Get<engine::AdOverlay>();
    if (overlay == nullptr || overlay->screenSize.y <= 0.0f) {
        return 0.0f;
    }
    // The overlay is laid out for the screen of the last frame, which a resize may have changed.
    return overlay->BottomBand() * canvas.ScreenSize().y / overlay->screenSize.y;
}

}  // namespace game
