// Screenshots of the small panels a player opens (the settings drawer, the gift-code popup with a
// code typed in, the rating prompt with stars given, the follow popup, the prize wheel before and
// after a spin) in both languages, upright and sideways, each taken by the game itself and
// checked against the rectangles of the state line printed just before it: the popup and all its
// buttons on screen, no button over another, its title and labels clear of its buttons, nothing
// drawn over it, and the banner strip (when one shows, as it does during play from the fifth
// level) clear of it.
//
// Each case is opened by clicks as a player makes them, from a data folder the game has played
// ahead into where the popup needs it (the rating prompt from level 4, a spin earned at level 1,
// the follow popup at the sixth win). With ZELBAR_SCREENSHOT_DIR set the pictures are kept there
// as popup-<name>-<lang>-<size>.png (scripts/window-screenshots.sh renews docs/screenshots/ that
// way).

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "WindowShot.h"
#include "XSession.h"
#include "services/LoopbackHttpServer.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using e2e::Box;

struct PopupCase {
    const char* name;
    const char* popup;  // the open panel the picture is of, as `open` names it
    int levelsAhead;    // won headless before the window opens; 0 is a first launch
    const char* steps;  // the clicks that open it
    std::vector<std::string> buttons;
    bool persianOnly = false;
    // Opened during play at level 81 (developer jumps from a first launch), where the banner shows.
    bool overTheBanner = false;
    // Played on a copy of the levels whose sixth is the first (two moves the steps can make).
    bool sixthLevelIsTheFirst = false;
    friend void PrintTo(const PopupCase& c, std::ostream* out) { *out << c.name; }
};

constexpr const char* kItemsPath = "/wheel/items.json";

// A popup to add is a row here.
const PopupCase kPopups[] = {
    {"settings",
     "settingItem",
     0,
     "sound voices off\nclick SettingButtonClick\nadvance 0.5\n",
     {"LanguageButton", "ExitButton", "PrivacyButton", "onMusicClick", "onEffectsClick", "onVoicesClick",
      "onVibrationClick"}},
    // The same during play, where the banner lifts the bottom row and its columns toward the drawer.
    {"settings-in-play",
     "settingItem",
     0,
     "click SettingButtonClick\nadvance 0.5\n",
     {"LanguageButton", "ExitButton", "PrivacyButton", "onMusicClick", "onEffectsClick", "onVoicesClick",
      "onVibrationClick"},
     false,
     true},
    {"gift-code",
     "GiftPopup",
     0,
     "click GiftButton\nadvance 0.5\nclick CodeField\nadvance 0.1\ntype WINTER100\nadvance 0.3\n",
     {"CloseGift", "onSubmitClick"}},
    // From level 3 on, the first back press asks for a rating; four stars show the Yes button.
    {"rating",
     "RatePopup",
     3,
     "back\nadvance 0.5\nclick Star4\nadvance 0.5\n",
     {"onClose", "onYesButtonClick"}},
    // The same during play, over the banner.
    {"rating-in-play",
     "RatePopup",
     0,
     "back\nadvance 0.5\nclick Star4\nadvance 0.5\n",
     {"onClose", "onYesButtonClick"},
     false,
     true},
    // The sixth win asks the player to follow the studio.
    {"follow",
     "InstaPopUp",
     5,
     "down MIDDLE\nup MIDDLE\nadvance 2.5\nswipe-car 1 right\nadvance 3\nswipe-car 0 up\nadvance 4\n",
     {"onFollow", "onClose"},
     false,
     false,
     true},
    // The store's wheel button (the wheel is Persian only), its list loaded over the loopback
    // network while the frames run.
    {"wheel",
     "SpinnerPanel",
     1,
     "click ShopButton\nadvance 0.5\nclick onSpinnerButtonClick\nadvance 20\n",
     {"onSpinClick", "onClose"},
     true},
    // The spin's eight seconds and the prize's wait: the coins won, over the wheel.
    {"wheel-prize",
     "AddedCoin",
     1,
     "click ShopButton\nadvance 0.5\nclick onSpinnerButtonClick\nadvance 20\nclick onSpinClick\nadvance "
     "12.5\n",
     {"closeRewardPopUp"},
     true},
};

struct Size {
    int width;
    int height;
};
const Size kSizes[] = {{540, 960}, {960, 540}};

std::string Script(const PopupCase& c, const std::string& lang, const Size& size) {
    std::string script = c.levelsAhead == 0 ? "advance 0.5\nlang " + lang +
                                                  "\nadvance 1\nclick onClickCloseTutorial\nadvance 1\n"
                                            : "advance 1.5\n";
    if (c.overTheBanner) {
        for (int jump = 0; jump < 8; ++jump) {
            script += "click Next10Level\nadvance 0.5\n";
        }
        const std::string middle = std::to_string(size.width / 2) + " " + std::to_string(size.height / 2);
        script += "click HideButton\nadvance 0.2\ndown " + middle + "\nup " + middle + "\nadvance 2.5\n";
    }
    std::string steps = c.steps;
    const std::string middle = std::to_string(size.width / 2) + " " + std::to_string(size.height / 2);
    for (size_t at; (at = steps.find("MIDDLE")) != std::string::npos;) {
        steps.replace(at, 6, middle);
    }
    return script + steps + "state\n";
}

// A full wheel of ten, every draw on the first (100 coins), so a spin's prize is known.
std::string WheelItems() {
    const char* kinds[][4] = {{"سکه", "coin", "100", "20"},    {"پوچ", "empty", "0", "20"},
                              {"سکه", "coin", "500", "20"},    {"سکه", "coin", "50", "20"},
                              {"شارژ", "phone", "5000", "20"}, {"پوچ", "empty", "0", "20"},
                              {"سکه", "coin", "200", "20"},    {"تومان", "cash", "50000", "20"},
                              {"پوچ", "empty", "0", "20"},     {"سکه", "coin", "20", "20"}};
    Json items = Json::array();
    for (const auto& [name, type, value, font] : kinds) {
        items.push_back({{"name", name},
                         {"type", type},
                         {"val", std::stoi(value)},
                         {"font", std::stoi(font)},
                         {"wintext", name},
                         {"chance", items.empty() ? 1 : 0}});
    }
    return items.dump();
}

const Json* FindPopup(const Json& state, const std::string& name) {
    for (const Json& popup : state["popups"]) {
        if (popup["name"] == name) {
            return &popup;
        }
    }
    return nullptr;
}

// What is wrong with the layout of `popup` in `state`, one line each; "" when nothing.
std::string LayoutFaults(const Json& popup, const std::vector<std::string>& expected, double width,
                         double height, int bannerRows) {
    std::ostringstream faults;
    const Box card = Box::Unclipped(popup["screenRect"]);
    if (!card.OnScreen(width, height)) {
        faults << "\n  the popup " << card.Describe() << " runs off the screen";
    }
    if (bannerRows > 0 && card.Overlap(Box{0.0, 0.0, width, static_cast<double>(bannerRows)}) > 0.0) {
        faults << "\n  the banner covers the popup";
    }
    std::vector<std::pair<std::string, Box>> buttons;
    // A field takes presses as a button does, and must keep as clear.
    for (const char* kind : {"buttons", "fields"}) {
        for (const Json& control : popup[kind]) {
            buttons.emplace_back(control["name"].get<std::string>(), Box::Unclipped(control["screenRect"]));
        }
    }
    for (const std::string& name : expected) {
        const auto shown =
            std::find_if(buttons.begin(), buttons.end(), [&](const auto& b) { return b.first == name; });
        if (shown == buttons.end()) {
            faults << "\n  " << name << " is not shown";
        }
    }
    // A pixel's width of shared edge is rounding, not covering.
    constexpr double kSlack = 2.0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto& [name, box] = buttons[i];
        if (!box.OnScreen(width, height)) {
            faults << "\n  " << name << " " << box.Describe() << " is off the screen";
        }
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            if (box.Overlap(buttons[j].second) > kSlack * kSlack) {
                faults << "\n  " << name << " and " << buttons[j].first << " overlap";
            }
        }
        for (const Json& label : popup["labels"]) {
            if (box.Overlap(Box::Unclipped(label["screenRect"])) > kSlack * kSlack) {
                faults << "\n  the label " << label["name"].get<std::string>() << " runs into " << name;
            }
        }
    }
    if (!popup["title"].is_null() && !Box::Unclipped(popup["title"]["screenRect"]).OnScreen(width, height)) {
        faults << "\n  the title is off the screen";
    }
    for (const Json& over : popup["drawnOver"]) {
        faults << "\n  " << over.get<std::string>() << " is drawn over the popup";
    }
    return faults.str();
}

class PopupScreenshot : public e2e::ShotTest<std::tuple<PopupCase, Size>> {
protected:
    PopupScreenshot() : ShotTest("zelbar-popup-") {}
    void SetUp() override {
        ShotTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        server_.server().Get(kItemsPath, [](const httplib::Request&, httplib::Response& res) {
            res.set_content(WheelItems(), "application/json");
        });
        server_.Start();
        std::ofstream(dir_ / "settings.json")
            << Json{{"addresses", {{"wheelItems", server_.Address(kItemsPath)}}}}.dump();
    }

    // A copy of the game's assets whose sixth level is the first.
    fs::path EasySixthLevel() {
        const fs::path assets = dir_ / "assets";
        if (!fs::exists(assets)) {
            fs::copy(ZELBAR_ASSETS_DIR, assets, fs::copy_options::recursive);
            Json data = Json::parse(std::ifstream(assets / "levels" / "levels.json"));
            data["levels"][5] = data["levels"][0];
            std::ofstream(assets / "levels" / "levels.json") << data.dump();
        }
        return assets;
    }

    services::LoopbackHttpServer server_;
};

TEST_P(PopupScreenshot, OnScreenWithItsButtonsApartAndNothingOverIt) {
    const auto& [c, size] = GetParam();
    for (const std::string lang : {"en", "fa"}) {
        if (c.persianOnly && lang != "fa") {
            continue;
        }
        SCOPED_TRACE(lang);
        const fs::path data = dir_ / ("data-" + lang);
        std::vector<std::string> levels;
        if (c.sixthLevelIsTheFirst) {
            levels = {"--assets-dir", EasySixthLevel().string()};
        }
        if (c.levelsAhead > 0) {
            ASSERT_TRUE(e2e::PlayAhead(data, lang, c.levelsAhead, levels))
                << "the game did not win its way ahead";
        }
        e2e::WindowShot shot;
        shot.script = Script(c, lang, size);
        shot.lang = lang;
        shot.width = size.width;
        shot.height = size.height;
        shot.arguments = {"--settings", (dir_ / "settings.json").string(), "--cache-dir",
                          (dir_ / "cache").string()};
        if (c.overTheBanner) {
            shot.arguments.push_back("--developer");
        }
        shot.arguments.insert(shot.arguments.end(), levels.begin(), levels.end());
        const fs::path picture =
            dir_ / ("popup-" + std::string(c.name) + "-" + lang + "-" + std::to_string(size.width) + "x" +
                    std::to_string(size.height) + ".png");
        std::string failure;
        const Json state = e2e::Shoot(*display_, dir_, data, shot, picture, failure);
        ASSERT_EQ(failure, "");
        ASSERT_TRUE(state.is_object()) << "the script printed no state line";
        const Json* popup = FindPopup(state, c.popup);
        ASSERT_NE(popup, nullptr) << c.popup << " is not open: " << state["open"];
        ASSERT_GT(e2e::PictureSize(picture).first, 0) << "no picture at " << picture;

        const int bannerRows = e2e::BannerRows(picture);
        if (c.overTheBanner) {
            EXPECT_GT(bannerRows, 0) << "no banner along the bottom of " << picture;
        }
        EXPECT_EQ(LayoutFaults(*popup, c.buttons, state["screen"]["size"][0].get<double>(),
                               state["screen"]["size"][1].get<double>(), bannerRows),
                  "")
            << popup->dump();
        EXPECT_TRUE(e2e::KeepForDocs(picture));
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<PopupCase, Size>>& info) {
    const PopupCase& c = std::get<0>(info.param);
    const Size& size = std::get<1>(info.param);
    std::string name =
        std::string(c.name) + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupScreenshot,
                         ::testing::Combine(::testing::ValuesIn(kPopups), ::testing::ValuesIn(kSizes)),
                         CaseName);

}  // namespace
