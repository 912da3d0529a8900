#pragma once
// The kit's entry to the in-game HUD: the level flow shows and hides the HUD's replay and skip
// buttons and announces each level start through these class-wide calls, and the game's HUD does
// the work. The kit cannot see the HUD, so the game implements UIControllerHooks and adds it to
// the runtime's services:
//
//     runtime.services().Add<kit::UIControllerHooks>(std::make_unique<game::UIControllerHooksImpl>());
//     hudObject.AddComponent<kit::UIController>();
//     kit::UIController::SetLevel(3);  // loads the banner, then writes "Level 4"
//
// The calls reach the hooks through the scene's UIController (`instance`). Without a controller
// or without hooks a call logs a warning and does nothing.

#include "engine/SingleInstance.h"

namespace kit {

class UIControllerHooks {
public:
    virtual ~UIControllerHooks() = default;

    virtual void SetReplayButtonVisibility(bool isShown) = 0;
    virtual void SetSkipButtonVisibility(bool isShown) = 0;
    // The banner loader, called at every level start before the label is written.
    virtual void LoadBanner() = 0;
    // `level` is the 0-based level number; the label shows it plus one.
    virtual void SetLevelText(int level) = 0;
};

class UIController : public engine::SingleInstance<UIController> {
public:
    static inline UIController*& instance = singleInstance_;

    static void SetReplayButtonVisibility(bool isShown);
    static void SetSkipButtonVisibility(bool isShown);
    // The banner first, then the level label.
    static void SetLevel(int level);

private:
    static UIControllerHooks* Hooks(const char* call);
};

}  // namespace kit
