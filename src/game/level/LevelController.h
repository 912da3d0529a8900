#pragma once
// Runs one level from set-up to its end: holds the level being played and the lot's environment,
// copies the level's move or time limit into per-level counters, has the spawner place the
// pieces, hears from the cars when one has driven off, declares the win when none is left, pays
// the level's coins and triggers the prompts, the progress bar and the backend mirror that follow
// a win, and replays a level on request.
//
// The operations are class-wide and reach the one component through `instance`, which is set as
// it wakes so that the game controller's start-up (its first frame) finds it.
//
// A level is finished once, through EndLevel: the one record of it is IsLevelFinished, cleared only
// when a level is set up (a replay does not clear it). A skip finishes the level while its cars
// are still being hidden, and a car that was already driving off may reach the end of its road
// afterwards and leave the list empty: that report is taken (the car leaves the list) but it is no
// second win, and no second count of the level.

#include <functional>
#include <map>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/RoutineSlot.h"
#include "engine/SingleInstance.h"

namespace engine {
class GameObject;
}
namespace platform {
struct BackendError;
}
namespace kit {
class EnvironmentController;
class Level;
class MovableController;
}  // namespace kit

namespace game {

class LevelController : public engine::SingleInstance<LevelController> {
public:
    // Input comes back this long after a bounce-in starts.
    static constexpr float kInputDelay = 1.0f;
    // Coins of a win: more than this many cars pay the larger amount.
    static constexpr int kManyCars = 8;
    static constexpr int kFewCarsCoins = 6;
    static constexpr int kManyCarsCoins = 9;
    static constexpr int kSkippedByVideoCoins = 1;

    static inline LevelController*& instance = singleInstance_;
    static kit::EnvironmentController* Environment;
    static const kit::Level* CurrentLevel;
    static bool isReplaying;

    // Chance in percent of a crash voice on the n-th car crash of a level.
    std::map<int, int> CrashPercent{{1, 20}, {2, 50}, {3, 70}, {4, 90}};
    bool MoveLimit = false;
    bool TimeLimit = false;
    int MoveCount = 0;  // moves left
    int TimeCount = 0;  // seconds left
    bool PreLoseShowed = false;
    bool win = false;
    int CrashCount = 1;
    bool CrashSoundPlayed = false;
    bool timeStarted = false;
    // Moves made on this try (since the set-up or the replay): every swipe that counts against a
    // limit counts here, a swipe into a wall too. The stars of a win come from it.
    int MovesUsed = 0;
    // The stars of the win on the screen (game/level/LevelStars.h); 0 before a win and for a skip.
    int Stars = 0;

    static void ResetStatics();

    // The saved "IsActiveProgress" (default true): the progress bar advances at each win.
    static bool IsActiveProgress();
    static void SetIsActiveProgress(bool value);

    // [Set-up]
    // The environment of the selected environment skin and the object pools of both skins.
    static void Init();
    static void InitLevelWithLogo(const kit::Level& level);
    static void InitLevel(const kit::Level& level);
    static void InitLevelWithTransition(const kit::Level& level);
    static void LoadObstaclesAndCars();
    static void DestroyLevel();
    static void ResetEnvironment();

    // [Play]
    static void MovableFinished(kit::MovableController& car);
    // How a level ended. After the last car the game controller's bookkeeping runs first, then the
    // win screen; a skip shows the win screen first, so its prompts see the level number before
    // the bookkeeping advances it.
    enum class LevelEnd { LastCarLeft, Skipped };
    // Finishes the level being played, both halves in the order `end` needs, unless it has been
    // finished since its set-up (then only a warning).
    static void EndLevel(LevelEnd end);
    // The win screen half of a finish: win panel, its `coins`, prompts, progress bar, backend
    // mirror.
    static void FinishLevel(int coins);
    static void ReplayLevel();
    static engine::Vector3 GetFinishPosition(const engine::GameObject& road);
    static bool IsOtherFinishingMovableClose(const kit::MovableController& car);
    // The crash rule for a moving car that hit something other than an obstacle: a crash voice
    // by chance on the first four such crashes of a level, until one has played; else the horn.
    void PlayCrashSound();
    void showTut();
    // Whether a win that leaves CurrentLevelID at `currentLevelId` opens the rating popup (unless
    // rated) or the follow popup (unless shown before).
    static bool IsRatePromptLevel(int currentLevelId);
    static bool IsFollowPromptLevel(int currentLevelId);

    // The HUD's limit display from the armed counters: limited, the moves or seconds left, is-time.
    static void SetLimitDisplay();

    // Whether the level being played has been finished (won or skipped) since its set-up.
    static bool IsLevelFinished() { return levelFinished_; }
    // Starts `routine` on `owner` for the level's current set-up: the next set-up (a replay, the
    // next level) ends it, and so does starting another one.
    static void StartUntilNextSetUp(engine::Component& owner, engine::Routine routine);

    // The mirror of the coin balance (with `coins` still to be credited) and the level number to
    // the game backend, when the runtime has one (game/level/BackendMirror.h).
    void MirrorToBackend(int coins);
    // Backend answers of the mirror.
    static void OnVcUpdate();
    static void OnApiCallError(const platform::BackendError& error);

protected:
    void Awake() override;

private:
    // A new level: armed and not finished.
    static void SetUpLevel(const kit::Level& level);
    static void ArmLevel(const kit::Level& level);
    static void SetBoardInput(bool enabled);
    static void BounceIn();
    static int WinCoins();
    // Runs the win's bookkeeping `advance` and keeps the `coins` it owes with it.
    static void KeepWin(int coins, const std::function<void()>& advance);
    // The stars of a win by the last car, kept as the best of level `levelId` when they beat it.
    static void AwardStars(int levelId);
    static void AfterWinPrompts();
    engine::Routine ReplayRoutine();

    static bool levelFinished_;
    static engine::RoutineSlot setUpRoutine_;
};

}  // namespace game
