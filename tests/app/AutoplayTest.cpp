// The self-playing bot on the real "Game" scene, headless: in the test process on the shipped
// levels and on small level files of its own, and as `zelbar --headless --autoplay` for its exit
// code.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/FixtureAssets.h"
#include "app/GameSession.h"
#include "app/HeadlessGame.h"
#include "engine/FramePhase.h"
#include "engine/Runtime.h"
#include "game/core/GameController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "game/level/UITouchHandler.h"
#include "platform/AdMediationSdk.h"
#include "services/SimulatedAdDevice.h"
#include "services/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

}  // namespace

namespace services {
void PrintTo(const AdShowRecord& record, std::ostream* out) {
    *out << record.type << " " << record.network << " " << record.placement << " " << record.outcome;
}
}  // namespace services

namespace {

using app::testing::FixtureAssets;
using app::testing::kEasyLevel;
using app::testing::LevelFile;

// Shipped level 24, seven moves: a car must stop part-way to make a stopper.
constexpr const char* kSevenMoveLevel = R"({"size": [6, 6],
    "movableObjects": [[0, 3, 1, 270], [0, 4, 3, 0], [0, 3, 4, 90], [1, 2, 3, 180], [0, 5, 4, 180], [0, 1, 2, 180]],
    "obstacles": [[0, 5, 1, 0], [0, 4, 5, 0], [0, 2, 0, 0], [0, 1, 4, 0]]})";

struct Played {
    int code = -1;
    std::string output;
    std::string error;
    int levelId = -1;  // the saved level number after the play
    std::vector<services::AdShowRecord> ads;
};

// Autoplay in this process on a fresh data folder, as the program plays (staying on the last win
// screen for its interstitial); `setUp` sees the session before the play.
Played Autoplay(int levels, const std::string& assetsDir = "",
                const std::function<void(app::GameSession&)>& setUp = {}) {
    services::TempDirectory data;
    app::GameSession session(app::SessionOptions{data.Path().string(), assetsDir, 5u});
    app::InstallHeadlessHost(session);
    app::StartGameScene(session, "");
    EXPECT_TRUE(app::WaitForGameScene(session));
    if (setUp) {
        setUp(session);
    }
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    app::Autoplayer player(session, out);
    player.WaitForLastLevelEndAd(true);
    Played played;
    played.code = player.Play(levels);
    played.error = player.error();
    std::fclose(out);
    played.output.assign(buffer, size);
    std::free(buffer);
    played.levelId = game::GameController::CurrentLevelId();
    played.ads = session.runtime().services().Get<services::SimulatedAdDevice>()->records();
    return played;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(Autoplay, WinsTheFirstThreeLevelsFromAFreshDataFolder) {
    // Levels 1 and 2 have swipe tutorials: the bot follows their steps.
    const Played played = Autoplay(3);
    ASSERT_EQ(played.code, app::Autoplayer::kAllWon) << played.error << "\n" << played.output;
    EXPECT_NE(played.output.find("level 1: won in 2 moves"), std::string::npos) << played.output;
    EXPECT_NE(played.output.find("level 2: won in 3 moves"), std::string::npos) << played.output;
    EXPECT_NE(played.output.find("level 3: won in 3 moves"), std::string::npos) << played.output;
    EXPECT_NE(played.output.find("3 of 3 levels won, 8 moves"), std::string::npos) << played.output;
    EXPECT_EQ(played.levelId, 3);
}

TEST(Autoplay, ReplansFromWhereTheCarsStopped) {
    // Shipped level 24: a car must stop part-way to make a stopper, so every move after the stop
    // is planned on a board read from the cars; a misread board costs moves or finds no way out.
    const FixtureAssets assets(LevelFile(std::string(kSevenMoveLevel) + ", " + kEasyLevel));
    const Played played = Autoplay(2, assets.Path());
    ASSERT_EQ(played.code, app::Autoplayer::kAllWon) << played.error << "\n" << played.output;
    EXPECT_NE(played.output.find("level 1: won in 7 moves"), std::string::npos) << played.output;
}

// The program's exit code and lines when the first level cannot be won.
TEST(Autoplay, StopsWithExitCodeOneOnALevelItCannotWin) {
    const struct {
        const char* name;
        const char* level;
        const char* reason;
    } cases[] = {
        // A car between two obstacles in its own lane.
        {"unsolvable", R"({"size": [3, 4], "obstacles": [[0, 1, 0, 0], [0, 1, 3, 0]],
            "movableObjects": [[0, 1, 1, 0], [0, 2, 1, 0]]})",
         "no way to clear the lot from here (unsolvable)"},
        {"one move for a two-move level", R"({"size": [3, 4], "obstacles": [[0, 1, 3, 0]],
            "movableObjects": [[0, 1, 1, 0], [0, 2, 0, 90]], "MoveLimit": true, "CountMoveLimit": 1})",
         "lost: no moves left, 1 car on the lot"},
        {"one second for a seven-move level", R"({"size": [6, 6],
            "movableObjects": [[0, 3, 1, 270], [0, 4, 3, 0], [0, 3, 4, 90], [1, 2, 3, 180], [0, 5, 4, 180], [0, 1, 2, 180]],
            "obstacles": [[0, 5, 1, 0], [0, 4, 5, 0], [0, 2, 0, 0], [0, 1, 4, 0]],
            "TimerLimit": true, "LimitTimeSecound": 1})",
         "lost: the lose popup opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FixtureAssets assets(LevelFile(std::string(c.level) + ", " + kEasyLevel));
        const services::TempDirectory run;
        const fs::path base = run.Path();
        const std::string command = std::string("'") + ZELBAR_PROGRAM +
                                    "' --headless --autoplay 2 --data-dir '" + base.string() +
                                    "/data' --assets-dir '" + assets.Path() + "' >'" + base.string() +
                                    "/out.txt' 2>'" + base.string() + "/err.txt'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), app::Autoplayer::kNotWon);
        const std::string out = ReadAll(base / "out.txt");
        EXPECT_NE(out.find(std::string("level 1: not won after ")), std::string::npos) << out;
        EXPECT_NE(out.find(c.reason), std::string::npos) << out;
        EXPECT_NE(out.find("0 of 2 levels won"), std::string::npos) << out;
        EXPECT_NE(ReadAll(base / "err.txt").find(std::string("autoplay stopped: level 1: ")),
                  std::string::npos);
    }
}

// Ads the game will show once its ad managers ask: one that comes up on level 1 the moment a
// finger is down on a car, once two of the six cars have left, so it takes the rest of that
// swipe, and an interstitial 4 s after each win, while the bot plays on (after the last win, on
// the win screen). The bot waits out each countdown, presses the close button (nothing else
// closes an ad in its runs), swipes again and wins with the moves it needs.
TEST(Autoplay, ClosesAnAdInTheMiddleOfASwipeAndTheInterstitialAfterAWin) {
    const FixtureAssets assets(LevelFile(std::string(kSevenMoveLevel) + ", " + kEasyLevel));
    const Played played = Autoplay(2, assets.Path(), [](app::GameSession& session) {
        engine::Runtime& runtime = session.runtime();
        auto& mediation = *runtime.services().Get<platform::AdMediationSdk>();
        mediation.Initialize("key", platform::AdType::Interstitial);
        mediation.SetAutoCache(platform::AdType::Interstitial, true);
        mediation.Cache(platform::AdType::Interstitial);
        runtime.AddSystem(
            engine::FramePhase::BeforeUpdate, -1, "test ads",
            [&runtime, &mediation, due = std::vector<double>(), wasWin = false, shown = 0]() mutable {
                const double now = runtime.clock().time();
                const game::UITouchHandler* touch = game::UITouchHandler::instance;
                const bool midSwipe = shown == 0 && game::UITouchHandler::Enabled() &&
                                      !game::GameController::WinStage() && touch != nullptr &&
                                      touch->isMouseDown && game::LevelObjectsSpawner::MovablesCount() <= 4;
                const bool win = game::GameController::WinStage();
                if (win && !wasWin) {
                    due.push_back(now + 4.0);
                }
                wasWin = win;
                const bool afterWin = !due.empty() && now >= due.front();
                if ((midSwipe || afterWin) && mediation.Show(platform::AdType::Interstitial, "test")) {
                    ++shown;
                    if (afterWin) {
                        due.erase(due.begin());
                    }
                }
            });
    });
    ASSERT_EQ(played.code, app::Autoplayer::kAllWon) << played.error << "\n" << played.output;
    EXPECT_NE(played.output.find("interstitial during level 1 closed after 5.0 s\nlevel 1: won in 7 moves"),
              std::string::npos)
        << played.output;
    EXPECT_NE(played.output.find("interstitial after level 1 closed after 5.0 s"), std::string::npos)
        << played.output;
    EXPECT_NE(played.output.find("interstitial after level 2 closed after 5.0 s\n2 of 2 levels won, 9 moves"),
              std::string::npos)
        << played.output;
    const std::vector<services::AdShowRecord> closed(3, {"interstitial", "mediation", "test", "closed"});
    EXPECT_EQ(played.ads, closed);
}

// The game's own ads: the bot closes the level-end interstitials of the wins that have one and
// plays on through the four seconds before each.
TEST(Autoplay, ThirtyLevelsWithTheGamesOwnAdsCloseTheInterstitialsOfTheirWins) {
    const Played played = Autoplay(30);
    ASSERT_EQ(played.code, app::Autoplayer::kAllWon) << played.error << "\n" << played.output;
    std::vector<int> after;
    std::istringstream lines(played.output);
    for (std::string line; std::getline(lines, line);) {
        int level = 0;
        if (std::sscanf(line.c_str(), "interstitial after level %d closed", &level) == 1) {
            after.push_back(level);
        }
    }
    EXPECT_EQ(after, (std::vector<int>{5, 9, 13, 17, 21, 24, 27, 30})) << played.output;
}

}  // namespace
