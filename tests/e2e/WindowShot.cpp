/*
 * Runs the game binary and turns what it leaves behind, a PNG and a state line, into values that
 * layout tests can compare. PrepareShots comes first, since Shoot needs its scratch folder and
 * display; PlayAhead can fill the data folder that Shoot then hands to the windowed run. Both runs
 * go through the shell, so paths and extra arguments are quoted and the exit status decides
 * success. Box measures rectangles with y up, while the picture readers work on decoded rows that
 * start at the top.
 */
#include "WindowShot.h"

#include <stb_image.h>
#include <stb_image_resize.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "XSession.h"
#include "render/Image.h"
#include "render/PngFile.h"

namespace e2e {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// On a 540 x 960 screen, [-10, 20, 100, 50] becomes 0,20 .. 90,70. A rectangle wholly off the
// screen comes out inverted, such as x0 = 600 and x1 = 540, which Empty() reports as true and
// Overlap counts as 0.
Box Box::Of(const Json& rect, double width, double height) {
    const Box box = Unclipped(rect);
    return {std::max(0.0, box.x0), std::max(0.0, box.y0), std::min(width, box.x1), std::min(height, box.y1)};
}

// The state line gives x, y, width and height, so the far corner is a sum.
Box Box::Unclipped(const Json& rect) {
    const double x = rect[0].get<double>();
    const double y = rect[1].get<double>();
    return {x, y, x + rect[2].get<double>(), y + rect[3].get<double>()};
}

double Box::Overlap(const Box& o) const {
    const double across = std::min(x1, o.x1) - std::max(x0, o.x0);
    const double down = std::min(y1, o.y1) - std::max(y0, o.y0);
    // Both extents must be positive: boxes apart on both axes by 10 would otherwise multiply -10
    // by -10 into an area of 100. Boxes that only touch overlap by 0.
    return across > 0 && down > 0 ? across * down : 0.0;
}

bool Box::Contains(const Box& o) const {
    return o.x0 >= x0 - 1 && o.y0 >= y0 - 1 && o.x1 <= x1 + 1 && o.y1 <= y1 + 1;
}

std::string Box::Describe() const {
    char text[96];
    std::snprintf(text, sizeof text, "[%.0f,%.0f .. %.0f,%.0f]", x0, y0, x1, y1);
    return text;
}

int BannerRows(const fs::path& picture) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(picture.c_str(), &width, &height, &channels, 3);
    if (pixels == nullptr) {
        return 0;
    }
    // Looks at one pixel per row, in column 1. Each channel may be off by up to 11, so red passes
    // from 239 upwards.
    const auto isBanner = [&](int row) {
        const stbi_uc* pixel = pixels + (static_cast<std::size_t>(row) * width + 1) * 3;
        return std::abs(pixel[0] - 250) < 12 && std::abs(pixel[1] - 209) < 12 && std::abs(pixel[2] - 64) < 12;
    };
    int rows = 0;
    // The height check comes first, so a picture that matches in every row stops the loop before
    // the row index turns negative.
    while (rows < height && isBanner(height - 1 - rows)) {
        ++rows;
    }
    stbi_image_free(pixels);
    return rows;
}

std::pair<int, int> PictureSize(const fs::path& picture) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads the size from the file's header without decoding the pixels.
    if (stbi_info(picture.c_str(), &width, &height, &channels) != 1) {
        return {0, 0};
    }
    return {width, height};
}

namespace {

bool KeepSmall(const fs::path& picture, const fs::path& copy) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(picture.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        return false;
    }
    // Never enlarges: 540 x 960 gets the scale 400 / 960 and becomes 225 x 400, while 300 x 200
    // keeps its size. The floor of 1 below keeps a very thin picture from shrinking to no width or
    // height.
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

// One word for the shell, whatever it holds.
std::string Quoted(const std::string& word) {
    // Inside single quotes the shell treats only the quote itself as special, so each one closes
    // the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

bool KeepForDocs(const fs::path& picture) {
    const char* keep = std::getenv("ZELBAR_SCREENSHOT_DIR");
    return keep == nullptr || *keep == '\0' || KeepSmall(picture, fs::path(keep) / picture.filename());
}

std::string PrepareShots(const std::string& prefix, fs::path& dir, std::unique_ptr<VirtualDisplay>& display) {
    // Checked before anything is created, so on this return `dir` and `display` are as the caller
    // passed them.
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
        return "no Xvfb (the xvfb package) to give the window a display";
    }
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Names of parameterised tests hold a slash, which would otherwise make a nested folder:
    // Draws/0 becomes Draws_0.
    std::replace(name.begin(), name.end(), '/', '_');
    dir = fs::temp_directory_path() / (prefix + std::to_string(getpid()) + "-" + name);
    // Clears what an earlier process with the same id may have left.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string why;
    display = VirtualDisplay::Start(2000, 2000, why);
    return display ? "" : why;
}

bool PlayAhead(const fs::path& data, const std::string& lang, int levels,
               const std::vector<std::string>& arguments) {
    std::string command = Quoted(ZELBAR_BINARY) + " --headless --seed 7 --lang " + Quoted(lang) +
                          " --data-dir " + Quoted(data.string()) + " --autoplay " + std::to_string(levels);
    for (const std::string& argument : arguments) {
        command += " " + Quoted(argument);
    }
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    // Death by a signal and a nonzero exit both count as failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Json Shoot(const VirtualDisplay& display, const fs::path& dir, const fs::path& data, const WindowShot& shot,
           const fs::path& picture, std::string& failure) {
    const fs::path script = dir / "script.txt";
    const fs::path out = dir / "out.txt";
    const fs::path log = dir / "log.txt";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the game starts.
    std::ofstream(script) << shot.script;
    std::string command = "DISPLAY=" + display.name() +
                          " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + Quoted(ZELBAR_BINARY) +
                          " --seed 7 --lang " + Quoted(shot.lang) + " --data-dir " + Quoted(data.string()) +
                          " --script " + Quoted(script.string()) + " --window " + std::to_string(shot.width) +
                          "x" + std::to_string(shot.height) + " --render-scale " + Quoted(shot.renderScale) +
                          " --frames 12 --screenshot " + Quoted(picture.string());
    for (const std::string& argument : shot.arguments) {
        command += " " + Quoted(argument);
    }
    // The two streams go to separate files, so log messages cannot end up among the lines parsed
    // as state.
    command += " >" + Quoted(out.string()) + " 2>" + Quoted(log.string());
    const int status = std::system(command.c_str());
    failure = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : "zelbar failed:\n" + Read(log);
    std::ifstream lines(out);
    Json state;
    for (std::string line; std::getline(lines, line);) {
        // Each line replaces the one before, so the last one counts. With exceptions off, a line
        // that is not JSON yields a discarded value, for which is_object() is false.
        state = Json::parse(line, nullptr, false);
    }
    return state;
}

}  // namespace e2e
