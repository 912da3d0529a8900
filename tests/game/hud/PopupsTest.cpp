// The language popup and the exit confirmation.

#include <gtest/gtest.h>

#include "game/core/SaveKeys.h"
#include "game/hud/HudFixture.h"
#include "platform/Application.h"

namespace game {
namespace {

using platform::LanguageType;

class PopupsTest : public testing::HudFixture {
protected:
    // Asks the save data itself, so a choice that was only applied and not stored is noticed.
    bool LangSettingSaved() const { return saveData_.Load(SaveKeys::kLangSetting); }
};

TEST_F(PopupsTest, ChoosingTheOtherLanguageSavesItAndReloadsTheGameScene) {
    // The choice of English below is a change only because the scene starts in Persian.
    ASSERT_EQ(controller->Language(), LanguageType::Persian);
    languagePopup->onEnClick();
    // One frame is enough, since the reload happens when the frame ends.
    runtime_.advance(runtime_.frameTime());
    // The fixture's own build is the first, the reload the second.
    EXPECT_EQ(builds_, 2);
    EXPECT_EQ(controller->Language(), LanguageType::English) << "the rebuilt scene reads the choice";
    EXPECT_TRUE(LangSettingSaved());
}

TEST_F(PopupsTest, TheReloadWaitsForTheEndOfTheFrame) {
    // A call with no delay runs from the tweens' update, which puts the clicks inside a running
    // frame; called straight from the test, they would come between frames.
    runtime_.tweens().DelayedCall(0.0f, [this] {
        languagePopup->onFaClick();  // already Persian: no reload
        languagePopup->onEnClick();
        EXPECT_EQ(builds_, 1) << "inside a frame the scene stays until the frame ends";
    });
    runtime_.advance(runtime_.frameTime() * 2);
    EXPECT_EQ(builds_, 2);
}

TEST_F(PopupsTest, ChoosingTheSameLanguageKeepsTheSceneAndGreetsOnlyOnAFirstLaunch) {
    for (const bool firstLaunch : {true, false}) {
        SCOPED_TRACE(firstLaunch ? "first launch" : "later launch");
        GameController::SetFirstLunch(firstLaunch);
        // The first pass leaves the character shown and the popup closed, so both are put back
        // before each pass.
        tutorialCharacter->SetActive(false);
        languagePopup->gameObject().SetActive(true);
        // Plays add up over both passes, so the greeting is measured against this count.
        const int welcomes = PlaysOf("welcome");

        languagePopup->onFaClick();
        EXPECT_FALSE(Shown(&languagePopup->gameObject()));
        runtime_.advance(1.0);
        EXPECT_EQ(builds_, 1);
        EXPECT_TRUE(LangSettingSaved());
        EXPECT_EQ(Shown(tutorialCharacter), firstLaunch);
        EXPECT_EQ(PlaysOf("welcome"), welcomes + (firstLaunch ? 1 : 0));
    }
}

// Counts the requests to quit, so the test process itself keeps running.
class RecordingApplication : public platform::Application {
public:
    void Quit() override { ++quits; }
    int quits = 0;
};

TEST_F(PopupsTest, YesQuitsAtOnceAndNoClosesThePopup) {
    exitPopup->onYesButton();
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "cannot quit")) << "no application to end";

    // The service registry takes ownership, and the reference it returns is the only way left to
    // read the count.
    auto& quitter = static_cast<RecordingApplication&>(
        runtime_.services().Add<platform::Application>(std::make_unique<RecordingApplication>()));
    exitPopup->onYesButton();
    EXPECT_EQ(quitter.quits, 1);

    exitPopup->onNoButton();
    EXPECT_FALSE(Shown(&exitPopup->gameObject()));
    // Still the one quit from the yes button: no only closes the popup.
    EXPECT_EQ(quitter.quits, 1);
}

}  // namespace
}  // namespace game
