// The real zelbar window at the sizes players have, driven by real X pointer events: on its own
// virtual display for each size (one the window fits, or a 1366 x 768 laptop screen that shrinks
// the portrait window to 397 x 706), and at a render scale of 2 as a high-DPI screen draws. The
// game is read back through the window's F9 state line.
//
// - the tutorial's hand lies over the car it points at, and the tutorial's two swipes, made with
//   the mouse, each move their car and no other;
// - on a level of eight cars, drags on named cars each move that car and no other;
// - a click on each bottom-row button on the screen hits that button.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "XSession.h"
#include "support/RequiredInCi.h"

namespace {

// How long a wait on the window's state may take at most. Each wait ends as soon as the state
// shows what it waits for, so the bound only matters on a loaded machine, where the window draws
// few frames a second and game time runs behind the wall clock.
constexpr double kPatience = 15.0;

namespace fs = std::filesystem;
using Json = nlohmann::json;
using e2e::WindowPoint;

struct WindowCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    const char* window;  // --window, or "" for the default
    const char* renderScale;
    int expectWidth;  // the window as it opens, in window units
    int expectHeight;
    friend void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }
};

// The screens leave room for the window's margin (8%), except the laptop screen, which the
// default portrait window does not fit.
const WindowCase kCases[] = {
    {"w540x960", 1200, 1100, "540x960", "1", 540, 960},
    {"w397x706_on1366x768", 1366, 768, "", "1", 397, 706},
    {"w1080x1920", 1200, 2100, "1080x1920", "1", 1080, 1920},
    {"w960x540", 1100, 600, "960x540", "1", 960, 540},
    {"w1366x768", 1500, 850, "1366x768", "1", 1366, 768},
    {"w540x960_scale2", 1200, 1100, "540x960", "2", 540, 960},
};

// Past the language popup and the welcome, the start tapped, the pieces bounced in.
constexpr const char* kToLevelOne =
    "advance 0.5\nclick onEnClick\nadvance 1\nclick onClickCloseTutorial\nadvance 1\n";
// The start tapped in the middle of the drawable, clear of a banner along the bottom edge.
std::string StartOf(const WindowCase& c) {
    const double scale = std::stod(c.renderScale);
    const std::string middle = std::to_string(static_cast<int>(c.expectWidth * scale / 2)) + " " +
                               std::to_string(static_cast<int>(c.expectHeight * scale / 2));
    return "down " + middle + "\nup " + middle + "\nadvance 2.5\n";
}
// Three developer jumps of ten: level 31, eight cars and no tutorial.
constexpr const char* kToLevel31 =
    "click Next10Level\nadvance 0.5\nclick Next10Level\nadvance 0.5\nclick Next10Level\nadvance 0.5\n"
    "click HideButton\nadvance 0.2\n";

struct Box {
    double x, y, w, h;
    static Box Of(const Json& rect) {
        return {rect[0].get<double>(), rect[1].get<double>(), rect[2].get<double>(), rect[3].get<double>()};
    }
    WindowPoint Centre() const { return {x + w / 2, y + h / 2}; }
    double Overlap(const Box& o) const {
        const double across = std::min(x + w, o.x + o.w) - std::max(x, o.x);
        const double down = std::min(y + h, o.y + o.h) - std::max(y, o.y);
        return across > 0 && down > 0 ? across * down : 0.0;
    }
};

// The cells of each car still on the lot, by its place in the level's own list.
std::map<int, Json> CellsByPlacement(const Json& state) {
    std::map<int, Json> cells;
    for (const Json& car : state["carsOnScreen"]) {
        if (!car["leaving"].get<bool>()) {
            cells[car["placement"].get<int>()] = car["cells"];
        }
    }
    return cells;
}

const Json* CarByPlacement(const Json& state, int placement) {
    for (const Json& car : state["carsOnScreen"]) {
        if (car["placement"].get<int>() == placement) {
            return &car;
        }
    }
    return nullptr;
}

bool AnyCarMoving(const Json& state) {
    for (const Json& car : state["carsOnScreen"]) {
        if (!car["leaving"].get<bool>() && car["moving"].get<bool>()) {
            return true;
        }
    }
    return false;
}

// A unit step in window units (y down) for a direction the game names.
WindowPoint Step(const std::string& direction) {
    if (direction == "Right")
        return {1, 0};
    if (direction == "Left")
        return {-1, 0};
    if (direction == "Top")
        return {0, -1};
    return {0, 1};
}

// The window on a display of its own, for one case.
class WindowFixture : public ::testing::Test {
protected:
    void Begin(const WindowCase& windowCase) {
        case_ = windowCase;
        if (const std::string missing = e2e::MissingXTools(); !missing.empty()) {
            SKIP_OR_FAIL_IN_CI(missing);
        }
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = fs::temp_directory_path() / ("zelbar-pointer-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::string why;
        display_ = e2e::VirtualDisplay::Start(case_.screenWidth, case_.screenHeight, why);
        if (!display_) {
            SKIP_OR_FAIL_IN_CI(why);
        }
    }
    void TearDown() override {
        game_.reset();
        display_.reset();
        if (!dir_.empty()) {
            fs::remove_all(dir_);
        }
    }

    // zelbar in a window after `prelude` (played on undrawn frames), with its first state.
    Json Open(const std::string& prelude, bool developer) {
        const WindowCase& c = case_;
        std::ofstream(dir_ / "prelude.txt") << prelude;
        std::vector<std::string> arguments{
            "--data-dir", (dir_ / "data").string(),        "--seed",         "7",
            "--script",   (dir_ / "prelude.txt").string(), "--render-scale", c.renderScale};
        if (*c.window != '\0') {
            arguments.insert(arguments.end(), {"--window", c.window});
        }
        if (developer) {
            arguments.push_back("--developer");
        }
        std::string why;
        game_ = e2e::WindowGame::Start(*display_, arguments, (dir_ / "log.txt").string(), why);
        if (!game_) {
            ADD_FAILURE() << why << "\n" << Log();
            return {};
        }
        const std::optional<Json> state = game_->State();
        if (!state) {
            ADD_FAILURE() << "the window printed no state for F9\n" << Log();
            return {};
        }
        const Json& screen = (*state)["screen"];
        const double perPoint = screen["pixelsPerPoint"].get<double>();
        EXPECT_NEAR(screen["size"][0].get<double>() / perPoint, c.expectWidth, 1.0);
        EXPECT_NEAR(screen["size"][1].get<double>() / perPoint, c.expectHeight, 1.0);
        EXPECT_DOUBLE_EQ(perPoint, std::stod(c.renderScale));
        // The state may come before the first frame is on the screen; a few frames later it is.
        int colours = 0;
        for (int tries = 0; tries < kPatience * 10 && (colours = game_->ColoursShown()) <= 16; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_GT(colours, 16) << "the window shows no picture";
        return *state;
    }

    // Drags car `placement` from where a press lands on it, 80 window units `step`, and checks
    // that it moved (or drove off) and that no other car did.
    void DragMovesOnlyThatCar(const Json& before, int placement, WindowPoint step) {
        const Json* car = CarByPlacement(before, placement);
        ASSERT_NE(car, nullptr) << "no car " << placement;
        ASSERT_TRUE(car->contains("pressPoint")) << "car " << placement << " cannot be pressed";
        const WindowPoint from{(*car)["pressPoint"]["window"][0].get<double>(),
                               (*car)["pressPoint"]["window"][1].get<double>()};
        game_->Drag(from, {from.x + step.x * 80, from.y + step.y * 80});
        const std::map<int, Json> was = CellsByPlacement(before);
        const Json after = game_->StateWhen(kPatience, [&](const Json& state) {
            const std::map<int, Json> now = CellsByPlacement(state);
            const auto it = now.find(placement);
            return !AnyCarMoving(state) && (it == now.end() || it->second != was.at(placement));
        });
        std::map<int, Json> now = CellsByPlacement(after);
        std::map<int, Json> others = was;
        EXPECT_TRUE(now.count(placement) == 0 || now[placement] != was.at(placement))
            << "car " << placement << " stayed at " << was.at(placement)
            << (car->value("underInterface", false) ? " (the interface covers it and took the press)" : "");
        others.erase(placement);
        now.erase(placement);
        EXPECT_EQ(now, others) << "a car other than " << placement << " moved";
    }

    std::string Log() const {
        std::ifstream file(dir_ / "log.txt");
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    // A car that has somewhere to go and that the interface does not cover, with the way to
    // go as a unit step in window units; nothing when there is none.
    static std::optional<std::pair<int, WindowPoint>> MovableCar(const Json& state) {
        const Json& size = state["level"]["size"];
        const int columns = size[0].get<int>();
        const int rows = size[1].get<int>();
        std::vector<std::vector<bool>> taken(static_cast<size_t>(columns),
                                             std::vector<bool>(static_cast<size_t>(rows)));
        auto mark = [&](const Json& cell) { taken[cell[0].get<size_t>()][cell[1].get<size_t>()] = true; };
        for (const Json& cell : state["obstacleCells"])
            mark(cell);
        for (const Json& car : state["carsOnScreen"]) {
            if (!car["leaving"].get<bool>()) {
                for (const Json& cell : car["cells"])
                    mark(cell);
            }
        }
        auto free = [&](int x, int y) {
            return x < 0 || y < 0 || x >= columns || y >= rows ||
                   !taken[static_cast<size_t>(x)][static_cast<size_t>(y)];
        };
        for (const Json& car : state["carsOnScreen"]) {
            if (car["leaving"].get<bool>() || !car.contains("pressPoint") ||
                car["underInterface"].get<bool>()) {
                continue;
            }
            const Json& first = car["cells"].front();
            const Json& last = car["cells"].back();
            const bool across = first[1] == last[1];
            const int x0 = first[0].get<int>(), y0 = first[1].get<int>(), x1 = last[0].get<int>(),
                      y1 = last[1].get<int>();
            if (across ? free(x1 + 1, y1) : free(x1, y1 + 1)) {
                return {{car["placement"].get<int>(), across ? WindowPoint{1, 0} : WindowPoint{0, 1}}};
            }
            if (across ? free(x0 - 1, y0) : free(x0, y0 - 1)) {
                return {{car["placement"].get<int>(), across ? WindowPoint{-1, 0} : WindowPoint{0, -1}}};
            }
        }
        return std::nullopt;
    }

    WindowCase case_{};
    fs::path dir_;
    std::unique_ptr<e2e::VirtualDisplay> display_;
    std::unique_ptr<e2e::WindowGame> game_;
};

class RealPointer : public WindowFixture, public ::testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override { Begin(GetParam()); }
};

TEST_P(RealPointer, TheTutorialsHandLiesOverItsCarAndItsSwipesMoveTheirCars) {
    Json state = Open(std::string(kToLevelOne) + StartOf(GetParam()), false);
    ASSERT_FALSE(state.is_null());

    // The steps of the first level's tutorial, as the game reads them.
    std::ifstream file(std::string(ZELBAR_ASSETS_DIR) + "/levels/tutorials.json");
    const Json tutorials = Json::parse(file);
    const Json& steps = tutorials["tutorials"][0]["steps"];
    ASSERT_EQ(tutorials["tutorials"][0]["level"], 0);

    for (const Json& step : steps) {
        const int placement = step["carId"].get<int>();
        // The hand glides from its car and fades; some moment of its loop shows it on the car.
        double best = 0.0;
        state = game_->StateWhen(kPatience, [&](const Json& now) {
            const Json& hand = now["tutorialPointer"];
            const Json* car = CarByPlacement(now, placement);
            if (hand.is_null() || car == nullptr || hand["alpha"].get<double>() < 0.5 ||
                (*car)["index"] != hand["car"]) {
                return false;
            }
            const Box pointer = Box::Of(hand["windowRect"]);
            best = std::max(best, pointer.Overlap(Box::Of((*car)["windowRect"])) / (pointer.w * pointer.h));
            return best >= 0.5;
        });
        EXPECT_GE(best, 0.5) << "the hand never lay over car " << placement;
        DragMovesOnlyThatCar(state, placement, Step(step["direction"].get<std::string>()));
        if (HasFailure()) {
            return;  // the later steps wait for this one
        }
        // The next step's car takes touches once this step's hand has faded.
        state = game_->StateWhen(kPatience, [](const Json& now) {
            return now["tutorialPointer"].is_null() || now["tutorialPointer"]["alpha"].get<double>() < 0.05;
        });
    }
}

TEST_P(RealPointer, DragsOnNamedCarsMoveThoseCarsAndClicksHitTheBottomRow) {
    Json state = Open(std::string(kToLevelOne) + kToLevel31 + StartOf(GetParam()), true);
    ASSERT_FALSE(state.is_null());
    ASSERT_EQ(state["CurrentLevelID"], 30);

    // Three cars that have somewhere to go and that no part of the interface covers.
    int dragged = 0;
    for (; dragged < 3; ++dragged) {
        const auto pick = MovableCar(state);
        if (!pick) {
            break;
        }
        DragMovesOnlyThatCar(state, pick->first, pick->second);
        state = game_->StateWhen(kPatience, [](const Json& now) { return !AnyCarMoving(now); });
    }
    int covered = 0;
    for (const Json& car : state["carsOnScreen"]) {
        covered += car.value("underInterface", false) ? 1 : 0;
    }
    EXPECT_EQ(dragged, 3) << "only " << dragged << " cars could be dragged; " << covered
                          << " were under the interface";

    // Each button of the bottom row (or its corner columns, lifted over a banner) wholly on the
    // screen, clicked at its middle.
    const double width =
        state["screen"]["size"][0].get<double>() / state["screen"]["pixelsPerPoint"].get<double>();
    const double height =
        state["screen"]["size"][1].get<double>() / state["screen"]["pixelsPerPoint"].get<double>();
    std::vector<std::pair<std::string, Box>> row;
    for (const Json& button : state["buttons"]) {
        const Box box = Box::Of(button["windowRect"]);
        if (box.Centre().y > height * 0.5 && box.x >= 0 && box.x + box.w <= width) {
            row.emplace_back(button["name"].get<std::string>(), box);
        }
    }
    EXPECT_GE(row.size(), 3u) << state["buttons"].dump();
    for (const auto& [name, box] : row) {
        game_->Click(box.Centre());
        Json after = game_->StateWhen(kPatience, [&](const Json& now) { return now["lastClicked"] == name; });
        EXPECT_EQ(after["lastClicked"], name) << "a click on the middle of " << name << " missed it";
        // Whatever it opened (panels fade in) is closed by its own close button, so the next
        // button is uncovered.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        after = game_->State().value_or(after);
        // A button that asks for a video: the player closes it at once, unwatched, and the
        // no-connection panel that follows an unwatched video is closed below.
        if (after["fullScreenAd"].is_object()) {
            game_->Click(Box::Of(after["fullScreenAd"]["closeButton"]["windowRect"]).Centre());
            after = game_->StateWhen(kPatience, [](const Json& now) {
                return !now["fullScreenAd"].is_object() && !now["open"].empty();
            });
        }
        for (int tries = 0; tries < 3 && !after["open"].empty(); ++tries) {
            std::optional<Box> close;
            for (const Json& button : after["buttons"]) {
                std::string lower = button["name"].get<std::string>();
                std::transform(lower.begin(), lower.end(), lower.begin(),
                               [](unsigned char c) { return std::tolower(c); });
                if (!close && lower.find("close") != std::string::npos) {
                    close = Box::Of(button["windowRect"]);
                }
            }
            if (!close) {
                break;
            }
            game_->Click(close->Centre());
            after = game_->StateWhen(kPatience, [](const Json& now) { return now["open"].empty(); });
        }
        if (!after["open"].empty()) {
            ADD_FAILURE() << name << " opened " << after["open"].dump()
                          << ", which its close button did not close; the buttons after it are not tried";
            break;
        }
    }
}

// The window made smaller and landscape while a level is played: the game follows the new
// drawable, and a drag lands on its car again.
class ResizedWindow : public WindowFixture {
protected:
    static constexpr WindowCase kResized{"resized", 1200, 1100, "540x960", "1", 540, 960};
    void SetUp() override { Begin(kResized); }
};

TEST_F(ResizedWindow, DragsLandOnTheirCarsAfterTheWindowIsResized) {
    Json state = Open(std::string(kToLevelOne) + kToLevel31 + StartOf(kResized), true);
    ASSERT_FALSE(state.is_null());
    game_->Resize(800, 600);
    state = game_->StateWhen(kPatience, [](const Json& now) {
        return now["screen"]["size"] == Json::array({800, 600});
    });
    ASSERT_EQ(state["screen"]["size"], Json::array({800, 600}));
    // The camera frames the lot again for the new shape before the drag.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    state = *game_->State();
    const auto pick = MovableCar(state);
    ASSERT_TRUE(pick) << "no car to drag";
    DragMovesOnlyThatCar(state, pick->first, pick->second);
}

INSTANTIATE_TEST_SUITE_P(Windows, RealPointer, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
