// The gift-code popup as the "Game" scene builds it: typed text lands in its field and shows as
// typed in either language, and its submit button redeems what the field holds.

#include <gtest/gtest.h>

#include <string>

#include "engine/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/engagement/GiftCodeHandler.h"
#include "game/hud/HudFixture.h"

namespace game {
namespace {

using platform::LanguageType;

// Plays one scenario, once per language, on the popup of the fixture's scene. Injected text goes
// through the input system into the activated field and its label; the submit button then has the
// handler redeem the field's content, pay the coins and show its message. Pieces of the popup are
// found by their path below it.
class GiftPopupTest : public testing::HudFixture, public ::testing::WithParamInterface<LanguageType> {
protected:
    engine::GameObject& Part(const std::string& path) {
        engine::Transform* found = hud->GiftPopup->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
};

TEST_P(GiftPopupTest, TheFieldShowsWhatWasTypedAndSubmitRedeemsIt) {
    SetLanguage(GetParam());
    controller->ConfSetting.giftcode = {{"Code12", 40}};
    SetCoins(10);
    hud->GiftButton();
    engine::InputField& field = *Part("CodeField").GetComponent<engine::InputField>();
    const engine::Text& shown = *Part("CodeField/Text").GetComponent<engine::Text>();
    // The cast asks for the object's real type, which the Text reference alone does not reveal.
    EXPECT_EQ(dynamic_cast<const MirelText*>(&shown), nullptr) << "a plain text: no bilingual rule";

    engine::InputSystem& input = engine::InputSystem::Install(runtime_);
    // Injected text goes to the active field, so this comes first; the frame after it lets the
    // text arrive.
    field.ActivateInputField();
    input.InjectText("Code12");
    runtime_.advance(runtime_.frameTime());
    EXPECT_EQ(field.text(), "Code12");
    EXPECT_EQ(shown.text(), "Code12") << "no Eastern digits, no reordering";

    Part("onSubmitClick").GetComponent<engine::Button>()->Press();
    // The 10 coins set above plus the code's 40.
    EXPECT_EQ(GameController::CoinsCount(), 50);
    EXPECT_TRUE(Shown(&Part("ErrorMessage")));
    EXPECT_EQ(Label(&Part("ErrorMessage")), GiftCodeHandler::SuccessMessage(40));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, GiftPopupTest,
                         ::testing::Values(LanguageType::Persian, LanguageType::English));

}  // namespace
}  // namespace game
