// The programs start on the studio's logo, which gives way to "Game"; scripts and the bot begin
// on "Game" as it loads.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/HeadlessGame.h"
#include "app/SceneState.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/FrameRate.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/core/GameController.h"
#include "game/ui/MirelLogo.h"
#include "game/ui/MirelText.h"
#include "scene/GameScene.h"
#include "scene/LogoScene.h"
#include "services/TempDirectory.h"

namespace app {
namespace {

// Gives each test a new session on an empty data folder with the headless host installed, but
// starts no scene; a test calls StartGameScene itself.
class LogoStartTest : public ::testing::Test {
protected:
    LogoStartTest() : session_(SessionOptions{directory_.Path().string(), "", 7u}) {
        InstallHeadlessHost(session_);
    }

    engine::Runtime& runtime() { return session_.runtime(); }

    // Must stay declared before session_: members are built in this order and destroyed in
    // reverse, so the folder exists when the session takes its path and outlives it.
    services::TempDirectory directory_;
    GameSession session_;
};

TEST_F(LogoStartTest, TheLogoShowsItsTimeThenGameLoadsUnstarted) {
    StartGameScene(session_, "");
    ASSERT_EQ(runtime().scene().name(), scene::kLogoSceneName);
    EXPECT_NE(runtime().scene().FindObjectOfType<game::MirelLogo>(), nullptr);

    runtime().advance(runtime().frameTime());
    const engine::FrameRate& rate = engine::FrameRate::Of(runtime());
    EXPECT_EQ(rate.vSyncCount(), 0) << "the window takes the game's pace from the logo's first frame";
    EXPECT_EQ(rate.targetFrameRate(), 45);

    // Subtracts the frame already run, which leaves the clock about 0.1 seconds short of the end
    // of the show.
    runtime().advance(game::MirelLogo::kShowSeconds - 0.1 - runtime().frameTime());
    EXPECT_EQ(runtime().scene().name(), scene::kLogoSceneName) << "the show is not cut short";

    ASSERT_TRUE(WaitForGameScene(session_));
    EXPECT_EQ(runtime().scene().name(), scene::kGameSceneName);
    // The change of scene falls on a frame boundary, not at the exact second, so two frames of
    // slack are allowed.
    EXPECT_NEAR(runtime().clock().time(), game::MirelLogo::kShowSeconds, 2.0 * runtime().frameTime());
    ASSERT_NE(runtime().scene().FindObjectOfType<game::GameController>(), nullptr);
    EXPECT_FALSE(game::GameController::StartStage()) << "Game is built but has not had its first frame";
    runtime().advance(runtime().frameTime());
    EXPECT_TRUE(game::GameController::StartStage());

    const double started = runtime().clock().time();
    EXPECT_TRUE(WaitForGameScene(session_));
    // Exact equality of doubles is meant here: a single extra frame would move the clock.
    EXPECT_EQ(runtime().clock().time(), started) << "no frames to wait once Game is loaded";
}

TEST_F(LogoStartTest, TheTaglineIsInTheSavedLanguage) {
    struct Case {
        const char* lang;
        const char* shown;
    };
    // No choice saved yet: the first launch's Persian.
    for (const Case& c :
         {Case{"en", "A parking puzzle"}, Case{"fa", "بازی پارکینگ"}, Case{"", "بازی پارکینگ"}}) {
        SCOPED_TRACE(c.lang);
        // A new folder and session for each case, so a language saved by the case before cannot
        // decide this one.
        services::TempDirectory data;
        GameSession session(SessionOptions{data.Path().string(), "", 7u});
        StartGameScene(session, c.lang);
        const engine::GameObject* tagline = session.runtime().scene().Find("Tagline");
        ASSERT_NE(tagline, nullptr);
        const auto* label = tagline->GetComponent<game::MirelText>();
        ASSERT_NE(label, nullptr);
        // Compares the text as stored, since Persian may be reshaped and reordered for display;
        // only the English case can also compare what text() returns.
        EXPECT_EQ(label->storedText(), c.shown);
        if (std::string(c.lang) == "en") {
            EXPECT_EQ(label->text(), c.shown) << "English shows as written";
        }
    }
}

TEST_F(LogoStartTest, AScriptBeginsOnGameAfterTheLogo) {
    StateReporter reporter(session_);
    StartGameScene(session_, "");
    char* buffer = nullptr;
    size_t size = 0;
    // open_memstream allocates the buffer and sets the pointer and size only on a flush or close.
    // So fclose has to come before the parse, and the buffer is released with free once the JSON
    // has been read from it.
    std::FILE* out = open_memstream(&buffer, &size);
    ScriptRunner runner(session_, reporter, out);
    const int code = runner.Run(ParseScript("state\n").commands);
    std::fclose(out);
    const nlohmann::json state = nlohmann::json::parse(std::string(buffer, size));
    std::free(buffer);
    // Asserted after the stream and buffer are released, because a failed ASSERT returns from the
    // test at once.
    ASSERT_EQ(code, ScriptRunner::kDone) << runner.error();
    EXPECT_EQ(state["scene"], scene::kGameSceneName);
    // The test never waits for the scene itself, so a time close to the logo's length shows that
    // the runner let the logo play out before its first command.
    EXPECT_NEAR(state["time"].get<double>(), game::MirelLogo::kShowSeconds, 2.0 * runtime().frameTime());
}

// The window's F9 and the page's state hook may ask during the logo, before the game has its stores.
TEST_F(LogoStartTest, TheStateLineDuringTheLogoHasAllButTheGamesCounters) {
    StartGameScene(session_, "");
    runtime().advance(runtime().frameTime());
    // Made during the logo and used again after the change of scene, so one reporter has to follow
    // the session from scene to scene.
    StateReporter reporter(session_);
    const nlohmann::json logo = nlohmann::json::parse(reporter.Line());
    EXPECT_EQ(logo["scene"], scene::kLogoSceneName);
    // The counter must be absent, not zero, so that a reader can tell "no game yet" from "no
    // coins".
    EXPECT_FALSE(logo.contains("coins"));
    EXPECT_TRUE(logo["screen"].contains("pixelsPerPoint"));
    EXPECT_TRUE(logo["popups"].is_array());
    EXPECT_TRUE(logo["log"].is_array());

    ASSERT_TRUE(WaitForGameScene(session_));
    const nlohmann::json game = nlohmann::json::parse(reporter.Line());
    EXPECT_EQ(game["scene"], scene::kGameSceneName);
    EXPECT_TRUE(game.contains("coins"));
}

}  // namespace
}  // namespace app
