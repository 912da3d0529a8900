/*
 * Plays the end of a first launch: touch handling starts switched off, the welcome is closed, and
 * the clock is moved to either side of the delay after which touch must work again. The handler
 * sits on the same object as the touch component and reaches the game state through the services
 * registered first.
 */
#include "game/level/TutorialHandler.h"

#include <gtest/gtest.h>

#include "doubles/InMemoryPreferencesStore.h"
#include "doubles/InMemorySaveDataStore.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/core/GameController.h"
#include "game/level/UITouchHandler.h"
#include "kit/PrefsSettings.h"

namespace game {
namespace {

TEST(TutorialHandler, ClosingTheWelcomeEndsTheFirstLaunchAndSwitchesTouchOnHalfASecondLater) {
    doubles::InMemoryPreferencesStore preferences;
    doubles::InMemorySaveDataStore saveData;
    kit::PrefsSettings settings(preferences, kit::PrefsSettings::BuiltInInitialValues());
    GameController::UseServices({preferences, saveData, settings});
    {
        // Declared in an inner block so that the runtime and its objects are destroyed before the
        // stores and settings they use.
        engine::Runtime runtime;
        engine::GameObject& touchObject = runtime.scene().CreateGameObject("UITouchHandler");
        UITouchHandler& touch = touchObject.AddComponent<UITouchHandler>();
        touch.engine::Component::SetEnabled(false);  // a first launch: no touches behind the character
        TutorialHandler& handler = touchObject.AddComponent<TutorialHandler>();
        engine::GameObject& character = runtime.scene().CreateGameObject("TutorialCharacter");
        handler.TutorialCharacter = &character;
        // One frame must pass before the shared instance is set.
        runtime.advance(runtime.frameTime());
        ASSERT_EQ(TutorialHandler::instance, &handler);

        handler.onClickCloseTutorial();
        EXPECT_FALSE(GameController::FirstLunch());
        EXPECT_FALSE(character.activeSelf());
        // Stops 0.05 s short of the delay; the next step of 0.1 s ends 0.05 s past it.
        runtime.advance(TutorialHandler::kGoAheadDelay - 0.05);
        EXPECT_FALSE(touch.enabled());
        runtime.advance(0.1);
        EXPECT_TRUE(touch.enabled());
    }
}

}  // namespace
}  // namespace game
