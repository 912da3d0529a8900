#pragma once
// The environment of a level: the parking lot of the selected environment skin laid out for the
// level's grid, with the ground and parking lines (the lot mesh "lot:<skin>:<columns>x<rows>:bare"),
// the four roads beside the lot as trigger boxes, guard rails beyond them, the start panel (the
// game's StartPanel among its children, made by EnvironmentHooks::CreateStartPanel), the win
// panel, the coins of the win, the animated move to another level's size and the lose entry.
//
// One object "Environment" (CreateObject) at the world origin, the lot's corner; its children:
//   "Lot"                               the lot mesh; scaled during a transition
//     "Tree" ...                        the scenery (LotGeometry::TreeSpots), mesh
//                                       "prop:<skin>:<variant>", each an EnvironmentProp that hops
//                                       when tapped
//   "TopRoad" "RightRoad" "BottomRoad" "LeftRoad"   trigger boxes tagged "Road"; a car that
//                                       drives into one follows its exit path (MovableController)
//   "TopBorder" ... "LeftBorder"        solid boxes tagged "Border" along the roads' outer edges
//   "WinPanel"                          EnvironmentWinPanel
// Geometry: LotGeometry.h. The environment lives across levels and is replaced only when the
// player picks another environment skin (then the new one takes over with Init(reference)).
//
// The coins of a win are paid once. ShowWinPanel sets winAmountOfCoins and rains that many
// coins; whoever comes first, the gathered rain or the win-screen tap (CollectCoins), credits
// what has not been credited yet for this win. The multiplied-coins reward raises
// winAmountOfCoins and rains more; when that rain is gathered the difference is credited, so a
// level that paid 6 and was multiplied pays 30 in all. An environment destroyed while coins are
// still owed (the scene torn down during the rain) credits them then, and so does the next win
// before it starts its own count. What a killed run never credited is the game's to pay at its
// next start (EnvironmentHooks::CollectCoins).

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/RoutineSlot.h"
#include "engine/Tracked.h"
#include "engine/TweenHandle.h"
#include "kit/LotGeometry.h"
#include "kit/Vector2Int.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Scene;
}  // namespace engine

namespace kit {

class CoinsRain;
class EnvironmentHooks;
class EnvironmentWinPanel;
class Level;
class StartPanel;

class EnvironmentController : public engine::Component {
public:
    static constexpr std::string_view kRoadTag = "Road";
    static constexpr std::string_view kBorderTag = "Border";
    static constexpr float kBlendDuration = 0.5f;
    static constexpr float kTransitionDuration = 0.6f;
    static constexpr float kStartPanelFadeDuration = 0.5f;
    static constexpr double kLoseGuardSeconds = 5.0;
    // How the lot looks on the start and win screens (blend 1) against play (blend 0): dimmed,
    // so the panels over it read.
    static constexpr float kMenuShade = 0.72f;

    // A complete environment for the environment skin `environmentSkinId`, laid out for no level
    // yet (a 6 x 8 lot until Init).
    static EnvironmentController& CreateObject(engine::Scene& scene, engine::GameObject* parent,
                                               int environmentSkinId);

    EnvironmentController() = default;
    explicit EnvironmentController(int environmentSkinId) : environmentSkinId_(environmentSkinId) {}

    // [Layout]
    // Lays out the lot, roads and rails for the level's size at once. With `clear` it also
    // prepares and presents the start panel and shows the start-screen look; without, it takes
    // the start panel away and shows the play look. Hides the win panel.
    void Init(const Level& level, bool clear);
    // Takes over the layout and state of `reference`: size, look, panels, coins and the lose
    // guard. A transition in progress is taken over at its end.
    void Init(const EnvironmentController& reference);
    // Animates the lot, roads and rails from the current layout to the level's size and blends
    // the lot back to its play look.
    void NewLevelTransition(const Level& level);

    // [Start and play]
    // The first tap on the start screen: fades the start panel out, blends to the play look and
    // has the game show the level's limit tutorials.
    void FirstTap();
    // Blends the lot's look from `from` to `to` (0 play, 1 menu) over kBlendDuration.
    engine::Routine BlendCoroutine(float from, float to);
    // Starts BlendCoroutine as a routine of the environment: a blend started later takes over
    // from one still running.
    void StartBlend(float from, float to);

    // [Win]
    // Shows the win panel with `coins`, switches board input off and rains the coins; once they
    // are gathered they are credited, board input comes back on and the buttons are offered.
    void ShowWinPanel(const Level& level, int coins);
    // The win-screen tap: credits what this win has not credited yet.
    void CollectCoins();
    // The win panel's multiplied-coins button.
    void GetX3Click();
    // The win panel's next button.
    void NextClick();
    // Rains `count` coins from the scene's coin rain (coinsRain, else the first in the scene);
    // OnCoinsGathered follows once they are all gathered, never before this call returns. The
    // multiplied-coins reward rains its extra coins through here.
    void RainCoins(int count);
    // The coins of a rain have all been gathered: credits what is owed, then offers the win
    // panel's buttons, or, after the multiplied coins, switches board input back on.
    void OnCoinsGathered();

    // [Lose]
    // The lose entry: opens the lose popup and plays the lose voice, unless it did so less than
    // kLoseGuardSeconds ago.
    void ShowLosePanel(const Level& level);
    void hideLose();

    // [Roads]
    // The end point of the top, right or bottom road; of the left road for anything else.
    engine::Vector3 GetFinishPosition(const engine::GameObject& road) const;
    engine::GameObject* Road(RoadSide side) const;

    // [State]
    EnvironmentWinPanel& WinPanel() const { return *winPanel_; }
    int EnvironmentSkinId() const { return environmentSkinId_; }
    // The level size the layout shows or is moving to, and the size it shows this frame.
    Vector2Int LevelSize() const { return levelSize_; }
    engine::Vector2 LayoutSize() const { return layoutSize_; }
    bool IsInTransition() const { return transitionTween_.IsActive(); }
    // 0 play look .. 1 menu look.
    float Blend() const { return blend_; }
    const engine::MeshRenderer& LotRenderer() const { return *lotRenderer_; }
    // Coins of the current win already credited.
    int CreditedCoins() const { return creditedCoins_; }

    // The payout of the win on show; the multiplied-coins reward raises it.
    int winAmountOfCoins = 0;
    // Set by the multiplied-coins reward while its extra coins rain.
    bool additionalCoinsAnimation = false;
    // A lose entry happened less than kLoseGuardSeconds ago.
    bool LosePanelShow = false;
    // Scene setting: the coin rain of the win screen; found in the scene when not set.
    CoinsRain* coinsRain = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    EnvironmentHooks* Hooks(std::string_view purpose) const;
    void Build();
    StartPanel* FindStartPanel() const;
    void SetMeshSize(Vector2Int size);
    void ApplyLayout(engine::Vector2 size);
    void SetBlend(float blend);
    void CreditOutstandingCoins();
    void GuardLoseEntry(double seconds);
    engine::Routine ClearLoseGuard(double seconds);
    engine::Routine HideStartPanelAfterFade();
    std::string LotMeshId(Vector2Int size) const;

    int environmentSkinId_ = 0;
    Vector2Int levelSize_{6, 8};
    engine::Vector2 layoutSize_{6.0f, 8.0f};
    Vector2Int meshSize_{6, 8};  // the size the lot mesh was made for
    float blend_ = 0.0f;
    int creditedCoins_ = 0;
    float blendTarget_ = 0.0f;
    bool awaitingCoins_ = false;       // the win's rain is falling
    bool transitionSinceWin_ = false;  // the next level is already under way
    // A successor took over with Init(reference) and pays what is still owed; set through the
    // const reference it took over from.
    mutable bool handedOver_ = false;
    double loseGuardUntil_ = -1.0;
    engine::GameObject* lot_ = nullptr;
    engine::MeshRenderer* lotRenderer_ = nullptr;
    std::array<engine::GameObject*, 4> roads_{};
    std::array<engine::GameObject*, 4> borders_{};
    std::vector<engine::GameObject*> trees_;  // children of the lot; the extra ones inactive
    EnvironmentWinPanel* winPanel_ = nullptr;
    // Whom a rain in flight reports to: an environment that takes over from this one
    // (Init(reference)) takes over its rains too.
    std::shared_ptr<engine::Ref<EnvironmentController>> rainListener_;
    engine::TweenHandle transitionTween_;
    engine::RoutineSlot blendRoutine_;
    engine::RoutineSlot loseGuardRoutine_;
    engine::RoutineSlot startPanelRoutine_;
};

}  // namespace kit
