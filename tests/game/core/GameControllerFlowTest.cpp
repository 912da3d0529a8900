/*
 * Plays small levels in a running scene and checks what the game controller makes of finishes,
 * skips, replays, back keys, popups and store choices. A test seeds settings or services, calls
 * Load, then acts through taps, swipes or the controller and lets frames run before it looks at
 * the outcome. Seeding comes before Load because the level to play and the start-up requests are
 * settled while it runs. Level, car and obstacle state is reached through static members of
 * GameController, LevelController and LevelObjectsSpawner, so the checks read the same state as
 * the game.
 */
#include "game/level/FlowFixture.h"

#include "doubles/RecordingHttpClient.h"
#include "doubles/RecordingUrlOpener.h"
#include "engine/input/Key.h"
#include "game/core/SaveKeys.h"
#include "kit/EnvironmentWinPanel.h"
#include "kit/ObstacleController.h"
#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "platform/UrlOpener.h"

namespace game::testing {
namespace {

class GameControllerFlow : public FlowFixture {};

TEST_F(GameControllerFlow, FirstLaunchAsksForTheLanguageUntilOneIsPicked) {
    // The language flag is not in the save data here, and its default is false, so loading opens
    // the popup.
    Load(OneCarLevels(2));
    EXPECT_TRUE(languagePopup->activeSelf());
    // A level is already laid out behind the popup: level 0 waits in the start stage although no
    // language has been picked.
    EXPECT_TRUE(GameController::StartStage());
    EXPECT_FALSE(GameController::WinStage());
    EXPECT_EQ(PlayedLevel(), 0);
}

TEST_F(GameControllerFlow, LanguagePickedOnAnEarlierLaunchOpensNoPopup) {
    // The flag has to be stored before Load, which decides whether the popup opens.
    saveData_.Save(SaveKeys::kLangSetting, true);
    Load(OneCarLevels(2));
    EXPECT_FALSE(languagePopup->activeSelf());
}

// A relaunch right after the last level was won: ActualLevelID points past the database.
TEST_F(GameControllerFlow, PastTheLastLevelARandomLevelIsPlayedAndTheNumbersGoOnFromIt) {
    // Three levels have the indices 0 to 2, so 3 is one past the end.
    SetSetting(Key::CurrentLevelID, 3);
    SetSetting(Key::ActualLevelID, 3);
    Load(OneCarLevels(3));
    const int drawn = Setting(Key::ActualLevelID);
    // The draw is random, so only its range can be checked. These are assertions because the
    // arithmetic on drawn further down needs a valid index.
    ASSERT_GE(drawn, 0);
    ASSERT_LT(drawn, 3);
    EXPECT_EQ(PlayedLevel(), drawn);
    EXPECT_EQ(Setting(Key::CurrentLevelID), 3) << "the shown number stays in sequence";

    TapToStart();
    controller->SkipLevel();
    // The finish takes both numbers from the level that was played, so the shown number leaves its
    // sequence here: with drawn = 1 it goes from 3 to 2.
    EXPECT_EQ(Setting(Key::ActualLevelID), drawn + 1);
    EXPECT_EQ(Setting(Key::CurrentLevelID), drawn + 1);
    GameController::NextLevel(true);
    // With drawn = 0 or 1 the next index exists and is known. With drawn = 2 the next one is 3,
    // past the end again, so another level is drawn and the test can only ask that one is played.
    if (drawn + 1 < 3) {
        EXPECT_EQ(PlayedLevel(), drawn + 1) << "the level after the random one follows in order";
    } else {
        EXPECT_NE(PlayedLevel(), -1);
    }
}

TEST_F(GameControllerFlow, DamagedLevelNumbersStartAPlayableLevelWithAMatchingNumber) {
    // Both numbers are damaged alike, so neither can serve to repair the other.
    SetSetting(Key::CurrentLevelID, -5);
    SetSetting(Key::ActualLevelID, -5);
    Load(OneCarLevels(3));
    // Which level replaces -5 is left open. What counts is that the stored index, the level in
    // play and the shown number agree.
    const int played = Setting(Key::ActualLevelID);
    EXPECT_EQ(PlayedLevel(), played);
    EXPECT_EQ(Setting(Key::CurrentLevelID), played);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "is negative"));
    TapToStart();
    // Finishing and moving on shows that the repaired numbers also lead to a next level.
    controller->SkipLevel();
    GameController::NextLevel(true);
    EXPECT_NE(PlayedLevel(), -1);
}

TEST_F(GameControllerFlow, JumpOfTenPastTheLastNeverDrawsTheLevelItLeaves) {
    Load(OneCarLevels(2));
    // With two levels each jump of ten lands past the end and causes a draw, and the level being
    // left must not be in it, so 0 and 1 take turns. A draw over both levels would get through all
    // eight rounds by luck only once in 256 runs.
    for (int jump = 0; jump < 8; ++jump) {
        const int before = Setting(Key::ActualLevelID);
        GameController::Next10Level(false);
        EXPECT_NE(Setting(Key::ActualLevelID), before);
        EXPECT_EQ(PlayedLevel(), Setting(Key::ActualLevelID));
    }
    // The shown number ignores the draws and grows by ten a jump: 8 * 10 = 80.
    EXPECT_EQ(Setting(Key::CurrentLevelID), 80);
}

TEST_F(GameControllerFlow, NextLevelWithoutAFinishStartsTheSameLevelAgain) {
    Load(OneCarLevels(3));
    TapToStart();
    // Nothing was finished, so the level numbers have not moved and the level to start is still 0.
    GameController::NextLevel(false);
    EXPECT_EQ(PlayedLevel(), 0);
    // One car means that the set from before the restart was cleared; a leftover set would make it
    // two.
    EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 1);
    EXPECT_FALSE(UITouchHandler::CanReplay());
}

TEST_F(GameControllerFlow, DeveloperNavigationMovesBothNumbersAndStopsAtTheFirstLevel) {
    struct Case {
        int from;
        // The navigation functions are static members, so plain function pointers can hold them.
        void (*navigate)();
        int to;
    };
    // Going back stops at 0 instead of turning negative: 5 - 10 would be -5, and 0 - 1 would be
    // -1.
    const Case cases[] = {
        {5, &GameController::PrevLevelDev, 4},   {0, &GameController::PrevLevelDev, 0},
        {5, &GameController::Prev10LevelDev, 0}, {0, &GameController::Prev10LevelDev, 0},
        {5, &GameController::FirstLevelDev, 0},
    };
    Load(OneCarLevels(6));
    TapToStart();
    for (const Case& c : cases) {
        // Only the stored numbers are set, not the level in play. In the second case level 4 still
        // stands from the first one while the numbers say 0, so PlayedLevel shows that navigating
        // really loaded the target.
        SetSetting(Key::ActualLevelID, c.from);
        SetSetting(Key::CurrentLevelID, c.from);
        c.navigate();
        EXPECT_EQ(Setting(Key::ActualLevelID), c.to) << "from " << c.from;
        EXPECT_EQ(Setting(Key::CurrentLevelID), c.to) << "from " << c.from;
        EXPECT_EQ(PlayedLevel(), c.to) << "from " << c.from;
        EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 1) << "placed at once during play";
    }
}

TEST_F(GameControllerFlow, BackKeyOnTheFirstTwoLevelsOpensTheExitPopupOrQuitsWhenArmed) {
    Load(OneCarLevels(3));
    Input().InjectBackKey();
    // Injecting the key only queues input; frames have to run before the controller can act on it.
    Advance(runtime_->frameTime() * 2);
    EXPECT_TRUE(exitPopup->activeSelf());
    EXPECT_EQ(application_->quits, 0);

    // The rating popup arms the direct exit; it has been open once, so its helper is awake.
    engine::GameObject& ratePopup = runtime_->scene().FindObjectOfType<RateHelper>(true)->gameObject();
    ratePopup.SetActive(true);
    ratePopup.SetActive(false);
    // Set after the popup has opened and closed, so that nothing it does on the way can change the
    // flag before the key arrives.
    RateHelper::DirectExit = true;
    Input().InjectBackKey();
    Advance(runtime_->frameTime() * 2);
    // The application double counts the requests to quit, so the test goes on after one.
    EXPECT_EQ(application_->quits, 1);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "---Quit---"));
}

TEST_F(GameControllerFlow, BackKeyFromLevelThreeOpensTheRatingOnceThenTheExitPopup) {
    // Level three has index 2, because the stored numbers count from 0.
    SetSetting(Key::CurrentLevelID, 2);
    SetSetting(Key::ActualLevelID, 2);
    Load(OneCarLevels(3));
    Input().InjectBackKey();
    Advance(runtime_->frameTime() * 2);
    EXPECT_TRUE(RateHelper::ExitMode);
    // The first press uses up this permission, which is why the second press below ends at the
    // exit popup.
    EXPECT_FALSE(controller->CanShowRatePopup);
    EXPECT_FALSE(exitPopup->activeSelf());

    Input().InjectBackKey();
    Advance(runtime_->frameTime() * 2);
    EXPECT_TRUE(exitPopup->activeSelf());
    EXPECT_EQ(application_->quits, 0);
}

TEST_F(GameControllerFlow, DonateButtonOpensTheDonationPageOfTheStudiosServer) {
    Load(OneCarLevels(2));
    controller->OnDonateClick();
    // Without an opener among the services a click ends in a warning and nothing else.
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "could not be opened")) << "no browser here";
    // The runtime owns the double and hands back the interface, so the cast is needed to read what
    // was recorded.
    auto& opener = static_cast<doubles::RecordingUrlOpener&>(
        runtime_->services().Add<platform::UrlOpener>(std::make_unique<doubles::RecordingUrlOpener>()));
    // The address is put together at the click, so a server set after loading still counts.
    controller->WebServer = "https://example.test";
    controller->OnDonateClick();
    // The list holds one entry: the first click came before the opener was installed and is not
    // made up for.
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.test/parkingdonate"});
}

// The first frame asks the country and starts the catalogue download, then (once the level is
// laid out) the configuration's, at the build settings' servers; play goes on while they run.
TEST_F(GameControllerFlow,
       StartUpAsksTheCountryAndDownloadsTheCatalogueAndTheConfigurationFromTheSettingsServers) {
    platform::BuildSettings settings;
    // This server ends in a slash and the other two do not. The requests checked below have a
    // single slash at the join in both forms.
    settings.servers.configuration = "https://config.example.test/";
    settings.servers.catalogue = "https://wall.example.test";
    settings.servers.web = "https://web.example.test";
    runtime_->services().Add(std::make_unique<platform::BuildSettings>(settings));
    auto http = std::make_unique<doubles::RecordingHttpClient>();
    // Taken before the move, which leaves http null. The runtime owns the client from then on and
    // keeps it alive for the test.
    doubles::RecordingHttpClient& client = *http;
    platform::InstallHttpClient(*runtime_, std::move(http));
    client.Answer("https://web.example.test/ipcheck.php?p=country", "Iran");
    client.Answer("https://config.example.test/download/config_parking.json", R"({"spinnercycle": 4})");
    client.Answer("https://wall.example.test/mirel/wall/InternalAds.json", R"([{"Id": 7, "Name": "Golf"}])");

    Load(OneCarLevels(2));
    // An assertion, because the lines below index into the list.
    ASSERT_EQ(client.Requests().size(), 3u);
    EXPECT_EQ(client.Requests()[0].address, "https://web.example.test/ipcheck.php?p=country");
    EXPECT_EQ(client.Requests()[1].address, "https://wall.example.test/mirel/wall/InternalAds.json");
    EXPECT_EQ(client.Requests()[2].address, "https://config.example.test/download/config_parking.json");
    EXPECT_EQ(controller->ConfSetting.spinnercycle, 30) << "the built-in record until the answer";
    Advance(runtime_->frameTime() * 2);
    EXPECT_EQ(controller->ConfSetting.spinnercycle, 4);
    ASSERT_EQ(controller->IAds.size(), 1u);
    EXPECT_EQ(controller->IAds[0].Id, 7);
    EXPECT_TRUE(controller->IsInIran);
}

// Finishes are counted toward the next free spin; the first level's finish always earns one.
TEST_F(GameControllerFlow, FreeSpinsAreEarnedByTheCycleAndByTheFirstLevelToShow) {
    struct Case {
        int levelId;
        int counterBefore;
        int cycle;
        int spinsEarned;
    };
    // Whole-number division of the new counter by the cycle tells the rows for level id 4 apart:
    // 29 / 30 is 0 and earns nothing, 30 / 30 and 59 / 30 are 1 and earn a spin, 60 / 30 is 2 and
    // earns none.
    const Case cases[] = {
        {0, 0, 30, 1},   // level number 1 = FirstLevelToShow
        {4, 28, 30, 0},  // the 29th finish
        {4, 29, 30, 1},  // the 30th
        {4, 58, 30, 1},  // the 59th, never spun
        {4, 59, 30, 0},  // the 60th
        {4, 5, 0, 0},    // a cycle of 0 earns nothing
        {4, -6, -5, 0},  // nor does one below 0 (a damaged counter would meet it at -5 / -5)
    };
    Load(OneCarLevels(6));
    for (const Case& c : cases) {
        SetSetting(Key::CurrentLevelID, c.levelId);
        SetSetting(Key::ActualLevelID, c.levelId);
        GameController::StartLevel(c.levelId, false);
        // Cycle, counter and spins are set between the start and the finish, so nothing that
        // starting a level does can mix into them.
        controller->ConfSetting.spinnercycle = c.cycle;
        GameController::SetCounterToUnlockSpinner(c.counterBefore);
        // Starting from 0 makes the count after the finish equal to the spins earned by it.
        GameController::SetSpinnerCount(0);
        GameController::FinishLevel();
        EXPECT_EQ(GameController::SpinnerCount(), c.spinsEarned) << "counter " << c.counterBefore;
        // The counter moves on by one whether or not a spin was earned, also with a cycle of 0 or
        // below.
        EXPECT_EQ(GameController::CounterToUnlockSpinner(), c.counterBefore + 1);
        EXPECT_EQ(Setting(Key::CurrentLevelID), c.levelId + 1);
        EXPECT_TRUE(GameController::WinStage());
    }
}

TEST_F(GameControllerFlow, CarSkinChosenMidLevelPutsEveryCarBackWithoutResettingTheMoves) {
    // Two cars and a limit of five moves: driving one off leaves one car and four moves, so a
    // reset of either number would show.
    Load(R"([{"size": [3, 4], "movableObjects": [[0, 0, 0, 0], [0, 2, 0, 0]], "MoveLimit": true,
              "CountMoveLimit": 5}, {"size": [3, 4], "movableObjects": [[0, 1, 0, 0]]}])");
    TapToStart();
    DriveOff({Swipe::Up});
    ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 1);
    ASSERT_EQ(levelController->MoveCount, 4);

    const kit::StoreProduct* second = store->FindProduct(kit::ProductType::CharacterSkin, 1);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(store->SelectProduct(*second));
    Advance(runtime_->frameTime());

    EXPECT_EQ(GameController::CharacterSkinProduct()->id, 1);
    EXPECT_EQ(Setting(Key::CarSkinID), 1);
    // The car that had already driven off is back as well.
    ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 2);
    const auto& records = LevelController::CurrentLevel->MovableObjects();
    for (int i = 0; i < 2; ++i) {
        const kit::MovableController* car = LevelObjectsSpawner::GetCar(i);
        const kit::MovableObjectData& record = records[static_cast<std::size_t>(i)];
        // The expected place is worked out from the level's own record, so the test holds no world
        // coordinates. GetCar(i) has to match record i for this to work.
        const engine::Vector3 start =
            kit::MovableController::GridToWorld(record.MovableObject().Size(), record.Position(),
                                                record.Angle(), LevelController::CurrentLevel->Size());
        EXPECT_NEAR(car->transform().Position().x, start.x, 1e-4f);
        EXPECT_NEAR(car->transform().Position().z, start.z, 1e-4f);
        EXPECT_TRUE(car->gameObject().activeSelf());
    }
    // Both cars stand at their start again, yet the move spent on the first one stays spent; a
    // reset would read 5.
    EXPECT_EQ(levelController->MoveCount, 4);
}

// The skin change destroys the cars the replay is still popping in; the new skin's cars stand at
// full size, one set of them, and the replay touches nothing destroyed.
TEST_F(GameControllerFlow, CarSkinChosenWhileTheReplayBringsTheCarsBackLeavesOneFullSizeSet) {
    Load(R"([{"size": [3, 4], "movableObjects": [[0, 0, 0, 0], [0, 2, 0, 0]]},
             {"size": [3, 4], "movableObjects": [[0, 1, 0, 0]]}])");
    TapToStart();
    GameController::ReplayLevel();
    ASSERT_TRUE(LevelObjectsSpawner::IsHidingCars());
    // The replay first hides the cars and then brings them back. Stepping stops at the change
    // between the two, and the limit turns a replay that gets stuck into a failure instead of a
    // hang.
    ASSERT_TRUE(StepUntil([] { return !LevelObjectsSpawner::IsHidingCars(); }, 3.0));
    // Makes sure the skin is chosen during the second half; with the replay already over, the test
    // would prove nothing.
    ASSERT_TRUE(LevelController::isReplaying);
    ASSERT_TRUE(store->SelectProduct(*store->FindProduct(kit::ProductType::CharacterSkin, 1)));
    ASSERT_TRUE(StepUntil([] { return !LevelController::isReplaying; }, 3.0));
    // Extra time for any late step of the replay that could still reach a destroyed car.
    Advance(1.0);

    ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const kit::MovableController* car = LevelObjectsSpawner::GetCar(i);
        ASSERT_NE(car, nullptr) << i;
        EXPECT_TRUE(car->gameObject().activeSelf()) << i;
        EXPECT_NEAR(car->transform().LocalScale().x, 1.0f, 1e-4f) << i;
    }
    // Counted in the scene and not in the spawner's list, because a car left over from the old
    // skin need not be listed any more.
    int standing = 0;
    for (engine::GameObject* root : runtime_->scene().RootObjects()) {
        standing += static_cast<int>(root->GetComponentsInChildren<kit::MovableController>().size());
    }
    EXPECT_EQ(standing, 2);
}

// After a skip the cars are still shrinking away as the win screen opens: a car skin chosen then
// has no level to put cars back on, neither on the win screen nor under the next level's cars.
TEST_F(GameControllerFlow, CarSkinChosenAsASkippedLevelsCarsGoAwayPlacesNoCars) {
    Load(R"([{"size": [3, 4], "movableObjects": [[0, 0, 0, 0], [0, 2, 0, 0]]},
             {"size": [3, 4], "movableObjects": [[0, 1, 0, 0]]}])");
    TapToStart();
    controller->SkipLevel();
    // No frame may run between the skip and this choice, or the cars would have begun to go and
    // the moment under test would shift.
    ASSERT_TRUE(store->SelectProduct(*store->FindProduct(kit::ProductType::CharacterSkin, 1)));
    Advance(2.0);
    // Walks the scene anew at each call, since it is needed on the win screen and again in the
    // next level.
    const auto standing = [this] {
        int cars = 0;
        for (engine::GameObject* root : runtime_->scene().RootObjects()) {
            cars += static_cast<int>(root->GetComponentsInChildren<kit::MovableController>().size());
        }
        return cars;
    };
    EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 0);
    EXPECT_EQ(standing(), 0);

    // The next level has one car, so a count above 1 would mean that the skipped level's cars came
    // back under it.
    GameController::NextLevel(true);
    Advance(2.0);
    EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 1);
    EXPECT_EQ(standing(), 1);
}

// The same moment for the lot: obstacles placed while the skipped level's cars are still listed
// would stand on under the next level's pieces.
TEST_F(GameControllerFlow, EnvironmentSkinChosenAsASkippedLevelsCarsGoAwayPlacesNoObstacles) {
    // Two obstacles here and one in the next level: leftovers would bring the final count to
    // three.
    Load(R"([{"size": [4, 5], "obstacles": [[0, 0, 0, 0], [1, 3, 1, 0]], "movableObjects": [[0, 1, 0, 0]]},
             {"size": [3, 4], "obstacles": [[0, 2, 3, 0]], "movableObjects": [[0, 1, 0, 0]]}])");
    TapToStart();
    controller->SkipLevel();
    ASSERT_TRUE(store->SelectProduct(*store->FindProduct(kit::ProductType::EnvironmentSkin, 1)));
    Advance(2.0);
    const auto standing = [this] {
        int obstacles = 0;
        for (engine::GameObject* root : runtime_->scene().RootObjects()) {
            for (const kit::ObstacleController* obstacle :
                 root->GetComponentsInChildren<kit::ObstacleController>()) {
                // An obstacle switched off, itself or through a parent, may stay in the scene
                // without counting as standing.
                obstacles += obstacle->gameObject().activeInHierarchy() ? 1 : 0;
            }
        }
        return obstacles;
    };
    EXPECT_EQ(standing(), 0);

    GameController::NextLevel(true);
    Advance(2.0);
    EXPECT_EQ(LevelObjectsSpawner::obstacles.size(), 1u);
    EXPECT_EQ(standing(), 1);
}

TEST_F(GameControllerFlow, EnvironmentSkinChosenMidLevelReplacesTheLotAndPutsTheObstaclesBack) {
    Load(R"([{"size": [4, 5], "obstacles": [[0, 0, 0, 0], [1, 3, 1, 0]], "movableObjects": [[0, 1, 0, 0]]},
             {"size": [3, 4], "movableObjects": [[0, 1, 0, 0]]}])");
    TapToStart();
    // Kept for comparison only. It must not be dereferenced after the skin change, which replaces
    // the environment.
    const kit::EnvironmentController* before = LevelController::Environment;
    const kit::StoreProduct* other = store->FindProduct(kit::ProductType::EnvironmentSkin, 1);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(store->SelectProduct(*other));
    Advance(runtime_->frameTime());

    ASSERT_NE(LevelController::Environment, before);
    EXPECT_EQ(LevelController::Environment->EnvironmentSkinId(), 1);
    // The new lot has to be laid out for the level in play, 4 by 5, and not just be created.
    EXPECT_EQ(LevelController::Environment->LevelSize(), (kit::Vector2Int{4, 5}));
    EXPECT_EQ(Setting(Key::EnvironmentSkinID), 1);
    ASSERT_EQ(LevelObjectsSpawner::obstacles.size(), 2u);
    for (const auto& obstacle : LevelObjectsSpawner::obstacles) {
        // The entry is checked before the arrow on the next line goes through it.
        ASSERT_NE(obstacle.Get(), nullptr);
        EXPECT_TRUE(obstacle->gameObject().activeSelf());
    }
    DriveOff({Swipe::Up});
    EXPECT_TRUE(GameController::WinStage()) << "the new lot's roads still take the cars";
}

// On the win screen the new lot takes over the old one's layout and its win panel.
TEST_F(GameControllerFlow, EnvironmentSkinChosenOnTheWinScreenKeepsTheWinPanel) {
    Load(OneCarLevels(2));
    TapToStart();
    DriveOff({Swipe::Up});
    ASSERT_TRUE(GameController::WinStage());
    ASSERT_TRUE(store->SelectProduct(*store->FindProduct(kit::ProductType::EnvironmentSkin, 1)));
    Advance(runtime_->frameTime());
    // Asked through LevelController::Environment after the change, so the panel is the new lot's
    // and not the old one's.
    EXPECT_TRUE(LevelController::Environment->WinPanel().IsShown());
    EXPECT_TRUE(LevelObjectsSpawner::obstacles.empty());
}

}  // namespace
}  // namespace game::testing
