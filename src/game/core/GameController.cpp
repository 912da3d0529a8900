/*
 * Runs the game's progress: picks and starts levels, records wins, changes skins, moves coins and
 * answers the exit, language and donation buttons. Two saved numbers steer it: the current id is
 * the player's progress shown on the HUD, the actual id is the level really loaded, and they part
 * once progress passes the last level. `Start` loads a level on the start stage, `StartGame` puts
 * it in play, `FinishLevel` opens the win stage and advances both ids, and `NextLevel` loads what
 * they then point to. The stores behind the saved values must be handed over through `UseServices`
 * before any of this runs.
 */
#include "game/core/GameController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/StaticResets.h"
#include "engine/input/InputSystem.h"
#include "game/ads/AppodealIntrestitialManager.h"
#include "game/core/RemoteData.h"
#include "game/engagement/ActiveRate.h"
#include "game/engagement/IPAddressRange.h"
#include "game/engagement/RateHelper.h"
#include "game/level/LevelController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "game/level/TutorialController.h"
#include "game/level/TutorialHandler.h"
#include "game/level/UITouchHandler.h"
#include "game/level/WinPayout.h"
#include "game/ui/Sound.h"
#include "kit/CameraController.h"
#include "kit/LevelDatabase.h"
#include "kit/LevelPoolHandler.h"
#include "kit/SkinProducts.h"
#include "kit/StoreController.h"
#include "kit/StoreUIController.h"
#include "kit/UIController.h"
#include "kit/Vibration.h"
#include "platform/Application.h"
#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "platform/UrlOpener.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace game {

namespace {

constexpr const char* kLogSource = "GameController";

// Adds in 64 bits and clamps to the int range, so the sum itself cannot overflow: 2147483600 plus
// 100 gives 2147483647, not a negative balance.
int SaturatedSum(int balance, long long change) {
    return static_cast<int>(std::clamp<long long>(balance + change, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// Null before the controller exists or when its scene has no camera controller, so callers test
// the result and go on without moving the camera.
kit::CameraController* Camera() {
    return GameController::instance != nullptr
               ? kit::CameraController::Find(GameController::instance->scene())
               : nullptr;
}

void HideDonateButton() {
    if (AppodealIntrestitialManager::instance != nullptr &&
        AppodealIntrestitialManager::instance->Donate != nullptr) {
        AppodealIntrestitialManager::instance->Donate->SetActive(false);
    }
}

}  // namespace

// Both skin pointers are borrowed: the product they point to has to outlive its selection. They
// are null until `Start` or a selection fills them.
const kit::CarSkinProduct* GameController::characterSkinProduct = nullptr;
const kit::EnvironmentSkinProduct* GameController::environmentSkinProduct = nullptr;
std::optional<GameServices> GameController::services_;
// True from the end of `Start` until `StartGame`. While it is set, levels start with the logo, a
// skin change respawns nothing and a skip reward is refused.
bool GameController::startStage_ = false;
// True from `FinishLevel` until `StartLevelWithTransition` has set up the next level. The
// doubled-coin reward is only granted while it is set, and replays are blocked.
bool GameController::winStage_ = false;

// Replaces any earlier services, which ends references handed out by `Services()`, so callers
// should fetch them anew instead of keeping one.
void GameController::UseServices(const GameServices& services) {
    services_.emplace(services);
    engine::StaticResets::Register(&GameController::ResetStatics);
}

// Statics outlive the scene object, so they are put back by hand. After this, `UseServices` has to
// be called again before a saved value is read.
void GameController::ResetStatics() {
    services_.reset();
    characterSkinProduct = nullptr;
    environmentSkinProduct = nullptr;
    startStage_ = false;
    winStage_ = false;
}

// [SECTION] Assets and stages

const kit::LevelDatabase& GameController::LevelDatabase() {
    // The check exists only in builds with asserts on; the scene must have set the database before
    // the first call.
    assert(instance != nullptr && instance->levelDatabase != nullptr &&
           "GameController: the level database is used before the scene set it");
    return *instance->levelDatabase;
}

const kit::GameConfigurations& GameController::GameConfigurations() {
    assert(instance != nullptr && instance->gameConfigurations != nullptr &&
           "GameController: the driving settings are used before the scene set them");
    return *instance->gameConfigurations;
}

// [SECTION] Level flow

void GameController::StartGame() {
    // Leaving the start stage is what lets a skip reward hold: `RewardContext::StillHolds` refuses
    // one while `StartStage()` is true.
    startStage_ = false;
    LevelController::LoadObstaclesAndCars();
    kit::UIController::SetSkipButtonVisibility(true);
    if (kit::CameraController* camera = Camera();
        camera != nullptr && LevelController::CurrentLevel != nullptr) {
        camera->ChangeAngleToGamePosition(*LevelController::CurrentLevel);
    }
}

// Does not advance the level number itself, because `FinishLevel` has already done so; called
// without a win it loads the level of the current id again.
void GameController::NextLevel(bool withTransition) {
    if (UITouchHandler::instance != nullptr) {
        UITouchHandler::instance->firstdrag = true;
    }
    CalculateNextLevel(withTransition);
}

void GameController::Next10Level(bool withTransition) {
    if (UITouchHandler::instance != nullptr) {
        UITouchHandler::instance->firstdrag = true;
    }
    // No upper check is needed here: with 100 levels, 95 becomes 105, and `ChooseActualLevel` then
    // draws a random level to play while the HUD number stays 105.
    SetCurrentLevelId(CurrentLevelId() + 10);
    StartChosenLevel(withTransition);
}

// An id the database does not know is logged and leaves the level as it was, though the donate
// button is hidden by then. `winStage_` is not touched here; `Start` clears it itself.
void GameController::StartLevel(int levelId, bool withLogo) {
    HideDonateButton();
    const kit::Level* level = LevelDatabase().GetLevel(levelId);
    if (level == nullptr) {
        engine::Log::Error(kLogSource, "there is no level " + std::to_string(levelId) + " to start");
        return;
    }
    if (withLogo) {
        LevelController::InitLevelWithLogo(*level);
    } else {
        LevelController::InitLevel(*level);
    }
    if (kit::CameraController* camera = Camera(); camera != nullptr) {
        camera->Init(*level);
    }
    // Shows the player's progress, not `levelId`: past the last level the loaded level is a drawn
    // one and the two numbers differ.
    kit::UIController::SetLevel(CurrentLevelId());
}

void GameController::StartLevelWithTransition(int levelId) {
    HideDonateButton();
    const kit::Level* level = LevelDatabase().GetLevel(levelId);
    if (level == nullptr) {
        engine::Log::Error(kLogSource, "there is no level " + std::to_string(levelId) + " to start");
        return;
    }
    LevelController::InitLevelWithTransition(*level);
    kit::UIController::SetLevel(CurrentLevelId());
    // Cleared only once the new level is set up; an unknown id returns earlier and leaves the win
    // stage standing.
    winStage_ = false;
}

// Records a win: counts it towards the spinner, opens the win stage, then advances the level ids.
// The badge is refreshed last so that it shows a spin earned here.
void GameController::FinishLevel() {
    // The level number is read before it advances below.
    const int levelNumber = CurrentLevelId() + 1;
    SetCounterToUnlockSpinner(CounterToUnlockSpinner() + 1);
    const int cycle = instance != nullptr ? instance->ConfSetting.spinnercycle : 0;
    const int firstLevelToShow = instance != nullptr ? instance->FirstLevelToShow : 0;
    const bool firstSpinLevel = levelNumber == firstLevelToShow;
    // A remote cycle of 0 or below earns no spin (and divides nothing).
    if ((cycle > 0 && CounterToUnlockSpinner() / cycle == 1) || firstSpinLevel) {
        SetSpinnerCount(SpinnerCount() + 1);
        if (!firstSpinLevel && kit::StoreUIController::instance != nullptr) {
            kit::StoreUIController::instance->onSpinnerButtonClick();
        }
    }

    winStage_ = true;
    if (AppodealIntrestitialManager::instance != nullptr) {
        AppodealIntrestitialManager::instance->PrepareIntrestitial();
    }
    if (LevelController::instance != nullptr) {
        LevelController::instance->timeStarted = false;
    }
    if (instance != nullptr) {
        if (auto* vibration = instance->runtime().services().Get<kit::Vibration>(); vibration != nullptr) {
            vibration->Vibrate();
        }
    }

    // The current id is copied from the actual one after it advances, so winning id 6 leaves both
    // at 7. Winning the last of 100 levels, id 99, leaves both at 100, which has no level; the
    // next start replaces the actual id with a drawn one.
    SetActualLevelId(ActualLevelId() + 1);
    SetCurrentLevelId(ActualLevelId());
    RefreshSpinBadge();
}

// Stores both ids as given, without a range check, and loads nothing; an id without a level is
// dealt with when a level is next chosen or at `Start`.
void GameController::RestoreLevelIds(int currentLevelId, int actualLevelId) {
    SetCurrentLevelId(currentLevelId);
    SetActualLevelId(actualLevelId);
}

// Ends the level as skipped while its cars are still being hidden by a routine, so the win screen
// can open with cars still listed. The finished check keeps a second skip, or one after a win,
// from ending the level twice.
void GameController::SkipLevel() {
    if (LevelController::IsLevelFinished()) {
        engine::Log::Warning(kLogSource, "the level is already finished: nothing to skip");
        return;
    }
    engine::Log::Warning(kLogSource, "Skip Level Statr");
    StartRoutine(LevelObjectsSpawner::HideBounceCars());
    LevelController::EndLevel(LevelController::LevelEnd::Skipped);
}

void GameController::ReplayLevel() {
    // The HUD's replay button is still sliding out when the last car leaves: a tap on it then
    // would bring the won level's cars back under the win panel.
    if (winStage_) {
        return;
    }
    // A second tap during a running replay is dropped, so the level is not rebuilt on top of
    // itself.
    if (!LevelController::isReplaying) {
        LevelController::ReplayLevel();
    }
}

void GameController::PrevLevelDev() {
    GoBackLevelsDev(1);
}

void GameController::Prev10LevelDev() {
    GoBackLevelsDev(10);
}

void GameController::FirstLevelDev() {
    LevelController::DestroyLevel();
    SetCurrentLevelId(0);
    SetActualLevelId(0);
    StartLevel(0, startStage_);
}

// [SECTION] Skins

void GameController::SetCarSkin(const kit::CarSkinProduct& product) {
    // The address is kept, not a copy, so `product` must stay alive for as long as it is the
    // selected skin.
    characterSkinProduct = &product;
    SetCarsSkinId(product.id);
    if (kit::LevelPoolHandler* pools = LevelObjectsSpawner::Pools(); pools != nullptr) {
        // The pools are emptied and refilled with the new skin before the respawn below, which is
        // also why the saved id and pointer are set first.
        pools->DeleteMovablesPools();
        pools->InitMovablePools(LevelDatabase(), product);
    }
    // After a skip the win screen opens while the level's cars are still shrinking away: they are
    // listed, but there is no level left to put them back on.
    if (!startStage_ && !winStage_ && !LevelObjectsSpawner::IsMovablesEmpty()) {
        LevelObjectsSpawner::SpawnCars(true);
        // The tutorial's steps name the cars just destroyed; with every car back on its starting
        // cell the tutorial starts over on the new ones (elsewhere this makes every car touchable).
        if (LevelController::CurrentLevel != nullptr) {
            TutorialController::Init(*LevelController::CurrentLevel);
        }
    }
}

void GameController::SetEnvironmentSkin(const kit::EnvironmentSkinProduct& product) {
    environmentSkinProduct = &product;
    SetEnvironmentSkinId(product.id);
    LevelController::ResetEnvironment();
    if (kit::LevelPoolHandler* pools = LevelObjectsSpawner::Pools(); pools != nullptr) {
        pools->DeleteObstaclePools();
        pools->InitObstaclePools(LevelDatabase(), product);
    }
    // As with the cars: after a skip the win screen opens while the level's cars are still
    // listed, and obstacles placed now would stand on into the next level.
    if (!startStage_ && !winStage_ && !LevelObjectsSpawner::IsMovablesEmpty()) {
        LevelObjectsSpawner::SpawnObstacles(true);
    }
}

// Both the declared type and the matching cast must agree; any other product is ignored.
void GameController::OnProductSelected(const kit::StoreProduct& product) {
    if (product.type() == kit::ProductType::EnvironmentSkin &&
        product.AsEnvironmentSkinProduct() != nullptr) {
        SetEnvironmentSkin(*product.AsEnvironmentSkinProduct());
    } else if (product.type() == kit::ProductType::CharacterSkin && product.AsCarSkinProduct() != nullptr) {
        SetCarSkin(*product.AsCarSkinProduct());
    }
}

// [SECTION] Buttons and keys

void GameController::OnExitClick() {
    // Players on ids 0 and 1, or who have rated already, are never asked to rate: they quit at
    // once if `DirectExit` is set, else get the exit popup.
    if (CurrentLevelId() < 2 || ActiveRate::IsRated()) {
        if (RateHelper::Instance != nullptr && RateHelper::DirectExit) {
            engine::Log::Error(kLogSource, "---Quit---");
            if (auto* application = runtime().services().Get<platform::Application>();
                application != nullptr) {
                application->Quit();
            }
            return;
        }
        if (ExitPopUp != nullptr) {
            ExitPopUp->SetActive(true);
        }
        return;
    }
    // The rating popup takes the place of the exit popup once; the flag is cleared here, so the
    // next press falls through to the exit popup. `ExitMode` is set before the popup opens so that
    // it is in place by then.
    if (CanShowRatePopup) {
        RateHelper::ExitMode = true;
        CanShowRatePopup = false;
        ActiveRate::ActivatePop();
        return;
    }
    if (ExitPopUp != nullptr) {
        ExitPopUp->SetActive(true);
    }
}

void GameController::onLangClick() {
    if (PopUpLanguage != nullptr) {
        PopUpLanguage->SetActive(true);
    }
}

void GameController::OnDonateClick() {
    auto* opener = runtime().services().Get<platform::UrlOpener>();
    // A missing opener and a failed open end in the same warning, as the address is only opened
    // when there is an opener.
    if (opener == nullptr || !opener->Open(WebServer + kDonatePath)) {
        engine::Log::Warning(kLogSource, "the donation page could not be opened");
    }
}

// [SECTION] Persisted values

platform::LanguageType GameController::Language() const {
    if (IosBuild) {
        return platform::LanguageType::English;
    }
    // The saved choice wins; `SelectedLanguage` only stands in while none has been saved. iOS
    // builds never get here.
    return Saved(SaveKeys::kLanguage.WithDefault(SelectedLanguage));
}

void GameController::CollectCoins(int amount) {
    // Remote rewards are clamped, yet many of them still must not wrap the balance round.
    SetCoinsCount(SaturatedSum(CoinsCount(), amount));
}

void GameController::SpendCoins(int amount) {
    // Widened before the sign is turned, because the lowest int has no positive int counterpart.
    // Whether the balance covers the amount is for the caller to check: 50 less 80 passes on -30.
    SetCoinsCount(SaturatedSum(CoinsCount(), -static_cast<long long>(amount)));
}

const GameServices& GameController::Services() {
    assert(services_.has_value() && "GameController: the stores are used before UseServices");
    return *services_;
}

// [SECTION] Engine entry points

void GameController::Awake() {
    engine::StaticResets::Register(&GameController::ResetStatics);
}

// Order matters here: skins are settled before the level is built, the actual id is made loadable
// before it is used, and the stage flags are set after `StartLevel`.
void GameController::Start() {
    // Coins a win still owed when the last run ended (game/level/WinPayout.h): the level it won
    // is already counted, so they are the player's now.
    WinPayout::PayLeftover(runtime());
    IPAddressRange::IsInIran(*this, [this](bool inIran) { IsInIran = inIran; });
    StartRoutine(ReadAndCreateData(
        Http(), ServerAddress(&platform::ServerSettings::catalogue, &platform::PathSettings::catalogue),
        Services().saveData, IAds));
    // On a first launch the language popup comes first if no language has been set; the tutorial
    // character and welcome voice are started here only when that popup is not needed.
    if (FirstLunch() && !LangSetting() && !IosBuild) {
        onLangClick();
    } else if (FirstLunch()) {
        if (TutorialHandler::instance != nullptr && TutorialHandler::instance->TutorialCharacter != nullptr) {
            TutorialHandler::instance->TutorialCharacter->SetActive(true);
        }
        if (Sound::instance != nullptr) {
            Sound::instance->PlayWelcomVoice();
        }
    }

    const kit::StoreProduct* car = kit::StoreController::GetSelectedProduct(kit::ProductType::CharacterSkin);
    const kit::StoreProduct* environment =
        kit::StoreController::GetSelectedProduct(kit::ProductType::EnvironmentSkin);
    characterSkinProduct = car != nullptr ? car->AsCarSkinProduct() : nullptr;
    environmentSkinProduct = environment != nullptr ? environment->AsEnvironmentSkinProduct() : nullptr;
    if (characterSkinProduct == nullptr || environmentSkinProduct == nullptr) {
        // Without a store the built-in skins keep the game playable.
        static const kit::CarSkinProduct builtInCar = kit::SkinProducts::BuiltInCarSkin();
        static const kit::EnvironmentSkinProduct builtInEnvironment =
            kit::SkinProducts::BuiltInEnvironmentSkin();
        engine::Log::Error(kLogSource, "the store has no selected skin: the built-in skins are used");
        if (characterSkinProduct == nullptr) {
            characterSkinProduct = &builtInCar;
        }
        if (environmentSkinProduct == nullptr) {
            environmentSkinProduct = &builtInEnvironment;
        }
    }

    LevelController::Init();
    // Covers a saved id with no level, such as 100 in a database of 100. Only the actual id is
    // redrawn, and it comes before the check below, which may copy it into the current id.
    if (LevelDatabase().GetLevel(ActualLevelId()) == nullptr) {
        DrawLevelPastTheLast();
    }
    if (CurrentLevelId() < 0) {
        // Only a damaged store holds a negative level number; the level being played is the
        // best guess of the player's progress.
        engine::Log::Warning(kLogSource, "the saved level number " + std::to_string(CurrentLevelId()) +
                                             " is negative: it is set to the level being played");
        SetCurrentLevelId(ActualLevelId());
    }
    StartLevel(ActualLevelId(), true);
    startStage_ = true;
    winStage_ = false;
    RefreshSpinBadge();
    StartRoutine(ReadConfig(
        Http(),
        ServerAddress(&platform::ServerSettings::configuration, &platform::PathSettings::configuration),
        Services().saveData, ConfSetting));
}

void GameController::Update() {
    if (auto* input = runtime().services().Get<engine::InputSystem>();
        input != nullptr && input->BackKeyDown()) {
        OnExitClick();
    }
}

void GameController::OnEnable() {
    // The listener captures `this`, so `OnDisable` has to remove it with the id kept here, or a
    // later selection would call into a disabled or destroyed controller.
    productListener_ = kit::StoreController::AddProductSelectedListener(
        [this](const kit::StoreProduct& product) { OnProductSelected(product); });
}

void GameController::OnDisable() {
    kit::StoreController::RemoveProductSelectedListener(productListener_);
    productListener_ = 0;
}

// [SECTION] Internals

platform::HttpClient* GameController::Http() {
    return runtime().services().Get<platform::HttpClient>();
}

// The member pointers pick which server and path to join, so the catalogue and the configuration
// share one lookup.
std::string GameController::ServerAddress(std::string platform::ServerSettings::*server,
                                          std::string platform::PathSettings::*path) {
    const auto* settings = runtime().services().Get<platform::BuildSettings>();
    return settings != nullptr ? platform::Address(settings->servers.*server, settings->paths.*path)
                               : std::string();
}

void GameController::CalculateNextLevel(bool withTransition) {
    StartChosenLevel(withTransition);
    if (LevelController::instance != nullptr) {
        LevelController::instance->showTut();
    }
}

void GameController::ChooseActualLevel() {
    // With 100 levels, current id 42 loads level 42, while 100 and above load a drawn level and
    // leave the current id alone.
    if (CurrentLevelId() < LevelDatabase().LevelsCount()) {
        SetActualLevelId(CurrentLevelId());
    } else {
        DrawLevelPastTheLast();
    }
}

void GameController::StartChosenLevel(bool withTransition) {
    // Has to come first: it writes the actual id that both branches below read.
    ChooseActualLevel();
    UITouchHandler::SetCanReplay(false);
    if (withTransition) {
        StartLevelWithTransition(ActualLevelId());
    } else {
        StartLevel(ActualLevelId(), startStage_);
    }
}

void GameController::DrawLevelPastTheLast() {
    const int count = LevelDatabase().LevelsCount();
    const int remembered = ActualLevelId();
    if (count <= 1) {
        // A single level cannot be avoided; the loader never lets such a database through.
        SetActualLevelId(0);
        return;
    }
    engine::Random& random = instance->runtime().random();
    int drawn = remembered;
    // Draws again until the level differs from the remembered one, so the same level is not played
    // twice in a row. This needs at least two levels to be sure of ending, hence the early return
    // above.
    while (drawn == remembered) {
        drawn = random.Range(0, count);
        SetActualLevelId(drawn);
    }
}

void GameController::GoBackLevelsDev(int levels) {
    LevelController::DestroyLevel();
    // Going back stops at 0: from id 4, ten levels back gives 0. At id 0 neither number changes
    // and the same level is built again.
    if (ActualLevelId() > 0) {
        SetActualLevelId(std::max(0, ActualLevelId() - levels));
        SetCurrentLevelId(ActualLevelId());
    }
    StartLevel(ActualLevelId(), startStage_);
}

void GameController::RefreshSpinBadge() {
    if (kit::StoreUIController::instance != nullptr) {
        kit::StoreUIController::instance->UpdateSpinnerNotf(SpinnerCount());
    }
}

}  // namespace game
