// A finger lands on what the screen shows whatever the screen's size and shape: the real "Game"
// scene on screens of several sizes, each press made where the picture shows a car (projected at
// the screen's own aspect, as the renderer draws it) through raw pointer events. The swiped car
// moves and no other does.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/DeveloperPanel.h"
#include "app/GameSession.h"
#include "app/HeadlessGame.h"
#include "app/SceneState.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/input/ScreenMetrics.h"
#include "engine/physics/Collider.h"
#include "engine/ui/EventSystem.h"
#include "game/level/LevelController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "kit/LevelBoard.h"
#include "kit/LiveBoard.h"
#include "kit/MovableController.h"
#include "services/TempDirectory.h"
#include "solver/Move.h"

namespace {

using Json = nlohmann::json;

// Past the welcome, three developer jumps of ten to level 30 (8 cars, no tutorial).
constexpr const char* kToLevel30 = R"(
advance 0.5
click onEnClick
advance 1
click onClickCloseTutorial
advance 1
click Next10Level
advance 0.5
click Next10Level
advance 0.5
click Next10Level
advance 0.5
click HideButton
advance 0.2
)";

// The start tapped in the middle of the screen, clear of a banner along the bottom edge.
std::string TapToStart(int width, int height) {
    const std::string middle = std::to_string(width / 2) + " " + std::to_string(height / 2);
    return "down " + middle + "\nup " + middle + "\nadvance 2.5\n";
}

class ScreenGame {
public:
    ScreenGame(int width, int height)
        : session_(app::SessionOptions{directory_.Path().string(), "", 7u}), reporter_(session_) {
        session_.runtime().services().Emplace<engine::ScreenMetrics>().SetSize(width, height);
        app::InstallHeadlessHost(session_);
        app::OpenDeveloperPanelOnEveryLoad(session_.runtime());
        app::StartGameScene(session_, "en");
        EXPECT_TRUE(app::WaitForGameScene(session_));
    }

    // The state lines the script printed.
    std::vector<Json> Play(const std::string& script) {
        const app::ScriptParse parsed = app::ParseScript(script);
        EXPECT_EQ(parsed.error, "");
        char* buffer = nullptr;
        size_t size = 0;
        std::FILE* out = open_memstream(&buffer, &size);
        app::ScriptRunner runner(session_, reporter_, out);
        EXPECT_EQ(runner.Run(parsed.commands), app::ScriptRunner::kDone) << runner.error();
        std::fclose(out);
        const std::string output(buffer, size);
        std::free(buffer);
        std::vector<Json> states;
        for (size_t start = 0, end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
            states.push_back(Json::parse(output.substr(start, end - start)));
        }
        return states;
    }

    engine::Runtime& runtime() { return session_.runtime(); }

private:
    services::TempDirectory directory_;
    app::GameSession session_;
    app::StateReporter reporter_;
};

// Where the picture shows a world point: the camera's pose, projected at the screen's aspect
// and scaled to its pixels, as the renderer draws the frame (origin lower-left, y up).
engine::Vector2 DrawnAt(const engine::Camera& camera, const engine::ScreenMetrics& screen,
                        const engine::Vector3& world) {
    const float aspect = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
    const engine::Matrix4 projection = glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect,
                                                             camera.nearClipPlane, camera.farClipPlane);
    const engine::Vector4 clip = projection * camera.ViewMatrix() * engine::Vector4(world, 1.0f);
    return (engine::Vector2(clip) / clip.w * 0.5f + 0.5f) * screen.size();
}

// Each car's cells by its place in the level's list; a car that has left is absent.
std::map<int, Json> CellsByPlacement(const Json& state) {
    std::map<int, Json> cells;
    for (const Json& car : state["carsOnScreen"]) {
        if (!car["leaving"].get<bool>()) {
            cells[car["placement"].get<int>()] = car["cells"];
        }
    }
    return cells;
}

struct ScreenSize {
    int width;
    int height;
    friend void PrintTo(const ScreenSize& size, std::ostream* out) {
        *out << size.width << "x" << size.height;
    }
};

class ScreenSizeTouch : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(ScreenSizeTouch, ASwipeWhereACarIsDrawnMovesThatCarAndNoOther) {
    const ScreenSize size = GetParam();
    ScreenGame game(size.width, size.height);
    const std::vector<Json> before =
        game.Play(std::string(kToLevel30) + TapToStart(size.width, size.height) + "state\n");
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(before[0]["level"]["size"], Json::array({6, 7}));

    // A car that can drive at least a cell, pressed at the middle of its roof as drawn. The
    // HUD's layout is not under test here: cars under the interface are passed over.
    const kit::Level& level = *game::LevelController::CurrentLevel;
    const kit::LiveBoard live = kit::ReadLiveBoard(level, game::LevelObjectsSpawner::movables);
    ASSERT_EQ(live.error, "");
    const engine::Camera& camera = *engine::Camera::Main(game.runtime().scene());
    const engine::ScreenMetrics& screen = *game.runtime().services().Get<engine::ScreenMetrics>();
    const engine::EventSystem& events = *game.runtime().services().Get<engine::EventSystem>();
    std::optional<solver::Move> move;
    engine::Vector2 press{0.0f};
    for (int index = 0; index < static_cast<int>(live.cars.size()) && !move; ++index) {
        const engine::Bounds box =
            live.cars[static_cast<size_t>(index)]->gameObject().GetComponent<engine::Collider>()->bounds();
        press = DrawnAt(camera, screen, {box.Center().x, box.max.y, box.Center().z});
        if (events.IsPointerOverUI(press)) {
            continue;
        }
        for (solver::Direction way : {solver::Direction::Forward, solver::Direction::Backward}) {
            solver::Board board = live.board;
            if (!move && solver::ApplyMove(board, {index, way}) != solver::MoveOutcome::Blocked) {
                move = solver::Move{index, way};
            }
        }
    }
    ASSERT_TRUE(move) << "no car that can move is clear of the HUD";
    const kit::SwipeDirection swipe = kit::SwipeOf(live.board, *move);
    const engine::Vector2 direction = swipe == kit::SwipeDirection::Left    ? engine::Vector2(-1.0f, 0.0f)
                                      : swipe == kit::SwipeDirection::Right ? engine::Vector2(1.0f, 0.0f)
                                      : swipe == kit::SwipeDirection::Top   ? engine::Vector2(0.0f, 1.0f)
                                                                            : engine::Vector2(0.0f, -1.0f);
    const engine::Vector2 end = press + direction * 80.0f;
    char gesture[256];
    std::snprintf(gesture, sizeof gesture,
                  "down %.1f %.1f\nadvance 0.05\ndrag %.1f %.1f\nadvance 0.05\nup %.1f %.1f\n"
                  "advance 3\nstate\n",
                  press.x, press.y, end.x, end.y, end.x, end.y);
    const std::vector<Json> after = game.Play(gesture);
    ASSERT_EQ(after.size(), 1u);

    std::map<int, Json> was = CellsByPlacement(before[0]);
    std::map<int, Json> now = CellsByPlacement(after[0]);
    const int swiped = move->carIndex;
    EXPECT_NE(was[swiped], now.count(swiped) > 0 ? now[swiped] : Json()) << "the swiped car stayed";
    was.erase(swiped);
    now.erase(swiped);
    EXPECT_EQ(now, was) << "another car moved";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenSizeTouch,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{397, 706}, ScreenSize{1080, 1920},
                                           ScreenSize{960, 540}, ScreenSize{1366, 768}, ScreenSize{360, 360},
                                           ScreenSize{3840, 2160}),
                         [](const auto& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

}  // namespace
