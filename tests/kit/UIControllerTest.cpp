/*
 * Exercises the static UIController calls and a canvas built on UICanvasAbstract in a UI test
 * scene. A UIController call reaches the HUD only when a controller component is known and a
 * UIControllerHooks service is registered; otherwise it is dropped. The known controller and the
 * safe area offset are kept between calls until StaticResets::RunAll clears them, so tests that
 * need a fresh read call it themselves. The canvas tests look at the canvas group both right after
 * a call and after the fade has had time to run.
 */
#include "kit/UIController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/StaticResets.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITestScene.h"
#include "kit/UICanvasAbstract.h"

namespace kit {
namespace {

// Writes each hook call as text into one list, so the order across different hooks can be compared
// in a single check. A bool goes through std::to_string and comes out as 1 or 0, as in "skip 1".
class RecordingHud final : public UIControllerHooks {
public:
    explicit RecordingHud(std::vector<std::string>& calls) : calls_(calls) {}
    void SetReplayButtonVisibility(bool isShown) override {
        calls_.push_back("replay " + std::to_string(isShown));
    }
    void SetSkipButtonVisibility(bool isShown) override {
        calls_.push_back("skip " + std::to_string(isShown));
    }
    void LoadBanner() override { calls_.push_back("banner"); }
    void SetLevelText(int level) override { calls_.push_back("level " + std::to_string(level)); }

private:
    // Refers to the fixture's list because the service container takes over the HUD itself; the
    // test reads the calls without keeping a pointer to it.
    std::vector<std::string>& calls_;
};

class HudForwards : public ::testing::Test {
protected:
    engine::testing::UITestScene ui;
    std::vector<std::string> calls;
};

TEST_F(HudForwards, EachCallReachesTheGamesHudAndALevelStartLoadsTheBannerBeforeTheLabel) {
    ui.runtime.services().Add<UIControllerHooks>(std::make_unique<RecordingHud>(calls));
    ui.root().AddComponent<UIController>();
    UIController::SetSkipButtonVisibility(true);
    UIController::SetReplayButtonVisibility(false);
    // This one call leaves two records, "banner" and then "level 7", so three calls give four
    // entries.
    UIController::SetLevel(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"skip 1", "replay 0", "banner", "level 7"}));
}

TEST_F(HudForwards, WithoutAControllerOrWithoutHooksACallIsLoggedAndGoesNowhere) {
    engine::CaptureLog log;
    UIController::SetLevel(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no UIController"));
    ui.root().AddComponent<UIController>();
    UIController::SetSkipButtonVisibility(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no HUD hooks"));
    // With hooks and component both present, the reset below is the one reason left for the next
    // call to go nowhere.
    ui.runtime.services().Add<UIControllerHooks>(std::make_unique<RecordingHud>(calls));
    engine::StaticResets::RunAll();  // a scene teardown forgets the controller
    UIController::SetSkipButtonVisibility(true);
    EXPECT_TRUE(calls.empty());
}

// A popup canvas of the game: the base's show and hide, nothing of its own.
class Popup final : public UICanvasAbstract {};

TEST_F(HudForwards, ACanvasShowsAndHidesThroughItsAnimatorAndTakesPressesOnlyWhileShown) {
    // With frames of 0.05 s, each advance of 0.3 s below runs about six frames, enough for a fade
    // to end.
    ui.runtime.SetFrameTime(0.05);
    engine::GameObject& object =
        ui.Element("Popup", &ui.root(), {540.0f, 960.0f}, {800.0f, 600.0f}).gameObject();
    engine::Animator& animator = object.AddComponent<engine::Animator>();
    Popup& popup = object.AddComponent<Popup>();
    // Starts hidden and inactive, so that Show has to activate the object itself.
    popup.SetShownImmediately(false);
    object.SetActive(false);

    popup.Show();
    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(animator.currentState(), "Show");
    // Interaction is allowed right after Show, before any frame has run; full alpha is expected
    // only after the advance.
    EXPECT_TRUE(engine::CanvasGroup::AllowsInteraction(object));
    ui.runtime.advance(0.3);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::GroupAlpha(object), 1.0f);
    EXPECT_TRUE(engine::CanvasGroup::AllowsRaycasts(object));

    popup.Hide();
    EXPECT_FALSE(popup.IsShown());
    EXPECT_EQ(animator.currentState(), "Hide");
    EXPECT_FALSE(engine::CanvasGroup::AllowsRaycasts(object)) << "at once, while it still fades";
    EXPECT_FALSE(engine::CanvasGroup::AllowsInteraction(object));
    ui.runtime.advance(0.3);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::GroupAlpha(object), 0.0f);
}

TEST_F(HudForwards, ACanvasWithoutAnAnimatorShowsAndHidesAtOnce) {
    engine::GameObject& object =
        ui.Element("Panel", &ui.root(), {540.0f, 960.0f}, {800.0f, 600.0f}).gameObject();
    Popup& panel = object.AddComponent<Popup>();
    panel.Hide();
    // No time is advanced in this test: without an animator the alpha must jump to its end value
    // within the call.
    EXPECT_FLOAT_EQ(engine::CanvasGroup::GroupAlpha(object), 0.0f);
    EXPECT_FALSE(engine::CanvasGroup::AllowsRaycasts(object));
    panel.Show();
    EXPECT_FLOAT_EQ(engine::CanvasGroup::GroupAlpha(object), 1.0f);
    EXPECT_TRUE(engine::CanvasGroup::AllowsRaycasts(object));
}

TEST_F(HudForwards, TheSafeAreaOffsetIsWhatTheNotchCoversReadOnceAScene) {
    Popup& hud = ui.root().AddComponent<Popup>();
    EXPECT_FLOAT_EQ(hud.SafeAreaTopOffset(), 0.0f) << "no safe area known: all of the screen is safe";

    // The read above has already cached 0, so without this reset the safe area added next would go
    // unnoticed.
    engine::StaticResets::RunAll();
    auto& safeArea = ui.runtime.services().Emplace<ScreenSafeArea>();
    // The area starts at the bottom edge and is 1830 high. On a screen 1920 high that leaves 1920
    // - 1830 = 90 at the top.
    safeArea.pixels = {{0.0f, 0.0f}, {1080.0f, 1830.0f}};
    EXPECT_FLOAT_EQ(hud.SafeAreaTopOffset(), 90.0f);
    safeArea.pixels.size.y = 1700.0f;
    EXPECT_FLOAT_EQ(hud.SafeAreaTopOffset(), 90.0f) << "cached";
    engine::StaticResets::RunAll();
    // Only after the reset does the smaller area count: 1920 - 1700 = 220.
    EXPECT_FLOAT_EQ(hud.SafeAreaTopOffset(), 220.0f);
}

}  // namespace
}  // namespace kit
