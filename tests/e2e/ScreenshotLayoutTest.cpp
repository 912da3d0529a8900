// Screenshots of a level in play (a mid-size lot with a time limit and the bottom row shown) at
// the window sizes players have, in both languages, and a check on each that no HUD piece covers
// another or the lot. The rectangles are the scene's own (the state line the script prints
// before the picture is taken: each drawn HUD piece, and the lot as the camera projects it), not
// read from pixels.
//
// With ZELBAR_SCREENSHOT_DIR set the pictures are kept there (scripts/window-screenshots.sh
// renews docs/screenshots/window-*.png that way), at most 400 pixels on their longer side.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_resize.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "XSession.h"
#include "render/Image.h"
#include "render/PngFile.h"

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

struct Box {
    double x0, y0, x1, y1;  // screen pixels, clipped to the screen
    static Box Of(const Json& rect, double width, double height) {
        const double x = rect[0].get<double>();
        const double y = rect[1].get<double>();
        return {std::max(0.0, x), std::max(0.0, y), std::min(width, x + rect[2].get<double>()),
                std::min(height, y + rect[3].get<double>())};
    }
    bool Empty() const { return x1 - x0 < 1.0 || y1 - y0 < 1.0; }
    double Overlap(const Box& o) const {
        const double across = std::min(x1, o.x1) - std::max(x0, o.x0);
        const double down = std::min(y1, o.y1) - std::max(y0, o.y0);
        return across > 0 && down > 0 ? across * down : 0.0;
    }
    bool Contains(const Box& o) const {
        return o.x0 >= x0 - 1 && o.y0 >= y0 - 1 && o.x1 <= x1 + 1 && o.y1 <= y1 + 1;
    }
};

// The height of the banner strip along the bottom of the picture, in pixels: the rows, from the
// bottom up, whose left edge has the banner's colour (render::AdOverlayView draws it); 0 with none.
int BannerRows(const fs::path& picture) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(picture.c_str(), &width, &height, &channels, 3);
    if (pixels == nullptr) {
        return 0;
    }
    const auto isBanner = [&](int row) {
        const stbi_uc* pixel = pixels + (static_cast<std::size_t>(row) * width + 1) * 3;
        return std::abs(pixel[0] - 250) < 12 && std::abs(pixel[1] - 209) < 12 && std::abs(pixel[2] - 64) < 12;
    };
    int rows = 0;
    while (rows < height && isBanner(height - 1 - rows)) {
        ++rows;
    }
    stbi_image_free(pixels);
    return rows;
}

// What overlaps in a state line: pieces of the HUD that cover part of one another (a label on its
// own plate lies wholly inside it and is one piece to the eye), and pieces over the lot. A banner
// strip `bannerRows` high along the bottom is a piece as well: it is drawn over everything.
std::vector<std::string> Overlaps(const Json& state, int bannerRows) {
    const double width = state["screen"]["size"][0].get<double>();
    const double height = state["screen"]["size"][1].get<double>();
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

// A copy for the documentation, its longer side at most 400 pixels.
bool KeepSmall(const fs::path& picture, const fs::path& copy) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(picture.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        return false;
    }
    const double scale = std::min(1.0, 400.0 / std::max(width, height));
    render::Image small;
    small.width = std::max(1, static_cast<int>(width * scale));
    small.height = std::max(1, static_cast<int>(height * scale));
    small.rgba.resize(static_cast<size_t>(small.width) * small.height * 4);
    const bool resized =
        stbir_resize_uint8(pixels, width, height, 0, small.rgba.data(), small.width, small.height, 0, 4) != 0;
    stbi_image_free(pixels);
    return resized && render::SavePng(copy.string(), small);
}

class ScreenshotLayout : public ::testing::TestWithParam<ShotCase> {
protected:
    void SetUp() override {
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "no Xvfb (the xvfb package) to give the window a display";
        }
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = fs::temp_directory_path() / ("zelbar-shot-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::string why;
        display_ = e2e::VirtualDisplay::Start(2000, 2000, why);
        if (!display_) {
            GTEST_SKIP() << why;
        }
    }
    void TearDown() override {
        display_.reset();
        if (!dir_.empty()) {
            fs::remove_all(dir_);
        }
    }

    // The picture in `lang` and the state line printed just before it was taken.
    Json Shoot(const std::string& lang, const fs::path& picture) {
        const ShotCase& c = GetParam();
        const fs::path data = dir_ / ("data-" + lang);
        std::ofstream(dir_ / "prelude.txt")
            << Prelude(lang, static_cast<int>(c.width * std::stod(c.renderScale)),
                       static_cast<int>(c.height * std::stod(c.renderScale)));
        const std::string command =
            "DISPLAY=" + display_->name() +
            " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" ZELBAR_BINARY
            "' --developer --seed 7 --lang " +
            lang + " --data-dir '" + data.string() + "' --script '" + (dir_ / "prelude.txt").string() +
            "' --window " + std::to_string(c.width) + "x" + std::to_string(c.height) + " --render-scale " +
            c.renderScale + " --frames 12 --screenshot '" + picture.string() + "' >'" +
            (dir_ / "out.txt").string() + "' 2>'" + (dir_ / "log.txt").string() + "'";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(dir_ / "log.txt");
        std::ifstream out(dir_ / "out.txt");
        Json state;
        for (std::string line; std::getline(out, line);) {
            state = Json::parse(line, nullptr, false);
        }
        return state;
    }

    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    fs::path dir_;
    std::unique_ptr<e2e::VirtualDisplay> display_;
};

TEST_P(ScreenshotLayout, NoHudPieceCoversAnotherOrTheLotInEitherLanguage) {
    const ShotCase& c = GetParam();
    for (const std::string lang : {"en", "fa"}) {
        SCOPED_TRACE(lang);
        const fs::path picture = dir_ / ("window-" + std::string(c.name).substr(1) + "-" + lang + ".png");
        const Json state = Shoot(lang, picture);
        ASSERT_TRUE(state.is_object()) << "the script printed no state line";
        ASSERT_TRUE(state["level"]["TimeLimit"].get<bool>()) << "not the time-limited level";

        int width = 0;
        int height = 0;
        int channels = 0;
        ASSERT_EQ(stbi_info(picture.c_str(), &width, &height, &channels), 1) << "no picture at " << picture;
        EXPECT_EQ(width, state["screen"]["size"][0].get<int>());
        EXPECT_EQ(height, state["screen"]["size"][1].get<int>());

        // Level 81 shows a banner, and it keeps clear of the HUD and the lot as they do of each other.
        const int bannerRows = BannerRows(picture);
        EXPECT_GT(bannerRows, 0) << "no banner along the bottom of " << picture;
        std::ostringstream found;
        for (const std::string& overlap : Overlaps(state, bannerRows)) {
            found << "\n  " << overlap;
        }
        EXPECT_EQ(found.str(), "") << "at " << c.name << " in " << lang << " (pieces " << state["hud"].dump()
                                   << ", lot " << state["lot"].dump() << ")";
        // A render scale draws the picture of a larger window: nothing new to keep.
        const char* keep = std::getenv("ZELBAR_SCREENSHOT_DIR");
        if (keep != nullptr && *keep != '\0' && std::string(c.renderScale) == "1") {
            EXPECT_TRUE(KeepSmall(picture, fs::path(keep) / picture.filename()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenshotLayout, ::testing::ValuesIn(kShots),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
