// The state line's `popups`: what a layout check reads of each open popup. A popup opened over
// another shows as drawn over it, the one on top as clear, and a faded-out drawer not at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScriptedGameFixture.h"

namespace app {
namespace {

using nlohmann::json;
using testing::ScriptedGame;
using testing::ScriptResult;

const json* Popup(const json& state, const std::string& name) {
    for (const json& popup : state["popups"]) {
        if (popup["name"] == name) {
            return &popup;
        }
    }
    return nullptr;
}

std::vector<std::string> Names(const json& entries) {
    std::vector<std::string> names;
    for (const json& entry : entries) {
        names.push_back(entry.is_string() ? entry.get<std::string>() : entry["name"].get<std::string>());
    }
    return names;
}

TEST(SceneStatePopups, TheLanguagePopupOverTheSettingsDrawerCoversItAndIsCoveredByNothing) {
    ScriptedGame game;
    const ScriptResult result = game.Play(
        "advance 0.5\nclick onEnClick\nadvance 1\nclick onClickCloseTutorial\nadvance 1\n"
        "click SettingButtonClick\nadvance 0.4\nstate\nclick LanguageButton\nadvance 0.3\nstate\n"
        "click onEnClick\nclick SettingButtonClick\nadvance 0.4\nstate");
    ASSERT_EQ(result.code, ScriptRunner::kDone) << result.error;
    ASSERT_EQ(result.states.size(), 3u);

    const json* drawer = Popup(result.states[0], "settingItem");
    ASSERT_NE(drawer, nullptr) << result.states[0]["popups"];
    EXPECT_EQ(Names((*drawer)["buttons"]),
              (std::vector<std::string>{"LanguageButton", "ExitButton", "PrivacyButton", "onMusicClick",
                                        "onEffectsClick", "onVoicesClick", "onVibrationClick"}));
    EXPECT_TRUE((*drawer)["title"].is_null());
    EXPECT_EQ((*drawer)["drawnOver"], json::array());

    const json* language = Popup(result.states[1], "PopUpLanguage");
    ASSERT_NE(language, nullptr) << result.states[1]["popups"];
    EXPECT_EQ(Names((*language)["buttons"]), (std::vector<std::string>{"onFaClick", "onEnClick"}));
    EXPECT_FALSE((*language)["title"].is_null());
    EXPECT_EQ((*language)["drawnOver"], json::array());
    const json* covered = Popup(result.states[1], "settingItem");
    ASSERT_NE(covered, nullptr);
    const std::vector<std::string> over = Names((*covered)["drawnOver"]);
    EXPECT_NE(std::find(over.begin(), over.end(), "Backdrop"), over.end()) << (*covered)["drawnOver"];

    EXPECT_EQ(Popup(result.states[2], "settingItem"), nullptr) << "a closed drawer is faded out";
}

}  // namespace
}  // namespace app
