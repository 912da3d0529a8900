#pragma once
// The game's own screenshot of its window (zelbar started on a virtual display with a script,
// `--screenshot`), the state line the script printed before the picture, and what the layout
// checks read from both: rectangles of that line, the banner strip in the picture. Shared by the
// screenshot tests; ZELBAR_SCREENSHOT_DIR keeps small copies of the pictures for the docs.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "XSession.h"
#include "support/RequiredInCi.h"

namespace e2e {

// A rectangle of the state line in screen pixels (`screenRect`: origin lower-left, y up).
struct Box {
    double x0, y0, x1, y1;
    // Clipped to the `width` x `height` screen.
    static Box Of(const nlohmann::json& rect, double width, double height);
    // Not clipped: a part off the screen stays outside it.
    static Box Unclipped(const nlohmann::json& rect);
    bool Empty() const { return x1 - x0 < 1.0 || y1 - y0 < 1.0; }
    double Overlap(const Box& o) const;
    // With a pixel's rounding.
    bool Contains(const Box& o) const;
    bool OnScreen(double width, double height) const { return Box{0.0, 0.0, width, height}.Contains(*this); }
    std::string Describe() const;
};

// The height of the banner strip along the bottom of the picture, in pixels: the rows, from the
// bottom up, whose left edge has the banner's colour (render::AdOverlayView draws it); 0 with none.
int BannerRows(const std::filesystem::path& picture);

// The picture's size, {0, 0} when it cannot be read.
std::pair<int, int> PictureSize(const std::filesystem::path& picture);

// With ZELBAR_SCREENSHOT_DIR set, a copy of `picture` there under its own name, its longer side at
// most 400 pixels; false only when the copy failed.
bool KeepForDocs(const std::filesystem::path& picture);

// `levels` levels played by the game itself, headless, into the data folder `data` (a player
// that far on); false when they were not all won.
bool PlayAhead(const std::filesystem::path& data, const std::string& lang, int levels,
               const std::vector<std::string>& arguments = {});

struct WindowShot {
    std::string script;  // the commands, ending with a `state`
    std::string lang;    // "--lang"
    int width = 540;     // "--window"
    int height = 960;
    std::string renderScale = "1";       // "--render-scale"
    std::vector<std::string> arguments;  // more, one argument each
};

// Plays `shot` in a window on `display` from the data folder `data`, working in `dir`, and writes
// the picture to `picture`; the last state line it printed (not an object when none), and in
// `failure` the program's log when it did not exit with 0.
nlohmann::json Shoot(const VirtualDisplay& display, const std::filesystem::path& dir,
                     const std::filesystem::path& data, const WindowShot& shot,
                     const std::filesystem::path& picture, std::string& failure);

// A fresh scratch folder named after the running test (under the temporary directory, `prefix`
// first) and a display for its windows; "" when both are ready, else why the test cannot run.
std::string PrepareShots(const std::string& prefix, std::filesystem::path& dir,
                         std::unique_ptr<VirtualDisplay>& display);

// A screenshot test's display and scratch folder, fresh for each test and gone after it; the
// test is skipped where there is no Xvfb (failed under CI=true).
template <typename Param>
class ShotTest : public ::testing::TestWithParam<Param> {
protected:
    explicit ShotTest(std::string prefix) : prefix_(std::move(prefix)) {}
    void SetUp() override {
        if (const std::string why = PrepareShots(prefix_, dir_, display_); !why.empty()) {
            SKIP_OR_FAIL_IN_CI(why);
        }
    }
    void TearDown() override {
        display_.reset();
        if (!dir_.empty()) {
            std::filesystem::remove_all(dir_);
        }
    }

    std::filesystem::path dir_;
    std::unique_ptr<VirtualDisplay> display_;

private:
    std::string prefix_;
};

}  // namespace e2e
