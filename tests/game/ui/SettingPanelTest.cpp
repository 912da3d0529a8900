/*
 * Drives the settings drawer by calling the button's click handler directly, and checks the
 * animator state, the open flag and which buttons stay visible. The panel, its drawer and the two
 * buttons are built by hand, with a disabled controller supplying the iOS flag. One frame has to
 * run before the drawer's starting state is defined; after that each click flips it.
 */
#include "game/ui/settingpanel.h"

#include <gtest/gtest.h>

#include "doubles/InMemoryPreferencesStore.h"
#include "doubles/InMemorySaveDataStore.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "kit/PrefsSettings.h"

namespace game {
namespace {

// The drawer with its two buttons and the settings button's component, beside a game controller
// that only carries the build's flags.
class SettingPanelTest : public ::testing::Test {
protected:
    SettingPanelTest() : settings_(preferences_, kit::PrefsSettings::BuiltInInitialValues()) {
        GameController::UseServices({preferences_, saveData_, settings_});
        engine::Scene& scene = runtime_.scene();
        controller_ = &scene.CreateGameObject("GameController").AddComponent<GameController>();
        // Disabled so its start-up does not run; its fields can still be read and set.
        controller_->SetEnabled(false);
        engine::GameObject& holder = engine::CreateUIObject(scene, "settingpanel").gameObject();
        panel_ = &holder.AddComponent<settingpanel>();
        // The nesting matters: the drawer sits under the panel's object, and the two buttons sit
        // under the drawer with these names.
        engine::GameObject& drawer = engine::CreateUIObject(scene, "settingItem", &holder).gameObject();
        panel_->settingItem = &drawer.AddComponent<engine::Animator>();
        language_ = &engine::CreateUIObject(scene, "LanguageButton", &drawer).gameObject();
        exit_ = &engine::CreateUIObject(scene, "ExitButton", &drawer).gameObject();
    }

    doubles::InMemoryPreferencesStore preferences_;
    doubles::InMemorySaveDataStore saveData_;
    kit::PrefsSettings settings_;
    // Declared after the stores and settings, so the scene and its components are destroyed first.
    engine::Runtime runtime_;
    GameController* controller_ = nullptr;
    settingpanel* panel_ = nullptr;
    engine::GameObject* language_ = nullptr;
    engine::GameObject* exit_ = nullptr;
};

TEST_F(SettingPanelTest, EachPressTogglesTheDrawerFromClosedAtTheFirstFrame) {
    panel_->isShow = true;  // whatever the scene left: the drawer starts closed
    // The first frame resets the flag that was set to true above.
    runtime_.advance(runtime_.frameTime());
    ASSERT_FALSE(panel_->isShow);

    for (const char* expected : {"Show", "Hide", "Show"}) {
        // Taken before the click, so the flag is compared with its own previous value as well as
        // with the animator state: closed, then Show and open, then Hide and closed, then Show
        // again.
        const bool wasShown = panel_->isShow;
        panel_->SettingButtonClick();
        EXPECT_EQ(panel_->settingItem->currentState(), expected);
        EXPECT_EQ(panel_->isShow, !wasShown);
    }
}

TEST_F(SettingPanelTest, AnIosBuildHasNoLanguageOrExitButton) {
    for (const bool iosBuild : {false, true}) {
        controller_->IosBuild = iosBuild;
        // Both buttons are switched on again before the click, so a hidden one in the iOS pass is
        // the result of that click.
        language_->SetActive(true);
        exit_->SetActive(true);
        // No frame runs between the click and the checks, so the flag has to be applied within the
        // click itself.
        panel_->SettingButtonClick();
        EXPECT_EQ(language_->activeSelf(), !iosBuild) << "iOS build: " << iosBuild;
        EXPECT_EQ(exit_->activeSelf(), !iosBuild) << "iOS build: " << iosBuild;
    }
}

}  // namespace
}  // namespace game
