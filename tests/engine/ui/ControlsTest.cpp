/*
 * Checks the text field and the slider with injected touches, text and keys. Input is queued first
 * and takes effect when a frame runs, so each step injects and then runs one. The event system
 * passes a press to the control under it, and typed text goes to the field that was selected by
 * such a press. Listeners write their calls to lists, which lets the tests check the order and
 * number of calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestScene.h"

namespace engine {
namespace {

using testing::UITestScene;

class Controls : public ::testing::Test {
protected:
    void Frame() { ui.runtime.Frame(1.0 / 60.0); }
    // Both phases arrive within one frame, as a very quick tap does, and must still count as a
    // press and a release.
    void Tap(const Vector2& at) {
        input.Inject({PointerPhase::Down, at});
        input.Inject({PointerPhase::Up, at});
        Frame();
    }

    // Members are built in the order they are declared, so the scene has to come before the
    // systems taken from its runtime.
    UITestScene ui;
    EventSystem& events = EventSystem::Install(ui.runtime);
    InputSystem& input = *ui.runtime.services().Get<InputSystem>();
    std::vector<std::string> journal;
};

class PhoneField : public Controls {
protected:
    // Runs after the members below are built, so the field can be given its two labels here. Both
    // callbacks write to one journal, which keeps their order relative to each other.
    PhoneField() {
        field.gameObject().AddComponent<Image>();
        phone.SetContentType(ContentType::PhoneNumber);
        phone.SetCharacterLimit(11);
        phone.SetTextComponent(&shown);
        phone.SetPlaceholder(&hint);
        phone.onEndEdit().AddListener([this](const std::string& text) { journal.push_back("end " + text); });
        phone.onSubmit().AddListener(
            [this](const std::string& text) { journal.push_back("submit " + text); });
    }

    RectTransform& field = ui.Element("PhoneNumber", &ui.root(), {540.0f, 1000.0f}, {600.0f, 100.0f});
    InputField& phone = field.gameObject().AddComponent<InputField>();
    Text& shown = ui.Element("Text", &field.gameObject(), {300.0f, 50.0f}, {580.0f, 90.0f})
                      .gameObject()
                      .AddComponent<Text>();
    Text& hint = ui.Element("Placeholder", &field.gameObject(), {300.0f, 50.0f}, {580.0f, 90.0f})
                     .gameObject()
                     .AddComponent<Text>();
};

TEST_F(PhoneField, TypingGoesToTheClickedFieldFilteredByItsContentTypeAndLimit) {
    // Text typed with no field selected is dropped and not kept for later: it does not appear
    // after the tap below.
    input.InjectText("0912");
    Frame();
    EXPECT_EQ(phone.text(), "") << "not selected yet";

    Tap({540.0f, 1000.0f});
    EXPECT_TRUE(phone.isFocused());
    // The a and the minus fall out before the limit is applied, so +98 9123456 fills the 11 places
    // and the final 7 and 8 are refused.
    input.InjectText("+98 91a2-345678");  // letters and a late minus refused; 11 kept
    Frame();
    EXPECT_EQ(phone.text(), "+98 9123456");
    EXPECT_EQ(shown.storedText(), "+98 9123456");
    EXPECT_FALSE(hint.enabled());

    // The key and the text are handled in the order they were injected: the 6 goes, the plus is
    // refused in the middle, and the 7 takes the free place.
    input.InjectKey(Key::Backspace);
    input.InjectText("+7");  // a plus only leads
    Frame();
    EXPECT_EQ(phone.text(), "+98 9123457");

    // The field covers x from 240 to 840 and y from 950 to 1050, so this point is well outside it.
    Tap({100.0f, 100.0f});  // a press elsewhere ends the edit
    EXPECT_FALSE(phone.isFocused());
    input.InjectText("9");
    Frame();
    EXPECT_EQ(phone.text(), "+98 9123457");

    Tap({540.0f, 1000.0f});
    input.InjectKey(Key::Return);
    Frame();
    EXPECT_FALSE(phone.isFocused());
    // Leaving the field only ends the edit. Return submits first and then ends it, so a submit
    // listener runs before the end listener.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"end +98 9123457", "submit +98 9123457", "end +98 9123457"}));
}

TEST_F(PhoneField, TextFromCodeFollowsTheSameRulesAndShowsThePlaceholderWhenEmpty) {
    phone.SetContentType(ContentType::IntegerNumber);
    // A leading minus is allowed for an integer; the x is skipped and the digits after it are
    // kept.
    phone.SetText("-12x34");
    EXPECT_EQ(phone.text(), "-1234");
    phone.SetText("");
    EXPECT_TRUE(hint.enabled());
    phone.SetInteractable(false);
    Tap({540.0f, 1000.0f});
    EXPECT_FALSE(phone.isFocused()) << "a locked field cannot be selected";
}

TEST_F(Controls, ASliderClampsItsValueMovesItsFillAndFollowsTheFinger) {
    RectTransform& bar = ui.Element("slider", &ui.root(), {540.0f, 500.0f}, {800.0f, 40.0f});
    bar.gameObject().AddComponent<Image>();
    RectTransform& fill = CreateUIObject(ui.runtime.scene(), "Fill", &bar.gameObject());
    // The fill is laid out relative to the bar, so the slider's value shows as a share of the
    // bar's width.
    fill.Stretch();
    Slider& slider = bar.gameObject().AddComponent<Slider>();
    slider.SetFillRect(&fill);
    std::vector<float> values;
    slider.onValueChanged().AddListener([&values](float value) { values.push_back(value); });

    slider.SetValue(3.0f / 5.0f);
    // 0.6 of the bar's 800 units.
    EXPECT_FLOAT_EQ(fill.CanvasRect().size.x, 480.0f);
    slider.SetValue(7.0f);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    slider.SetValue(1.0f);  // unchanged: no call

    // The bar runs from x = 140 to 940, so this press means (340 - 140) / 800 = 0.25.
    input.Inject({PointerPhase::Down, {340.0f, 500.0f}});
    Frame();
    // Past the right end of the bar: the drag still belongs to the slider, and the value stops at
    // 1.
    input.Inject({PointerPhase::Move, {1000.0f, 500.0f}});
    input.Inject({PointerPhase::Up, {1000.0f, 500.0f}});
    Frame();
    // Listeners get the clamped 1 and not the 7. The release at the same place adds no further
    // call.
    EXPECT_EQ(values, (std::vector<float>{0.6f, 1.0f, 0.25f, 1.0f}));

    slider.SetInteractable(false);
    Tap({340.0f, 500.0f});
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

}  // namespace
}  // namespace engine
