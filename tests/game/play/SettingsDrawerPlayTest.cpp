// The settings drawer on the real scene, pressed as a player presses it: it opens under the
// settings button, its buttons reach the language popup and the exit confirmation, and a closed
// drawer's buttons take no press.

#include <gtest/gtest.h>

#include "PlayedGame.h"

namespace app {
namespace {

using testing::IsOpen;
using testing::PlayedGame;

TEST(SettingsDrawerPlay, OpensAndReachesTheLanguagePopupAndTheExitConfirmation) {
    PlayedGame game;
    nlohmann::json state = game.Run(std::string(testing::kFirstLaunchOpening) + "state");
    ASSERT_FALSE(IsOpen(state, "settingItem"));

    state = game.Run("click SettingButtonClick\nadvance 0.4\nclick LanguageButton\nadvance 0.3\nstate");
    EXPECT_TRUE(IsOpen(state, "settingItem"));
    EXPECT_TRUE(IsOpen(state, "PopUpLanguage"));

    // The same language again closes the popup and changes nothing; the drawer stays open.
    state = game.Run("click onEnClick\nadvance 0.3\nclick ExitButton\nadvance 0.3\nstate");
    EXPECT_FALSE(IsOpen(state, "PopUpLanguage"));
    EXPECT_TRUE(IsOpen(state, "ExitPopUp"));

    state = game.Run("click onNoButton\nclick SettingButtonClick\nadvance 0.4\nstate");
    EXPECT_FALSE(IsOpen(state, "settingItem"));
    EXPECT_FALSE(IsOpen(state, "ExitPopUp"));
}

TEST(SettingsDrawerPlay, AClosedDrawersButtonsTakeNoPress) {
    PlayedGame game;
    game.Run(testing::kFirstLaunchOpening);
    // Closed from the start, and closed again after a press that opened it.
    for (const char* opening :
         {"", "click SettingButtonClick\nadvance 0.4\nclick SettingButtonClick\nadvance 0.4\n"}) {
        const nlohmann::json state =
            game.Run(std::string(opening) + "click LanguageButton\nclick ExitButton\nadvance 0.3\nstate");
        EXPECT_FALSE(IsOpen(state, "PopUpLanguage")) << opening;
        EXPECT_FALSE(IsOpen(state, "ExitPopUp")) << opening;
    }
}

}  // namespace
}  // namespace app
