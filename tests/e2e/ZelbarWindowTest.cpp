// The real zelbar program with its window: started under a virtual display (xvfb-run) or SDL's
// offscreen video driver, asked for a screenshot, and the picture inspected; SDL's "disk" audio
// driver catches what the game mixed. Skipped, with the reason, where neither display works (failed
// under CI=true).

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "support/RequiredInCi.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    std::uint32_t At(int x, int y) const {  // y from the top, as files store rows
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return (static_cast<std::uint32_t>(rgb[i]) << 16) | (rgb[i + 1] << 8) | rgb[i + 2];
    }
};

Picture LoadPicture(const std::string& path) {
    Picture picture;
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
    if (pixels != nullptr) {
        picture.rgb.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 3);
        stbi_image_free(pixels);
    }
    return picture;
}

bool HasXvfbRun() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

class ZelbarWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zelbar-e2e-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs zelbar with `arguments` under the chosen display and then `environment` (which wins
    // where they name the same variable); the exit code.
    //
    // In a sanitizer build the program's own leak check stays off: the GL driver unloads at exit
    // and leaves its allocations without names, impossible to tell from ours (the render tests
    // check the renderer's own for leaks in-process, with the driver kept loaded).
    int Run(const std::string& environment, const std::string& arguments, bool xvfb) {
        const std::string command =
            "cd '" + dir_.string() + "' && env ASAN_OPTIONS=detect_leaks=0 XDG_STATE_HOME='" + dir_.string() +
            "/state' " + (xvfb ? "" : "SDL_VIDEODRIVER=offscreen ") + environment + " " +
            (xvfb ? "xvfb-run -a " : "") + "'" ZELBAR_BINARY "' " + arguments + " --data-dir '" +
            dir_.string() + "/data' >'" + dir_.string() + "/out.txt' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The program's own answer where neither display gives it a window with OpenGL.
    bool NoWindowHere(int code) const {
        return code == 1 && Output().find("no window could be opened") != std::string::npos;
    }

    std::string Output() const {
        std::ifstream file(dir_ / "out.txt");
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    fs::path dir_;
};

TEST_F(ZelbarWindowTest, ScreenshotShowsTheGameUnderEitherDisplay) {
    for (const bool xvfb : {true, false}) {
        SCOPED_TRACE(xvfb ? "under xvfb-run" : "with the offscreen video driver");
        if (xvfb && !HasXvfbRun()) {
            if (support::RunsInCi()) {
                ADD_FAILURE() << "no xvfb-run (the xvfb package): under CI=true the game must be shown on it";
            }
            continue;
        }
        const std::string shot = (dir_ / (xvfb ? "xvfb.png" : "offscreen.png")).string();
        // Past the start-up logo's 1.5 s (90 frames) and a few frames of "Game".
        const int code = Run("SDL_AUDIODRIVER=dummy", "--screenshot '" + shot + "' --frames 100", xvfb);
        if (NoWindowHere(code)) {
            SKIP_OR_FAIL_IN_CI("no OpenGL window here: " + Output());
        }
        ASSERT_EQ(code, 0) << Output();
        const Picture picture = LoadPicture(shot);
        ASSERT_EQ(picture.width, 540) << "the portrait window's size";
        ASSERT_EQ(picture.height, 960);
        // The HUD is drawn over the world: the top strip holds more colours (text, icons, panels)
        // than a plain clear would leave, and so does the band below it, where the lot and its
        // trees are (the 3D pass).
        auto coloursIn = [&](int top, int bottom) {
            std::set<std::uint32_t> colours;
            for (int y = top; y < bottom; ++y) {
                for (int x = 0; x < picture.width; ++x) {
                    colours.insert(picture.At(x, y));
                }
            }
            return colours.size();
        };
        EXPECT_GT(coloursIn(0, 100), 20u);
        EXPECT_GT(coloursIn(120, 300), 20u);
    }
}

TEST_F(ZelbarWindowTest, TheWindowOpensOnTheLogo) {
    const std::string shot = (dir_ / "logo.png").string();
    const int code = Run("SDL_AUDIODRIVER=dummy", "--screenshot '" + shot + "' --frames 4", false);
    if (NoWindowHere(code)) {
        SKIP_OR_FAIL_IN_CI("no OpenGL window here: " + Output());
    }
    ASSERT_EQ(code, 0) << Output();
    const Picture picture = LoadPicture(shot);
    ASSERT_EQ(picture.width, 540);
    auto channels = [&](int x, int y) {
        const std::uint32_t c = picture.At(x, y);
        return std::array<int, 3>{static_cast<int>(c >> 16), static_cast<int>((c >> 8) & 0xFF),
                                  static_cast<int>(c & 0xFF)};
    };
    // The light screen round the mark, and the mark's blue tile just inside its left edge.
    const auto corner = channels(10, 10);
    EXPECT_GT(corner[0], 220);
    EXPECT_GT(corner[1], 220);
    const auto tile = channels(180, 390);
    EXPECT_GT(tile[2], tile[0] + 80) << "blue at the mark's left edge";
}

// The bot plays in the window as it does headless, and the window shows where it left the game:
// the win screen of its last level, whose panel covers the middle of the lot.
TEST_F(ZelbarWindowTest, TheBotPlaysInTheWindow) {
    const std::string shot = (dir_ / "autoplay.png").string();
    const int code =
        Run("SDL_AUDIODRIVER=dummy", "--autoplay 1 --seed 7 --screenshot '" + shot + "' --frames 1", false);
    if (code == 1 && Output().find("no window could be opened") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL window here: " << Output();
    }
    ASSERT_EQ(code, 0) << Output();
    EXPECT_NE(Output().find("level 1: won in"), std::string::npos) << Output();
    EXPECT_NE(Output().find("1 of 1 levels won"), std::string::npos) << Output();
    const Picture picture = LoadPicture(shot);
    ASSERT_EQ(picture.width, 540);
    const std::uint32_t panel = picture.At(160, 560);
    EXPECT_LT((panel >> 16) + ((panel >> 8) & 0xFF) + (panel & 0xFF), 3u * 90u) << "the dark win panel";
}

TEST_F(ZelbarWindowTest, ScreenshotIsTheSameForTheSameData) {
    const std::string first = (dir_ / "first.png").string();
    const std::string second = (dir_ / "second.png").string();
    const int code = Run("SDL_AUDIODRIVER=dummy", "--screenshot '" + first + "' --frames 4 --seed 5", false);
    if (NoWindowHere(code)) {
        SKIP_OR_FAIL_IN_CI("no OpenGL window here");
    }
    ASSERT_EQ(code, 0) << Output();
    fs::remove_all(dir_ / "data");
    ASSERT_EQ(Run("SDL_AUDIODRIVER=dummy", "--screenshot '" + second + "' --frames 4 --seed 5", false), 0)
        << Output();
    const Picture a = LoadPicture(first);
    const Picture b = LoadPicture(second);
    ASSERT_FALSE(a.rgb.empty());
    EXPECT_EQ(a.rgb, b.rgb);
}

TEST_F(ZelbarWindowTest, ScriptPlaysBeforeTheScreenshotIsTaken) {
    {
        std::ofstream(dir_ / "english.txt") << "lang en\nadvance 0.5\nstate\n";
        std::ofstream(dir_ / "persian.txt") << "lang fa\nadvance 0.5\nstate\n";
        std::ofstream(dir_ / "bad.txt") << "advance 0.5\nfly away\n";
    }
    Picture shots[2];
    const char* const scripts[] = {"english.txt", "persian.txt"};
    for (int i = 0; i < 2; ++i) {
        fs::remove_all(dir_ / "data");
        const std::string shot = (dir_ / (std::string(scripts[i]) + ".png")).string();
        const int code =
            Run("SDL_AUDIODRIVER=dummy",
                std::string("--script ") + scripts[i] + " --screenshot '" + shot + "' --frames 2", false);
        if (NoWindowHere(code)) {
            SKIP_OR_FAIL_IN_CI("no OpenGL window here");
        }
        ASSERT_EQ(code, 0) << Output();
        EXPECT_NE(Output().find("\"levelText\":"), std::string::npos) << "the script's state line";
        shots[i] = LoadPicture(shot);
        ASSERT_FALSE(shots[i].rgb.empty());
    }
    EXPECT_NE(shots[0].rgb, shots[1].rgb) << "the language the script chose shows in the picture";

    EXPECT_EQ(Run("", "--script bad.txt --screenshot never.png", false), 2);
    EXPECT_NE(Output().find("line 2"), std::string::npos) << Output();
    EXPECT_FALSE(fs::exists(dir_ / "never.png"));
}

TEST_F(ZelbarWindowTest, UnwritableScreenshotFailsTheRun) {
    const int code =
        Run("SDL_AUDIODRIVER=dummy",
            "--screenshot '" + (dir_ / "no-such-folder" / "shot.png").string() + "' --frames 1", false);
    if (NoWindowHere(code)) {
        SKIP_OR_FAIL_IN_CI("no OpenGL window here");
    }
    EXPECT_EQ(code, 1);
    EXPECT_NE(Output().find("cannot write"), std::string::npos) << Output();
}

TEST_F(ZelbarWindowTest, HeadlessRunRefusesAScreenshot) {
    EXPECT_EQ(Run("", "--headless --screenshot shot.png", false), 2);
    EXPECT_NE(Output().find("--screenshot needs the window"), std::string::npos) << Output();
}

TEST_F(ZelbarWindowTest, WithoutAnyDisplayItSaysHowToGetAWindow) {
    // No driver that works, and no driver asked for at all: SDL would then fall back to its
    // offscreen one, a window nobody sees, which the game takes only when it is asked for.
    for (const char* environment : {"SDL_VIDEODRIVER=no-such-driver DISPLAY= WAYLAND_DISPLAY=",
                                    "SDL_VIDEODRIVER= DISPLAY= WAYLAND_DISPLAY="}) {
        SCOPED_TRACE(environment);
        const int code = Run(environment, "--screenshot x.png", false);
        EXPECT_EQ(code, 1);
        EXPECT_NE(Output().find("no display: set DISPLAY, run under xvfb-run"), std::string::npos)
            << Output();
        EXPECT_NE(Output().find("--headless"), std::string::npos);
        EXPECT_FALSE(fs::exists(dir_ / "x.png"));
        EXPECT_FALSE(fs::exists(dir_ / "data")) << "the stores are not opened for a run that cannot show";
    }
}

TEST_F(ZelbarWindowTest, GameSoundReachesTheMixer) {
    const std::string mix = (dir_ / "mix.raw").string();
    const int code = Run("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + mix + "'",
                         "--screenshot shot.png --frames 120", false);
    if (NoWindowHere(code)) {
        SKIP_OR_FAIL_IN_CI("no OpenGL window here");
    }
    ASSERT_EQ(code, 0) << Output();
    std::ifstream file(mix, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    int loud = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::int16_t sample = 0;
        std::memcpy(&sample, &bytes[i], 2);
        loud += std::abs(sample) > 200 ? 1 : 0;
    }
    EXPECT_GT(loud, 1000) << "the start of the game played nothing audible; " << bytes.size()
                          << " bytes mixed";
}

}  // namespace
