#pragma once
// The one trigger of the rating and follow popups: it keeps the saved "Rated" and "Insta" flags
// and opens the popups when the level flow or the back key asks (the rules of when are theirs:
// LevelController::AfterWinPrompts, GameController::OnExitClick). Its own object is active
// exactly while the game is not rated, checked at the first frame, when the application comes
// back and after Yes on the rating popup; once rated, the rating popup never opens again.

#include "engine/SingleInstance.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class RateHelper;

class ActiveRate : public engine::SingleInstance<ActiveRate> {
public:
    static inline ActiveRate*& instance = singleInstance_;

    // Scene settings.
    engine::Animator* RateAnimator = nullptr;  // gets "Show" when the popup opens
    engine::GameObject* RateCanvas = nullptr;  // the canvas that holds the rating popup
    engine::GameObject* RatePopup = nullptr;   // carries the RateHelper
    engine::GameObject* InstaPopup = nullptr;  // the follow-us popup
    game::RateHelper* RateHelper = nullptr;    // taken from RatePopup at the first frame

    // Saved at once.
    static bool IsRated();
    static void SetIsRated(bool rated);
    static bool IsFollowedInsta();
    static void SetIsFollowedInsta(bool followed);

    // Opens the rating popup, unless the game is rated or the scene has no trigger.
    static void ActivatePop();
    static void ActivateInstaPop();
    void StartCheck();

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace game
