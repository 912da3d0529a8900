/*
 * Takes one level from set-up through play to its finish. Init builds the environment and pools
 * that the set-ups use, so it comes first. A set-up arms the level, copying its limits into the
 * scene component's counters, and most then bring the pieces in. Cars report their exit to
 * MovableFinished, which calls EndLevel once the spawner's list is empty. EndLevel settles the
 * coins once, then runs the bookkeeping and the win screen in the order the ending needs. Level,
 * environment and finished flag are class-wide and shared by all these steps.
 */
#include "game/level/LevelController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/StaticResets.h"
#include "engine/TweenDriver.h"
#include "game/core/GameController.h"
#include "game/core/SaveKeys.h"
#include "game/engagement/ActiveRate.h"
#include "game/level/BackendMirror.h"
#include "game/level/Hint.h"
#include "game/level/LevelObjectsSpawner.h"
#include "game/level/LevelStars.h"
#include "game/level/MoveUndo.h"
#include "game/level/Targetpanel.h"
#include "game/level/TutorialController.h"
#include "game/level/UITouchHandler.h"
#include "game/level/WinPayout.h"
#include "game/ui/GameUIController.h"
#include "game/ui/ProgressController.h"
#include "game/ui/Sound.h"
#include "kit/CameraController.h"
#include "kit/EnvironmentController.h"
#include "kit/EnvironmentWinPanel.h"
#include "kit/GameAudioController.h"
#include "kit/Level.h"
#include "kit/LevelPoolHandler.h"
#include "kit/MovableController.h"
#include "kit/UIController.h"
#include "platform/GameBackend.h"
#include "platform/LanguageType.h"
#include "platform/SaveDataStore.h"

#include <exception>

namespace game {

namespace {

constexpr const char* kLogSource = "LevelController";

kit::CameraController* Camera() {
    return LevelController::instance != nullptr
               ? kit::CameraController::Find(LevelController::instance->scene())
               : nullptr;
}

int CarLength(const kit::MovableController& car) {
    return car.Data() != nullptr ? car.Data()->MovableObject().Size().y : 0;
}

}  // namespace

kit::EnvironmentController* LevelController::Environment = nullptr;
const kit::Level* LevelController::CurrentLevel = nullptr;
bool LevelController::isReplaying = false;
bool LevelController::levelFinished_ = false;
engine::RoutineSlot LevelController::setUpRoutine_;

// These members outlive the component, so they are put back by hand. Environment is only forgotten
// here, not destroyed.
void LevelController::ResetStatics() {
    Environment = nullptr;
    CurrentLevel = nullptr;
    isReplaying = false;
    levelFinished_ = false;
    setUpRoutine_.Stop();
}

bool LevelController::IsActiveProgress() {
    return GameController::Services().saveData.Load(SaveKeys::kIsActiveProgress);
}

void LevelController::SetIsActiveProgress(bool value) {
    GameController::Services().saveData.Save(SaveKeys::kIsActiveProgress, value);
}

// [SECTION] Set-up

void LevelController::Init() {
    if (instance == nullptr) {
        engine::Log::Error(kLogSource, "no level controller in the scene: no environment is built");
        return;
    }
    const kit::CarSkinProduct* carSkin = GameController::CharacterSkinProduct();
    const kit::EnvironmentSkinProduct* environmentSkin = GameController::EnvironmentSkinProduct();
    // Without a product the id comes from EnvironmentSkinId, so an environment is still built. The
    // pools below need both products and are left alone if either is missing.
    const int environmentSkinId =
        environmentSkin != nullptr ? environmentSkin->id : GameController::EnvironmentSkinId();
    Environment = &kit::EnvironmentController::CreateObject(instance->scene(), nullptr, environmentSkinId);
    kit::LevelPoolHandler* pools = LevelObjectsSpawner::Pools();
    if (pools != nullptr && carSkin != nullptr && environmentSkin != nullptr) {
        pools->InitPools(GameController::LevelDatabase(), *carSkin, *environmentSkin);
    } else {
        engine::Log::Error(kLogSource, "no pools or no selected skins: the level's pieces cannot be placed");
    }
}

// Arms the level but places no pieces. LoadObstaclesAndCars can bring them in later without arming
// it again.
void LevelController::InitLevelWithLogo(const kit::Level& level) {
    SetUpLevel(level);
    SetLimitDisplay();
    if (Environment != nullptr) {
        Environment->Init(level, true);
    }
    if (kit::LevelPoolHandler* pools = LevelObjectsSpawner::Pools(); pools != nullptr) {
        pools->ReturnEverythingToPool();
    }
}

void LevelController::InitLevel(const kit::Level& level) {
    SetUpLevel(level);
    SetLimitDisplay();
    if (Environment != nullptr) {
        Environment->Init(level, false);
    }
    // This has to come before the two spawns: run after them, it would take back the pieces just
    // placed.
    if (kit::LevelPoolHandler* pools = LevelObjectsSpawner::Pools(); pools != nullptr) {
        pools->ReturnEverythingToPool();
    }
    LevelObjectsSpawner::SpawnObstacles(true);
    LevelObjectsSpawner::SpawnCars(true);
    TutorialController::Init(*CurrentLevel);
}

// Input goes off first and comes back through BounceIn, so no swipe lands while the board is being
// replaced. SetUpLevel has to precede SetLimitDisplay, which reads the counters it fills.
void LevelController::InitLevelWithTransition(const kit::Level& level) {
    SetBoardInput(false);
    SetUpLevel(level);
    if (Environment != nullptr) {
        Environment->WinPanel().HideWinCanvas();
        Environment->NewLevelTransition(level);
    }
    BounceIn();
    SetLimitDisplay();
    kit::UIController::SetSkipButtonVisibility(true);
    if (kit::CameraController* camera = Camera(); camera != nullptr) {
        camera->ChangeAngleToGamePosition(level);
    }
}

// Needs a level armed beforehand: nothing here sets CurrentLevel, and BounceIn's delayed call
// reads it to start the tutorial.
void LevelController::LoadObstaclesAndCars() {
    SetBoardInput(false);
    if (Environment != nullptr) {
        Environment->FirstTap();
    }
    BounceIn();
}

void LevelController::DestroyLevel() {
    // A developer jump leaves the level without finishing it; its clock must not go on counting
    // down the level started next. A running clock ends at its next tick.
    if (instance != nullptr) {
        instance->timeStarted = false;
    }
    if (kit::LevelPoolHandler* pools = LevelObjectsSpawner::Pools(); pools != nullptr) {
        pools->ReturnEverythingToPool();
    }
    LevelObjectsSpawner::DisableMovables();
}

// Swaps in an environment of the selected skin. On the win and start screens the new one is
// initialised from the old one, so the old one may be destroyed only after that; during play it is
// initialised from the current level instead.
void LevelController::ResetEnvironment() {
    if (instance == nullptr || GameController::EnvironmentSkinProduct() == nullptr) {
        return;
    }
    kit::EnvironmentController* old = Environment;
    kit::EnvironmentController& replacement = kit::EnvironmentController::CreateObject(
        instance->scene(), nullptr, GameController::EnvironmentSkinProduct()->id);
    if (old != nullptr && (GameController::WinStage() || GameController::StartStage())) {
        replacement.Init(*old);
    } else if (CurrentLevel != nullptr) {
        replacement.Init(*CurrentLevel, false);
    }
    if (old != nullptr) {
        instance->Destroy(old->gameObject());
    }
    Environment = &replacement;
}

// [SECTION] Play

void LevelController::MovableFinished(kit::MovableController& car) {
    // Taken off the list before any test, so the emptiness check counts only the other cars, and a
    // report after the finish still removes its car.
    LevelObjectsSpawner::RemoveCar(car);
    // After a skip the cars still driving off report in, but the level is over: no second
    // win, and no lose panel over the win screen. During a replay every car comes back, so a car
    // that was on its way out when the replay began wins nothing either.
    if (levelFinished_ || isReplaying || instance == nullptr) {
        return;
    }
    if (LevelObjectsSpawner::IsMovablesEmpty()) {
        instance->win = true;
        // The player drove every car out: the level is won, not skipped. A skip request whose
        // video never came must not cut this win's payout to the skip's single coin.
        if (GameUIController::instance != nullptr) {
            GameUIController::instance->SkippedByVideo = false;
        }
        if (Environment != nullptr) {
            Environment->hideLose();
        }
        // Every player hears the win: the last car's exit line is Persian only, so in English
        // the level would otherwise end in silence.
        if (auto* audio = kit::GameAudioController::Find(instance->scene()); audio != nullptr) {
            audio->PlayWin();
        }
        EndLevel(LevelEnd::LastCarLeft);
    } else if (instance->MoveLimit && instance->MoveCount == 0 && LevelObjectsSpawner::InMapCars() > 0) {
        // Reached when the moves are spent but cars remain. If the fifth of five moves sends out
        // one of two cars, its report finds MoveCount at 0 and InMapCars at 1, and the panel
        // opens.
        if (Environment != nullptr && CurrentLevel != nullptr) {
            Environment->ShowLosePanel(*CurrentLevel);
        }
    }
}

void LevelController::EndLevel(LevelEnd end) {
    if (levelFinished_) {
        engine::Log::Warning(kLogSource, "the level is already finished: it is not finished again");
        return;
    }
    // Raised before any finishing step, so a car reporting in from here on cannot finish the level
    // again.
    levelFinished_ = true;
    Hint::Clear();
    // Asked once and handed to both halves, because WinCoins clears the skip flag: after a skip by
    // video a second call would give 6 or 9 instead of 1.
    const int coins = WinCoins();
    if (end == LevelEnd::LastCarLeft) {
        // Read before the bookkeeping moves the level number on to the next level.
        const int levelId = GameController::ActualLevelId();
        // The stars are awarded inside the bookkeeping, ahead of the win screen, because
        // FinishLevel puts instance->Stars on the panel.
        KeepWin(coins, [levelId] {
            AwardStars(levelId);
            GameController::FinishLevel();
        });
        FinishLevel(coins);
    } else {
        FinishLevel(coins);
        KeepWin(coins, [] { GameController::FinishLevel(); });
    }
}

void LevelController::FinishLevel(int coins) {
    SetBoardInput(false);
    // Started and not waited for: the win panel and the camera move go on while the obstacles
    // hide.
    if (instance != nullptr) {
        instance->StartRoutine(LevelObjectsSpawner::HideBounceObstacles());
    }
    if (Environment != nullptr) {
        Environment->StartBlend(0.0f, 1.0f);
    }
    if (GameUIController::instance != nullptr) {
        GameUIController::instance->setVisibilityExtraLimitButton(false);
    }

    if (Environment != nullptr && CurrentLevel != nullptr) {
        Environment->ShowWinPanel(*CurrentLevel, coins);
        const bool persian = GameController::instance != nullptr &&
                             GameController::instance->Language() == platform::LanguageType::Persian;
        Environment->WinPanel().SetStars(instance != nullptr ? instance->Stars : 0, persian);
    }
    kit::UIController::SetReplayButtonVisibility(false);
    kit::UIController::SetSkipButtonVisibility(false);
    if (kit::CameraController* camera = Camera(); camera != nullptr && CurrentLevel != nullptr) {
        camera->ChangeAngleToMenuPosition(*CurrentLevel);
    }
    AfterWinPrompts();
    // Only odd level numbers are mirrored. A win by the last car has advanced the number by now
    // and a skip has not: going from 4 to 5, the win is mirrored and the skip is not.
    if (GameController::CurrentLevelId() % 2 != 0 && instance != nullptr) {
        instance->MirrorToBackend(coins);
    }
}

void LevelController::ReplayLevel() {
    if (instance != nullptr) {
        instance->StartRoutine(instance->ReplayRoutine());
    }
}

engine::Vector3 LevelController::GetFinishPosition(const engine::GameObject& road) {
    if (Environment == nullptr) {
        engine::Log::Error(kLogSource, "no environment: the road's own place stands for its end");
        return road.transform().Position();
    }
    return Environment->GetFinishPosition(road);
}

// Looks for a car on the same road that is already finishing and too near to `car`. Cars that are
// themselves waiting are passed over, so two waiting cars do not hold each other back.
bool LevelController::IsOtherFinishingMovableClose(const kit::MovableController& car) {
    const engine::GameObject* road = car.Road();
    if (road == nullptr) {
        return false;
    }
    const engine::Vector3 finish = GetFinishPosition(*road);
    const engine::Vector3 position = car.transform().Position();
    const float carToFinish = glm::distance(position, finish);
    for (const engine::Ref<kit::MovableController>& entry : LevelObjectsSpawner::movables) {
        const kit::MovableController* other = entry.Get();
        if (other == nullptr || other == &car || !other->IsFinishing() ||
            other->IsWaitingForOtherCarToPass() || other->Road() != road) {
            continue;
        }
        const int otherLength = CarLength(*other);
        const engine::Vector3 otherPosition = other->transform().Position();
        // Another car that is ahead by more than its own length is ignored. If it is 3 long and 20
        // from the end, the bound is 23: a car 24 away skips it, while one 22 away goes on to the
        // nearness test.
        if (carToFinish > glm::distance(otherPosition, finish) + static_cast<float>(otherLength)) {
            continue;
        }
        // Half the summed lengths in whole numbers, plus 10: lengths 3 and 2 give 5 / 2 + 10 = 12.
        // A distance of 11.9 between the two positions is close, 12 is not.
        const int closeDistance = (otherLength + CarLength(car)) / 2 + 10;
        if (glm::distance(position, otherPosition) < static_cast<float>(closeDistance)) {
            return true;
        }
    }
    return false;
}

void LevelController::PlayCrashSound() {
    // CrashCount is the key into CrashPercent, so the bound of 4 keeps the lookup on the keys the
    // map starts with; operator[] would insert a missing one as 0. On the second crash a draw of
    // 49 plays a voice and a draw of 50 sounds the horn. The count rises either way.
    if (CrashCount <= 4 && !CrashSoundPlayed) {
        const int draw = runtime().random().Range(0, 100);
        if (draw < CrashPercent[CrashCount]) {
            if (Sound::instance != nullptr) {
                Sound::instance->playRandomCrashVoice();
            }
            CrashSoundPlayed = true;
        } else if (auto* audio = kit::GameAudioController::Find(scene()); audio != nullptr) {
            audio->PlayHorn();
        }
    } else if (auto* audio = kit::GameAudioController::Find(scene()); audio != nullptr) {
        audio->PlayHorn();
    }
    ++CrashCount;
}

// Besides 3, the id plus one must be a multiple of 7 above 10: 13 gives 14 and passes, as do 20
// and 27, but 6 gives 7 and fails the bound.
bool LevelController::IsRatePromptLevel(int currentLevelId) {
    return currentLevelId == 3 || (currentLevelId + 1 > 10 && (currentLevelId + 1) % 7 == 0);
}

// None of these numbers passes IsRatePromptLevel, so one win opens at most one of the two popups.
// Check a new number against that rule.
bool LevelController::IsFollowPromptLevel(int currentLevelId) {
    return currentLevelId == 6 || currentLevelId == 19 || currentLevelId == 29;
}

void LevelController::showTut() {
    if (CurrentLevel == nullptr || TutorialController::instance == nullptr) {
        return;
    }
    if (CurrentLevel->ShowMoveTutorial) {
        TutorialController::instance->showMoveTut();
    }
    if (CurrentLevel->ShowTimeTutorial) {
        TutorialController::instance->showTimeTut();
    }
}

void LevelController::StartUntilNextSetUp(engine::Component& owner, engine::Routine routine) {
    setUpRoutine_.Start(owner, std::move(routine));
}

// With a balance of 120 and a win of 9, 129 is sent. The balance is widened before the addition,
// so the sum is not limited to int.
void LevelController::MirrorToBackend(int coins) {
    // The win's coins are still raining: they are counted here, once, whatever the rain has
    // credited by the time the backend answers.
    BackendMirror::Of(runtime()).Mirror(
        {static_cast<long long>(GameController::CoinsCount()) + coins, GameController::CurrentLevelId()},
        {&OnVcUpdate, &OnApiCallError});
}

void LevelController::OnVcUpdate() {
    engine::Log::Info(kLogSource, "Currency And Level Added");
}

// Each detail becomes one line of text: key "name" with values "a" and "b" gives "name: a b". With
// no details the status and message are still logged.
void LevelController::OnApiCallError(const platform::BackendError& error) {
    std::string details;
    for (const auto& [key, values] : error.errorDetails) {
        std::string entry = key + ":";
        for (const std::string& value : values) {
            entry += " " + value;
        }
        details += entry + " \n";
    }
    engine::Log::Error(kLogSource, "ProfileSaver => HTTP:" + std::to_string(error.httpCode) + "\n ERROR:" +
                                       error.error + " -- " + error.errorMessage + "\n " + details + "\n");
}

void LevelController::Awake() {
    engine::StaticResets::Register(&LevelController::ResetStatics);
}

// [SECTION] Internals

void LevelController::SetUpLevel(const kit::Level& level) {
    levelFinished_ = false;
    ArmLevel(level);
}

// Shared by set-ups and replays; the finished flag is left to SetUpLevel. The level is kept by
// address, so it must outlive its play. The last try's routine, undo record and hint are dropped
// even when there is no component to hold counters.
void LevelController::ArmLevel(const kit::Level& level) {
    CurrentLevel = &level;
    setUpRoutine_.Stop();
    if (MoveUndo::instance != nullptr) {
        MoveUndo::instance->Forget();
    }
    Hint::Clear();
    if (instance == nullptr) {
        return;
    }
    instance->MoveLimit = level.MoveLimit;
    instance->TimeLimit = level.TimerLimit;
    instance->TimeCount = level.LimitTimeSecound;
    instance->MoveCount = level.CountMoveLimit;
    instance->CrashSoundPlayed = false;
    // One, not zero, because PlayCrashSound uses the count as a key and CrashPercent starts at 1.
    instance->CrashCount = 1;
    instance->PreLoseShowed = false;
    instance->win = false;
    instance->MovesUsed = 0;
    instance->Stars = 0;
}

// A move limit takes the text before a time limit does: with 12 moves left it reads "12". With
// neither limit the text is empty.
void LevelController::SetLimitDisplay() {
    if (instance == nullptr || Targetpanel::Instance == nullptr) {
        return;
    }
    std::string text;
    if (instance->MoveLimit) {
        text = std::to_string(instance->MoveCount);
    } else if (instance->TimeLimit) {
        text = std::to_string(instance->TimeCount);
    }
    Targetpanel::Instance->setTarget(instance->MoveLimit || instance->TimeLimit, text, instance->TimeLimit);
}

void LevelController::SetBoardInput(bool enabled) {
    UITouchHandler::SetEnabled(enabled);
}

// Cars and obstacles come in side by side. Input waits for a fixed second, not for those routines,
// so a slower bounce-in needs a larger kInputDelay.
void LevelController::BounceIn() {
    if (instance == nullptr) {
        return;
    }
    instance->StartRoutine(LevelObjectsSpawner::SpawnBounceCars());
    instance->StartRoutine(LevelObjectsSpawner::SpawnBounceObstacles());
    instance->runtime()
        .tweens()
        .DelayedCall(kInputDelay,
                     [] {
                         SetBoardInput(true);
                         // Read when the delay ends, so the tutorial belongs to the level current
                         // at that moment.
                         if (CurrentLevel != nullptr) {
                             TutorialController::Init(*CurrentLevel);
                         }
                     })
        .SetTarget(*instance);
}

// The larger sum needs more than 8 cars: 8 cars pay 6 coins, 9 cars pay 9. A skip by video
// replaces either with 1 and uses up the flag, so the next win pays in full.
int LevelController::WinCoins() {
    const int cars = CurrentLevel != nullptr ? static_cast<int>(CurrentLevel->MovableObjects().size()) : 0;
    int coins = cars > kManyCars ? kManyCarsCoins : kFewCarsCoins;
    if (GameUIController::instance != nullptr && GameUIController::instance->SkippedByVideo) {
        coins = kSkippedByVideoCoins;
        GameUIController::instance->SkippedByVideo = false;
    }
    return coins;
}

void LevelController::KeepWin(int coins, const std::function<void()>& advance) {
    // The coins are credited later, on the win screen: what the win owes is kept with the
    // advance, so a run ended in between loses neither (WinPayout.h).
    if (instance != nullptr) {
        WinPayout::RecordWin(instance->runtime(), coins, advance);
    } else {
        // There is no runtime to record a payout with, but the bookkeeping must still run or the
        // game would not move on.
        advance();
    }
}

// Has to run while MovesUsed still holds this try's count, since arming a level sets it back to 0.
void LevelController::AwardStars(int levelId) {
    if (instance == nullptr || CurrentLevel == nullptr) {
        return;
    }
    instance->Stars = LevelStars::StarsFor(instance->MovesUsed, CurrentLevel->optimalMoves);
    if (instance->Stars == 0) {
        engine::Log::Warning(kLogSource, "the level has no known optimum: the win earns no stars");
        return;
    }
    LevelStars::KeepBest(GameController::Services().saveData, levelId, instance->Stars);
}

void LevelController::AfterWinPrompts() {
    const int level = GameController::CurrentLevelId();
    if (IsRatePromptLevel(level) && !ActiveRate::IsRated()) {
        ActiveRate::ActivatePop();
    }
    if (IsFollowPromptLevel(level) && !ActiveRate::IsFollowedInsta()) {
        // Marked before it opens, so it is not offered again. The rating popup gets no mark here
        // and returns at each rating level until IsRated is true.
        ActiveRate::SetIsFollowedInsta(true);
        ActiveRate::ActivateInstaPop();
    }
    if (IsActiveProgress() && ProgressController::instance != nullptr) {
        // The progress bar is decoration: whatever goes wrong in it, the win goes on.
        try {
            ProgressController::instance->IncreseAmount();
        } catch (const std::exception& error) {
            engine::Log::Warning(kLogSource, std::string("the progress bar failed: ") + error.what());
        } catch (...) {
            engine::Log::Warning(kLogSource, "the progress bar failed");
        }
    }
}

// isReplaying stays up across both waits, and meanwhile MovableFinished removes cars without
// declaring a win or a loss.
engine::Routine LevelController::ReplayRoutine() {
    if (CurrentLevel == nullptr) {
        co_return;
    }
    isReplaying = true;
    ArmLevel(*CurrentLevel);
    // Must follow ArmLevel, which sets it to false.
    PreLoseShowed = true;
    co_await LevelObjectsSpawner::HideBounceCars();
    // A car skin chosen while the cars went away has put the level's cars back on their starting
    // cells already; placing them again would leave a second set standing under the first.
    if (LevelObjectsSpawner::IsMovablesEmpty()) {
        co_await LevelObjectsSpawner::SpawnBounceCars();
    }
    isReplaying = false;
}

}  // namespace game
