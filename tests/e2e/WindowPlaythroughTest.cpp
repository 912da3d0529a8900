// The real zelbar window (under xvfb-run where it is installed, else SDL's offscreen driver) plays
// the scripting guide's first-launch win of level 1, and its screenshots are checked against where
// the game put things: the same script and seed, played in this process on a headless session
// with the window's screen size, says where each car stands, where the HUD's level label is and
// where the lot lies, since a run of the same data is the same run.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "app/GameSession.h"
#include "app/HeadlessGame.h"
#include "app/SceneState.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "game/level/LevelController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "kit/Level.h"
#include "kit/MovableController.h"
#include "support/RequiredInCi.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned kSeed = 7;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Up to the first tap, then the pieces bounce in; then the two swipes that clear the lot.
const char* const kToPlay =
    "advance 0.5\nclick onEnClick\nadvance 1\nclick onClickCloseTutorial\nadvance 1\n"
    "down 270 300\nup 270 300\nadvance 2.5\n";
const char* const kToWin = "swipe-car 1 right\nadvance 3\nswipe-car 0 up\nadvance 4\n";

using Rgb = std::array<int, 3>;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // x right, y up from the lower-left corner: the game's screen pixels.
    Rgb At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

int Distance(const Rgb& a, const Rgb& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The most common colour of a box, and how many of its pixels are far from it.
struct BoxColours {
    Rgb mode{};
    int farFromMode = 0;
};

BoxColours ColoursIn(const Picture& picture, glm::ivec2 min, glm::ivec2 max) {
    std::map<Rgb, int> counts;
    for (int y = min.y; y < max.y; ++y) {
        for (int x = min.x; x < max.x; ++x) {
            ++counts[picture.At(x, y)];
        }
    }
    BoxColours colours;
    int best = 0;
    for (const auto& [colour, count] : counts) {
        if (count > best) {
            best = count;
            colours.mode = colour;
        }
    }
    for (const auto& [colour, count] : counts) {
        colours.farFromMode += Distance(colour, colours.mode) > 100 ? count : 0;
    }
    return colours;
}

// Where the game put things, seen as the window's screen shows them.
struct Layout {
    std::vector<glm::ivec2> cars;  // the middle of each car's roof
    glm::ivec2 lotMin{0};
    glm::ivec2 lotMax{0};
    glm::ivec2 labelMin{0};
    glm::ivec2 labelMax{0};
};

glm::ivec2 OnScreen(const engine::Camera& camera, const engine::Vector3& world) {
    const engine::Vector3 point = camera.WorldToScreenPoint(world);
    return {static_cast<int>(point.x), static_cast<int>(point.y)};
}

Layout Measure(app::GameSession& session) {
    Layout layout;
    const engine::Scene& scene = session.runtime().scene();
    const engine::Camera* camera = engine::Camera::Main(scene);
    const kit::Level* level = game::LevelController::CurrentLevel;
    if (camera == nullptr || level == nullptr) {
        return layout;
    }
    for (int i = 0; i < game::LevelObjectsSpawner::MovablesCount(); ++i) {
        const kit::MovableController* car = game::LevelObjectsSpawner::GetCar(i);
        const auto* body = car->gameObject().GetComponent<engine::Collider>();
        const engine::Bounds bounds = body->bounds();
        layout.cars.push_back(OnScreen(*camera, {bounds.Center().x, bounds.max.y, bounds.Center().z}));
    }
    // The lot covers x in [0, columns] and z in [0, rows]; its picture is the box of its corners.
    const glm::vec2 size(level->Size().x, level->Size().y);
    layout.lotMin = glm::ivec2(kWidth, kHeight);
    for (const glm::vec2 corner : {glm::vec2(0.0f), glm::vec2(size.x, 0.0f), glm::vec2(0.0f, size.y), size}) {
        const glm::ivec2 at = OnScreen(*camera, {corner.x, 0.0f, corner.y});
        layout.lotMin = glm::min(layout.lotMin, at);
        layout.lotMax = glm::max(layout.lotMax, at);
    }
    if (const engine::GameObject* label = scene.Find("levelText")) {
        const engine::Rect rect = label->GetComponent<engine::RectTransform>()->ScreenRect();
        layout.labelMin = glm::ivec2(rect.min);
        layout.labelMax = glm::ivec2(rect.max());
    }
    return layout;
}

class WindowPlaythroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zelbar-playthrough-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The window's picture after `script`, with what it printed; an empty picture when no window
    // can be had here.
    Picture Screenshot(const std::string& name, const std::string& script, std::string& output) {
        std::ofstream(dir_ / (name + ".txt")) << script;
        fs::remove_all(dir_ / "data");
        const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
        const std::string shot = (dir_ / (name + ".png")).string();
        const std::string command = "cd '" + dir_.string() + "' && env ASAN_OPTIONS=detect_leaks=0 " +
                                    (xvfb ? "SDL_AUDIODRIVER=dummy xvfb-run -a "
                                          : "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ") +
                                    "'" ZELBAR_BINARY "' --seed " + std::to_string(kSeed) +
                                    " --lang en --script '" + name + ".txt' --screenshot '" + shot +
                                    "' --frames 1 --data-dir data > out.txt 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream file(dir_ / "out.txt");
        output.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        Picture picture;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            return picture;
        }
        int channels = 0;
        stbi_uc* pixels = stbi_load(shot.c_str(), &picture.width, &picture.height, &channels, 3);
        if (pixels != nullptr) {
            picture.rgb.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 3);
            stbi_image_free(pixels);
        }
        return picture;
    }

    fs::path dir_;
};

TEST_F(WindowPlaythroughTest, FirstLevelIsPlayedToItsWinAndEachStepIsDrawn) {
    // The same run in this process, headless, at the window's size.
    engine::CaptureLog quiet;
    app::SessionOptions options;
    options.dataDir = (dir_ / "in-process").string();
    options.seed = kSeed;
    app::GameSession session(options);
    app::InstallHeadlessHost(session);
    app::StartGameScene(session, "en");
    app::StateReporter reporter(session);
    std::FILE* sink = std::fopen("/dev/null", "w");
    app::ScriptRunner runner(session, reporter, sink);
    ASSERT_EQ(runner.Run(app::ParseScript(kToPlay).commands), app::ScriptRunner::kDone) << runner.error();
    const Layout playing = Measure(session);
    ASSERT_EQ(runner.Run(app::ParseScript(kToWin).commands), app::ScriptRunner::kDone) << runner.error();
    std::fclose(sink);
    ASSERT_EQ(playing.cars.size(), 2u) << "the first level has two cars";
    ASSERT_TRUE(game::LevelObjectsSpawner::IsMovablesEmpty());

    std::string playOutput;
    const Picture inPlay = Screenshot("play", std::string(kToPlay) + "state\n", playOutput);
    if (inPlay.rgb.empty() && playOutput.find("no window could be opened") != std::string::npos) {
        SKIP_OR_FAIL_IN_CI("no OpenGL window here");
    }
    ASSERT_EQ(inPlay.width, kWidth) << playOutput;
    std::string winOutput;
    const Picture won = Screenshot("win", std::string(kToPlay) + kToWin + "state\n", winOutput);
    ASSERT_EQ(won.width, kWidth) << winOutput;

    // The lot and its cars: the cars' colours stand out from the lot's surface where they stand.
    const glm::ivec2 inset = (playing.lotMax - playing.lotMin) / 8;
    const BoxColours lot = ColoursIn(inPlay, playing.lotMin + inset, playing.lotMax - inset);
    for (const glm::ivec2 car : playing.cars) {
        SCOPED_TRACE(testing::Message() << "car at " << car.x << ", " << car.y);
        EXPECT_GT(Distance(inPlay.At(car.x, car.y), lot.mode), 60);
    }

    // The HUD's level label reads "Level 1" (the state line) and is drawn: its text stands out
    // from the panel behind it.
    EXPECT_NE(playOutput.find("\"levelText\":\"Level 1\""), std::string::npos) << playOutput;
    ASSERT_GT(playing.labelMax.x, playing.labelMin.x);
    EXPECT_GT(ColoursIn(inPlay, playing.labelMin, playing.labelMax).farFromMode, 100);

    // The win: the state says so, and the lot now shows the win panel instead of the cars.
    EXPECT_NE(winOutput.find("\"WinStage\":true"), std::string::npos) << winOutput;
    EXPECT_NE(winOutput.find("WinPanel/Canvas"), std::string::npos);
    const BoxColours panel = ColoursIn(won, playing.lotMin + inset, playing.lotMax - inset);
    EXPECT_GT(Distance(panel.mode, lot.mode), 30) << "the panel covers the lot where the cars stood";
}

}  // namespace
