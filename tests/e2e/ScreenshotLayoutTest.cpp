// Screenshots of a level in play (a mid-size lot with a time limit and the bottom row shown) at
// the window sizes players have, in both languages, and a check on each that no HUD piece covers
// another or the lot. The rectangles are the scene's own (the state line the script prints
// before the picture is taken: each drawn HUD piece, and the lot as the camera projects it), not
// read from pixels.
//
// With ZELBAR_SCREENSHOT_DIR set the pictures are kept there (scripts/window-screenshots.sh
// renews docs/screenshots/window-*.png that way), at most 400 pixels on their longer side. The
// popups are checked the same way in PopupScreenshotTest.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "WindowShot.h"
#include "XSession.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct ShotCase {
    const char* name;
    int width;
    int height;
    const char* renderScale;
    friend void PrintTo(const ShotCase& c, std::ostream* out) { *out << c.name; }
};

const ShotCase kShots[] = {
    {"w540x960", 540, 960, "1"}, {"w397x706", 397, 706, "1"},   {"w1080x1920", 1080, 1920, "1"},
    {"w960x540", 960, 540, "1"}, {"w1366x768", 1366, 768, "1"}, {"w540x960_scale2", 540, 960, "2"},
};

// The first launch, eight developer jumps of ten to level 81 (8 x 9, a time limit), the start
// tapped in the middle of the screen (`width` x `height` pixels), clear of the banner.
std::string Prelude(const std::string& lang, int width, int height) {
    std::string script = "advance 0.5\nlang " + lang + "\nadvance 1\nclick onClickCloseTutorial\nadvance 1\n";
    const std::string middle = std::to_string(width / 2) + " " + std::to_string(height / 2);
    for (int jump = 0; jump < 8; ++jump) {
        script += "click Next10Level\nadvance 0.5\n";
    }
    return script + "click HideButton\nadvance 0.2\ndown " + middle + "\nup " + middle +
           "\nadvance 2.5\nstate\n";
}

// What overlaps in a state line: pieces of the HUD that cover part of one another (a label on its
// own plate lies wholly inside it and is one piece to the eye), and pieces over the lot. A banner
// strip `bannerRows` high along the bottom is a piece as well: it is drawn over everything.
std::vector<std::string> Overlaps(const Json& state, int bannerRows) {
    const double width = state["screen"]["size"][0].get<double>();
    const double height = state["screen"]["size"][1].get<double>();
    using e2e::Box;
    std::vector<std::pair<std::string, Box>> pieces;
    if (bannerRows > 0) {
        pieces.emplace_back("the banner", Box{0.0, 0.0, width, static_cast<double>(bannerRows)});
    }
    for (const Json& piece : state["hud"]) {
        const Box box = Box::Of(piece["screenRect"], width, height);
        if (!box.Empty()) {
            pieces.emplace_back(piece["name"].get<std::string>(), box);
        }
    }
    std::vector<std::string> found;
    const Box lot = Box::Of(state["lot"]["screenRect"], width, height);
    // A pixel's width of shared edge is rounding, not covering.
    constexpr double kSlack = 2.0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const auto& [name, box] = pieces[i];
        if (box.Overlap(lot) > kSlack * std::max(box.x1 - box.x0, box.y1 - box.y0)) {
            found.push_back(name + " covers the lot");
        }
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            const auto& [other, otherBox] = pieces[j];
            if (box.Overlap(otherBox) > kSlack * kSlack && !box.Contains(otherBox) &&
                !otherBox.Contains(box)) {
                found.push_back(name + " and " + other + " overlap");
            }
        }
    }
    return found;
}

class ScreenshotLayout : public e2e::ShotTest<ShotCase> {
protected:
    ScreenshotLayout() : ShotTest("zelbar-shot-") {}

    // The picture in `lang` and the state line printed just before it was taken.
    Json Shoot(const std::string& lang, const fs::path& picture) {
        const ShotCase& c = GetParam();
        e2e::WindowShot shot;
        shot.script = Prelude(lang, static_cast<int>(c.width * std::stod(c.renderScale)),
                              static_cast<int>(c.height * std::stod(c.renderScale)));
        shot.lang = lang;
        shot.width = c.width;
        shot.height = c.height;
        shot.renderScale = c.renderScale;
        shot.arguments = {"--developer"};
        std::string failure;
        const Json state = e2e::Shoot(*display_, dir_, dir_ / ("data-" + lang), shot, picture, failure);
        EXPECT_EQ(failure, "");
        return state;
    }
};

TEST_P(ScreenshotLayout, NoHudPieceCoversAnotherOrTheLotInEitherLanguage) {
    const ShotCase& c = GetParam();
    for (const std::string lang : {"en", "fa"}) {
        SCOPED_TRACE(lang);
        const fs::path picture = dir_ / ("window-" + std::string(c.name).substr(1) + "-" + lang + ".png");
        const Json state = Shoot(lang, picture);
        ASSERT_TRUE(state.is_object()) << "the script printed no state line";
        ASSERT_TRUE(state["level"]["TimeLimit"].get<bool>()) << "not the time-limited level";

        const auto [width, height] = e2e::PictureSize(picture);
        ASSERT_GT(width, 0) << "no picture at " << picture;
        EXPECT_EQ(width, state["screen"]["size"][0].get<int>());
        EXPECT_EQ(height, state["screen"]["size"][1].get<int>());

        // Level 81 shows a banner, and it keeps clear of the HUD and the lot as they do of each other.
        const int bannerRows = e2e::BannerRows(picture);
        EXPECT_GT(bannerRows, 0) << "no banner along the bottom of " << picture;
        std::ostringstream found;
        for (const std::string& overlap : Overlaps(state, bannerRows)) {
            found << "\n  " << overlap;
        }
        EXPECT_EQ(found.str(), "") << "at " << c.name << " in " << lang << " (pieces " << state["hud"].dump()
                                   << ", lot " << state["lot"].dump() << ")";
        // A render scale draws the picture of a larger window: nothing new to keep.
        if (std::string(c.renderScale) == "1") {
            EXPECT_TRUE(e2e::KeepForDocs(picture));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenshotLayout, ::testing::ValuesIn(kShots),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
