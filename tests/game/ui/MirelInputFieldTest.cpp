/*
 * Clicks into an input field, types a line of mixed Persian and Latin text, and checks that both
 * the field and its visible text component hold it unchanged. The same string then goes to a
 * bilingual label, which must alter it, so the two widgets are compared under one selected
 * language. The fixture builds services first, then the controller that carries the language, then
 * the widgets. The test runs once with Persian and once with English selected.
 */
#include "game/ui/MirelInputField.h"

#include <gtest/gtest.h>

#include <string>

#include "doubles/InMemoryPreferencesStore.h"
#include "doubles/InMemorySaveDataStore.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestScene.h"
#include "game/core/GameController.h"
#include "game/ui/DisplayTextCache.h"
#include "game/ui/MirelText.h"
#include "kit/PrefsSettings.h"
#include "services/FriBidiTextShaper.h"

namespace game {
namespace {

using platform::LanguageType;

// A field and a bilingual label side by side on a canvas of a game with a selected language.
class MirelInputFieldTest : public ::testing::TestWithParam<LanguageType> {
protected:
    MirelInputFieldTest() : settings(preferences, kit::PrefsSettings::BuiltInInitialValues()) {
        // The services are handed over before the controller component is created further down.
        GameController::UseServices({preferences, saveData, settings});
        ui.runtime.services().Emplace<DisplayTextCache>(shaper);
        GameController& controller =
            ui.runtime.scene().CreateGameObject("GameController").AddComponent<GameController>();
        controller.SetEnabled(false);  // its language only: no start-up of the whole game
        controller.SetLanguage(GetParam());
        engine::GameObject& box =
            ui.Element("Field", &ui.root(), {540.0f, 1000.0f}, {600.0f, 100.0f}).gameObject();
        box.AddComponent<engine::Image>();
        field = &box.AddComponent<MirelInputField>();
        shown = &ui.Element("Text", &box, {300.0f, 50.0f}, {580.0f, 90.0f})
                     .gameObject()
                     .AddComponent<engine::Text>();
        // The field shows its content through a separate text component, so the test can compare
        // the stored and the drawn string.
        field->SetTextComponent(shown);
        label = &ui.Element("Label", &ui.root(), {540.0f, 400.0f}, {600.0f, 100.0f})
                     .gameObject()
                     .AddComponent<MirelText>();
    }

    // The press and release land on the field's centre, (540, 1000). A frame runs before the text
    // is injected, so the click is processed ahead of the typing, and a second frame delivers the
    // text.
    void Type(const std::string& utf8) {
        input.Inject({engine::PointerPhase::Down, {540.0f, 1000.0f}});
        input.Inject({engine::PointerPhase::Up, {540.0f, 1000.0f}});
        ui.runtime.Frame(1.0 / 60.0);
        input.InjectText(utf8);
        ui.runtime.Frame(1.0 / 60.0);
    }

    doubles::InMemoryPreferencesStore preferences;
    doubles::InMemorySaveDataStore saveData;
    // Built from preferences, so it must stay declared after it.
    kit::PrefsSettings settings;
    services::FriBidiTextShaper shaper;
    // Declared after the stores and the shaper, so the scene is destroyed before them.
    engine::testing::UITestScene ui;
    engine::EventSystem& events = engine::EventSystem::Install(ui.runtime);
    // Dereferenced during construction, so the input service has to be registered by this point.
    engine::InputSystem& input = *ui.runtime.services().Get<engine::InputSystem>();
    MirelInputField* field = nullptr;
    engine::Text* shown = nullptr;
    MirelText* label = nullptr;
};

TEST_P(MirelInputFieldTest, KeepsAndShowsWhatWasTypedWhereALabelWouldConvertIt) {
    // The bar separates the two languages on a label, and the string has both Persian and Latin
    // digits, so a conversion would show.
    const std::string typed = "کد ۱۲|code 12";
    Type(typed);
    EXPECT_EQ(field->text(), typed);
    EXPECT_EQ(shown->text(), typed);

    label->SetText(typed);
    EXPECT_NE(label->text(), typed) << "the same text on a label follows the bilingual rule";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, MirelInputFieldTest,
                         ::testing::Values(LanguageType::Persian, LanguageType::English));

}  // namespace
}  // namespace game
