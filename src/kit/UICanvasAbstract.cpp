/*
 * Shows and hides a whole canvas through its CanvasGroup, which Awake finds or adds, so Awake must
 * have run first. Show and Hide switch press handling at once, while the look follows through an
 * animator trigger or, without an animator, the group's alpha. The safe-area offset is one value
 * shared by all canvases.
 */
#include "kit/UICanvasAbstract.h"

#include <algorithm>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/StaticResets.h"
#include "engine/input/ScreenMetrics.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace kit {

namespace {

// Empty means not computed yet; a later change of screen size goes unnoticed until ResetStatics
// empties it.
std::optional<float> cachedSafeAreaTopOffset;

}  // namespace

void UICanvasAbstract::Show() {
    shown_ = true;
    gameObject().SetActive(true);
    SetTakesPresses(true);
    if (animator_ != nullptr) {
        animator_->SetTrigger(kShowTrigger);
    } else {
        canvasGroup_->SetAlpha(1.0f);
    }
}

void UICanvasAbstract::Hide() {
    shown_ = false;
    // Presses stop before the fade starts; the object itself stays active, so the animator can
    // still play it.
    SetTakesPresses(false);
    if (animator_ != nullptr) {
        animator_->SetTrigger(kHideTrigger);
    } else {
        canvasGroup_->SetAlpha(0.0f);
    }
}

void UICanvasAbstract::SetShownImmediately(bool shown) {
    shown_ = shown;
    SetTakesPresses(shown);
    canvasGroup_->SetAlpha(shown ? 1.0f : 0.0f);
}

float UICanvasAbstract::SafeAreaTopOffset() const {
    if (!cachedSafeAreaTopOffset) {
        const engine::ServiceRegistry& services = runtime().services();
        const engine::ScreenMetrics* screen = services.Get<engine::ScreenMetrics>();
        const float screenHeight =
            screen != nullptr ? screen->size().y : static_cast<float>(engine::ScreenMetrics::kDefaultHeight);
        const ScreenSafeArea* safeArea = services.Get<ScreenSafeArea>();
        const float safeHeight = safeArea != nullptr ? safeArea->pixels.size.y : screenHeight;
        // A screen 1920 high with a safe height of 1840 gives 80; a safe area taller than the
        // screen gives 0 instead of a negative offset.
        cachedSafeAreaTopOffset = std::max(0.0f, screenHeight - safeHeight);
    }
    return *cachedSafeAreaTopOffset;
}

void UICanvasAbstract::ResetStatics() {
    cachedSafeAreaTopOffset.reset();
}

void UICanvasAbstract::Awake() {
    engine::StaticResets::Register(&UICanvasAbstract::ResetStatics);
    canvas_ = gameObject().GetComponent<engine::Canvas>();
    canvasGroup_ = gameObject().GetComponent<engine::CanvasGroup>();
    if (canvasGroup_ == nullptr) {
        canvasGroup_ = &gameObject().AddComponent<engine::CanvasGroup>();
    }
    animator_ = gameObject().GetComponent<engine::Animator>();
}

void UICanvasAbstract::SetTakesPresses(bool takesPresses) {
    canvasGroup_->SetInteractable(takesPresses);
    canvasGroup_->SetBlocksRaycasts(takesPresses);
}

}  // namespace kit
