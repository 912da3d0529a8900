#pragma once
// The base of the kit's and the game's full-screen canvases (the HUD, the store screen): showing
// and hiding a whole canvas at once. Show activates the object and plays its animator's "Show"
// (the built-in pop); Hide plays "Hide" (the built-in fade) and stops the canvas taking presses,
// so the game beneath can be played while it fades. Without an animator both take effect at once.
// A derived canvas may override Show and Hide (the HUD makes them do nothing).
//
// The set-up runs in Awake: a derived class that overrides Awake calls UICanvasAbstract::Awake()
// first. It finds the Canvas, CanvasGroup and Animator on the object, adding the group when
// missing.
//
// SafeAreaTopOffset: the pixels at the top of the screen that a notch or status bar covers
// (screen height minus the height of the device's safe area), computed once and cached until the
// scene is torn down. A device layer that knows the safe area adds a ScreenSafeArea service;
// without one the whole screen is safe and the offset is 0.

#include "engine/Component.h"
#include "engine/ui/Rect.h"

namespace engine {
class Animator;
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace kit {

// The part of the screen nothing covers, in screen pixels (origin lower-left, y up).
struct ScreenSafeArea {
    engine::Rect pixels;
};

class UICanvasAbstract : public engine::Component {
public:
    static constexpr const char* kShowTrigger = "Show";
    static constexpr const char* kHideTrigger = "Hide";

    virtual void Show();
    virtual void Hide();
    // Shown or hidden without the animation (a canvas that starts hidden).
    void SetShownImmediately(bool shown);
    // Show was called last (Hide not since).
    bool IsShown() const { return shown_; }

    float SafeAreaTopOffset() const;
    static void ResetStatics();

protected:
    void Awake() override;

    engine::Canvas* canvas_ = nullptr;
    engine::CanvasGroup* canvasGroup_ = nullptr;
    engine::Animator* animator_ = nullptr;

private:
    void SetTakesPresses(bool takesPresses);

    bool shown_ = true;
};

}  // namespace kit
