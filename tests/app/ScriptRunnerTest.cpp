#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include "ScriptedGameFixture.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/ui/InputField.h"
#include "platform/AdMediationSdk.h"
#include "services/SimulatedAdDevice.h"

namespace app {
namespace {

using testing::ScriptedGame;
using testing::ScriptResult;

// A first launch in English: the language popup answered, the welcome closed, the first tap,
// the first starter level's two moves (its known solution: the lower car drives right, the
// other one up).
constexpr const char* kWinFirstLevel =
    "advance 0.5\n"
    "click onEnClick\n"
    "advance 1\n"
    "click onClickCloseTutorial\n"
    "advance 1\n"
    "state\n"
    "down 270 300\n"
    "up 270 300\n"
    "advance 2.5\n"
    "state\n"
    "swipe-car 1 right\n"
    "advance 3\n"
    "swipe-car 0 up\n"
    "advance 4\n"
    "state\n";

TEST(ScriptRunner, SameScriptAndSeedGiveTheSameLines) {
    const std::string script = std::string(kWinFirstLevel) + "back\nadvance 1\nstate\n";
    ScriptResult first = ScriptedGame(11u).Play(script);
    ScriptResult second = ScriptedGame(11u).Play(script);
    ASSERT_EQ(first.code, ScriptRunner::kDone) << first.error;
    EXPECT_EQ(first.states.size(), 4u);
    EXPECT_EQ(first.output, second.output);
}

TEST(ScriptRunner, StopsAtWhatTheGameDoesNotHaveNamingTheLine) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"advance 1\nclick NoSuchButton", "line 2: click: no object named 'NoSuchButton' in the scene"},
        {"click onYesButton", "line 1: click: 'onYesButton' is not shown"},
        {"click LoseEvent", "line 1: click: 'LoseEvent' is not a UI object"},
        {"swipe-car 5 left", "line 1: swipe-car: no car at index 5 (the level has 0)"},
        {"ads press close", "line 1: ads press close: no ad on the screen"},
    };
    for (const auto& c : cases) {
        ScriptedGame game;
        const ScriptResult result = game.Play(c.script);
        EXPECT_EQ(result.code, ScriptRunner::kBadScript) << c.script;
        EXPECT_EQ(result.error, c.error);
    }
}

// The ads settings reach the simulated networks, and a press closes a video as a finger would
// (the game stands still behind it until then).
TEST(ScriptRunner, AdsCommandsSetTheNetworksAndPressTheCloseButton) {
    ScriptedGame game;
    engine::Runtime& runtime = game.session().runtime();
    auto& device = *runtime.services().Get<services::SimulatedAdDevice>();
    auto& mediation = *runtime.services().Get<platform::AdMediationSdk>();
    ScriptResult result = game.Play("ads fill off\nads show-fails on\nads lose onRewardedVideoClosed\n");
    ASSERT_EQ(result.code, ScriptRunner::kDone) << result.error;
    EXPECT_FALSE(device.settings().fill);
    EXPECT_TRUE(device.settings().showFails);
    EXPECT_EQ(device.settings().lostCallback, "onRewardedVideoClosed");

    result = game.Play("ads fill on\nads show-fails off\nads lose none\nads close player\n");
    ASSERT_EQ(result.code, ScriptRunner::kDone) << result.error;
    mediation.Initialize("key", platform::AdType::RewardedVideo);
    mediation.Cache(platform::AdType::RewardedVideo);
    game.Play("advance 1.5");
    ASSERT_TRUE(mediation.Show(platform::AdType::RewardedVideo));
    const double gameTime = runtime.clock().time();
    result = game.Play("advance 30\nstate\nads press close\nadvance 1\n");
    ASSERT_EQ(result.code, ScriptRunner::kDone) << result.error;
    EXPECT_NEAR(result.states[0]["time"].get<double>(), gameTime, 0.02);
    EXPECT_FALSE(device.overlay().FullScreen());
    EXPECT_EQ(device.records().back().outcome, "watched");
    EXPECT_GT(runtime.clock().time(), gameTime + 0.5);
}

// The exit popup's yes quits: the commands after it do not run.
TEST(ScriptRunner, EndsWhenTheGameQuits) {
    ScriptedGame game;
    const ScriptResult result = game.Play(
        "advance 0.5\nclick onEnClick\nadvance 0.5\nback\nadvance 0.5\nstate\nclick "
        "onYesButton\nstate\nadvance 5");
    ASSERT_EQ(result.code, ScriptRunner::kDone) << result.error;
    ASSERT_EQ(result.states.size(), 1u);
    EXPECT_EQ(result.states[0]["open"][0], "ExitPopUp");
    EXPECT_TRUE(HeadlessApplication::Of(game.session().runtime())->quitRequested());
}

// The language popup's reload into Persian greets a first-time player with the welcome voice,
// 0.8 s into the rebuilt scene: the voices are ready before the game controller's start-up.
TEST(ScriptRunner, GreetsInPersianAfterTheLanguageReload) {
    ScriptedGame game(7u, "en");
    const ScriptResult result = game.Play("advance 0.5\nclick onFaClick\nadvance 2\nstate");
    ASSERT_EQ(result.code, ScriptRunner::kDone) << result.error;
    const nlohmann::json& state = result.states[0];
    EXPECT_EQ(state["open"][0], "TutorialCharacter");
    bool welcomed = false;
    for (const nlohmann::json& clip : state["clips"]) {
        welcomed = welcomed || clip["clip"] == "voice.fa.welcome";
    }
    EXPECT_TRUE(welcomed) << state["clips"];
}

// Each line reports only what happened since the previous one.
TEST(ScriptRunner, StateReportsLogAndClipsSinceTheLastLine) {
    ScriptedGame game;
    const ScriptResult result = game.Play("advance 1\nstate\nstate");
    ASSERT_EQ(result.states.size(), 2u);
    EXPECT_FALSE(result.states[0]["clips"].empty());
    EXPECT_EQ(result.states[1]["clips"], nlohmann::json::array());
    EXPECT_EQ(result.states[1]["log"], nlohmann::json::array());
    const auto* recorder = dynamic_cast<const engine::HeadlessAudioBackend*>(
        game.session().runtime().services().Get<engine::AudioBackend>());
    ASSERT_NE(recorder, nullptr);
    EXPECT_TRUE(recorder->plays().empty()) << "what a line has reported is not kept";
}

// Text reaches only the field that has the focus, exactly as typed, in either language.
TEST(ScriptRunner, TypeWritesIntoTheFocusedFieldAsTheKeyboardWould) {
    for (const std::string choice : {"onEnClick", "onFaClick"}) {
        SCOPED_TRACE(choice);
        ScriptedGame game;
        const ScriptResult result = game.Play(
            "advance 0.5\n"
            "click " +
            choice +
            "\n"
            "advance 1\n"
            "click onClickCloseTutorial\n"
            "advance 1\n"
            "type lost\n"
            "advance 0.1\n"
            "click GiftButton\n"
            "advance 0.5\n"
            "type early\n"
            "click CodeField\n"
            "type Gift 12\n"
            "advance 0.1\n");
        ASSERT_EQ(result.code, ScriptRunner::kDone) << result.error;
        const engine::GameObject* field = game.scene().Find("CodeField");
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetComponent<engine::InputField>()->text(), "Gift 12");
    }
}

}  // namespace
}  // namespace app
