#pragma once
// What the environment of a level (EnvironmentController) asks of the game. The kit cannot see
// the game's controllers, panels or rewarded video, so the game implements this interface and
// adds it to the runtime's services when it builds its scene, as it does with LevelHooks:
//
//     runtime.services().Add<kit::EnvironmentHooks>(std::make_unique<game::EnvironmentHooksImpl>());
//
// The environment looks the hooks up each time it needs them, so a test can install a small
// fake. Without hooks the environment logs an error for each call it cannot make and goes on
// with the parts that are its own (layout, panels, coin bookkeeping).

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace kit {

class EnvironmentController;
class Level;

// The start panel that lies over the lot before the first tap. It is the game's; each
// environment has one among its children (found with GetComponentInChildren<StartPanel>(true)).
class StartPanel {
public:
    virtual ~StartPanel() = default;

    // Size the panel for `level`.
    virtual void Init(const Level& level) = 0;
    // Take over the state of another environment's panel (a skin change).
    virtual void Init(const StartPanel& reference) = 0;
    // Present the panel with its intro animation.
    virtual void ShowStartPanel() = 0;
    // Fade the whole panel to transparent over `blendDuration` seconds.
    virtual void FadeOut(float blendDuration) = 0;
    // Take the panel out of the scene (canvas inactive), after its fade or for a level laid out
    // without it.
    virtual void Hide() = 0;
};

class EnvironmentHooks {
public:
    virtual ~EnvironmentHooks() = default;

    // Put the game's start panel (a component implementing StartPanel) under
    // `environment.gameObject()`. Called once, when the environment is created.
    virtual void CreateStartPanel(EnvironmentController& environment) = 0;

    // [Level flow]
    // The limit tutorials of the current level, if it has any (the first tap).
    virtual void ShowTutorials() = 0;
    // Whether the board's touch input takes presses.
    virtual void SetTouchEnabled(bool enabled) = 0;
    // Go on to the next level with the transition (the win panel's next button, the end of
    // the multiplied coins).
    virtual void NextLevel() = 0;

    // [Coins]
    // Credit `amount` of the coins the win on screen owes to the player's persisted balance.
    // Each coin of a win is credited once; the game keeps what is still owed beside
    // the balance, so that coins a run never credited (it was killed during the rain) are paid
    // at its next start.
    virtual void CollectCoins(int amount) = 0;
    // The win panel's multiplied-coins button: ask for the rewarded video that multiplies the
    // payout.
    virtual void ShowMultipliedCoinsVideo() = 0;

    // [Text]
    // Put the game's text label on `object`: it shows a "fa|en" text in the player's language,
    // Persian shaped and with Eastern digits. The win panel writes its texts through it.
    virtual engine::Text& AddLabel(engine::GameObject& object) = 0;

    // [Lose]
    // Open the lose popup; `isTime` when the level is time-limited.
    virtual void ShowPreLose(bool isTime) = 0;
    virtual void HidePreLose() = 0;
    virtual void PlayLoseVoice() = 0;
};

}  // namespace kit
