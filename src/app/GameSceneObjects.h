#pragma once
// Names of the "Game" scene's objects that more than the builder needs: the popups and panels a
// scripted run reports when they are open, and the HUD's level label.

#include <array>
#include <string_view>

namespace app {

// The popups and panels, each open while its object is active in the hierarchy and not faded
// out (a canvas hidden by its "Hide" animation stays active at alpha 0).
inline constexpr std::array<std::string_view, 22> kPopupsAndPanels = {
    "PopUpLanguage", "ExitPopUp",         "LoseObject",   "PopUpNoCoin",     "ExtraLimit",  "GiftPopup",
    "AddedCoin",     "NoInternet",        "EnvTuto",      "devPanel",        "settingItem", "MoveTut",
    "TimeTut",       "TutorialCharacter", "SpinnerPanel", "InstaPopUp",      "RatePopup",   "MirelAdsPopUp",
    "StoreCanvas",   "noCoinsPopup",      "StartPanel",   "WinPanel/Canvas",
};

inline constexpr std::string_view kLevelLabel = "levelText";

}  // namespace app
