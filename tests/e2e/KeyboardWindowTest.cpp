// The first level played in the window with real X key events alone (xdotool at 1366 x 768):
// Return taps the start screen, Tab puts the focus frame round the car the tutorial allows,
// the arrows drive the cars off, and Return on the win screen goes on to the next level.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "XSession.h"
#include "services/TempDirectory.h"
#include "support/RequiredInCi.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// How long a wait on the window may take: a loaded machine draws slowly under the software
// renderer, and a wait ends as soon as its condition holds.
constexpr double kPatience = 15.0;

class KeyboardWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string missing = e2e::MissingXTools(); !missing.empty()) {
            SKIP_OR_FAIL_IN_CI(missing);
        }
        std::string why;
        display_ = e2e::VirtualDisplay::Start(1366, 768, why);
        if (!display_) {
            SKIP_OR_FAIL_IN_CI(why);
        }
    }
    std::string Log() const {
        std::ifstream file(dir_ / "log.txt");
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    Json WhenFocusIsOnACar() {
        return game_->StateWhen(kPatience, [](const Json& state) {
            return state["focus"].is_object() && state["focus"].contains("car");
        });
    }

    // Declared first, so the game and its display are gone before their folder is.
    services::TempDirectory folder_;
    const fs::path dir_ = folder_.Path();
    std::unique_ptr<e2e::VirtualDisplay> display_;
    std::unique_ptr<e2e::WindowGame> game_;
};

// The rectangle `[x, y, w, h]` of `inner` lies within `outer`'s.
bool Within(const Json& inner, const Json& outer) {
    const auto at = [](const Json& rect, int i) { return rect[i].get<double>(); };
    return at(inner, 0) >= at(outer, 0) && at(inner, 1) >= at(outer, 1) &&
           at(inner, 0) + at(inner, 2) <= at(outer, 0) + at(outer, 2) + 0.5 &&
           at(inner, 1) + at(inner, 3) <= at(outer, 1) + at(outer, 3) + 0.5;
}

TEST_F(KeyboardWindow, TheFirstLevelIsWonWithTheKeysAlone) {
    // The first launch's popups answered on undrawn frames; the keyboard does the rest.
    std::ofstream(dir_ / "prelude.txt")
        << "advance 0.5\nclick onEnClick\nadvance 1\nclick onClickCloseTutorial\n"
           "advance 1.5\n";
    std::string why;
    game_ = e2e::WindowGame::Start(
        *display_,
        {"--data-dir", (dir_ / "data").string(), "--cache-dir", (dir_ / "cache").string(), "--seed", "7",
         "--window", "1366x768", "--script", (dir_ / "prelude.txt").string()},
        (dir_ / "log.txt").string(), why);
    ASSERT_TRUE(game_) << why << "\n" << Log();

    game_->Key("Return");
    const Json playing = game_->StateWhen(kPatience, [](const Json& state) {
        return !state["StartStage"].get<bool>() && state["cars"]["left"] == 2;
    });
    ASSERT_EQ(playing["cars"]["left"], 2) << Log();

    // Board input comes on a second after the bounce-in starts; then the tutorial leaves one car
    // touchable, Tab finds it, and the frame stands round it.
    const double bounceStart = playing["time"].get<double>();
    game_->StateWhen(kPatience,
                     [bounceStart](const Json& s) { return s["time"].get<double>() > bounceStart + 1.5; });
    game_->Key("Tab");
    const Json focused = WhenFocusIsOnACar();
    ASSERT_TRUE(focused["focus"].is_object()) << "Tab focused no car\n" << Log();
    const int car = focused["focus"]["car"].get<int>();
    EXPECT_EQ(car, 1);
    EXPECT_TRUE(Within(focused["carsOnScreen"][car]["windowRect"], focused["focus"]["windowRect"]))
        << focused["carsOnScreen"][car]["windowRect"] << " not within " << focused["focus"]["windowRect"];

    game_->Key("Right");
    const Json oneLeft =
        game_->StateWhen(kPatience, [](const Json& state) { return state["cars"]["left"] == 1; });
    ASSERT_EQ(oneLeft["cars"]["left"], 1) << Log();
    EXPECT_EQ(oneLeft["undo"]["movesMade"], 1);

    game_->Key("Tab");
    ASSERT_TRUE(WhenFocusIsOnACar().is_object());
    game_->Key("Up");
    const Json won =
        game_->StateWhen(kPatience, [](const Json& state) { return state["WinStage"].get<bool>(); });
    ASSERT_TRUE(won["WinStage"].get<bool>()) << Log();
    EXPECT_EQ(won["CurrentLevelID"], 1);
    EXPECT_EQ(won["undo"]["movesMade"], 2);

    // Once the win panel takes input, Return is the tap that collects the coins and goes on.
    const Json next = game_->StateWhen(kPatience, [this](const Json& state) {
        if (state["levelText"] == "Level 2") {
            return true;
        }
        game_->Key("Return");
        return false;
    });
    EXPECT_EQ(next["levelText"], "Level 2") << Log();
}

}  // namespace
