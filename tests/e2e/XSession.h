#pragma once
// The real zelbar window on a virtual X display of the test's own, driven by real X pointer and
// key events (xdotool, through the XTEST extension, as a mouse and keyboard would send them).
//
// A `VirtualDisplay` is an Xvfb server of a given screen size on a free display number. A
// `WindowGame` is zelbar started on it, its standard output read line by line: F9 makes the
// window print its state line there (docs/scripting.md), which is how the test reads the game
// back. Coordinates are window units with the origin at the window's top-left, as xdotool and
// the state line's `windowRect` use them.

#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

// Why the window tests cannot run here ("" when they can): no Xvfb or no xdotool.
std::string MissingXTools();

class VirtualDisplay {
public:
    // nullptr, with `why` set, when the server does not come up.
    static std::unique_ptr<VirtualDisplay> Start(int width, int height, std::string& why);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N"
    const std::string& name() const { return name_; }

private:
    VirtualDisplay(pid_t pid, std::string name) : pid_(pid), name_(std::move(name)) {}

    pid_t pid_;
    std::string name_;
};

struct WindowPoint {
    double x = 0.0;
    double y = 0.0;
};

class WindowGame {
public:
    // Starts zelbar on `display` with `arguments` (each one argument, no shell) and waits for
    // its window; nullptr, with `why` set (and the program's log), when there is none.
    static std::unique_ptr<WindowGame> Start(const VirtualDisplay& display,
                                             const std::vector<std::string>& arguments,
                                             const std::string& logFile, std::string& why);
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // The state line the window prints for F9; nothing when none comes within a few seconds.
    std::optional<nlohmann::json> State();

    // Press, a few steps of motion to `to`, release: a finger's swipe made with the mouse.
    void Drag(WindowPoint from, WindowPoint to);
    void Click(WindowPoint at);
    void Key(const std::string& key);
    // Letters and digits typed on the keyboard, one key after another, into the window; false
    // for any other character (none is typed) or when xdotool fails.
    bool Type(const std::string& letters);
    // As a player dragging the window's edge would.
    void Resize(int width, int height);
    // How many distinct colours the window shows now, as the X server has it (0 when it cannot
    // be read): a window that presents no frame shows one.
    int ColoursShown() const;

    // The state lines until `done` holds for one, or `seconds` have passed (then the last).
    nlohmann::json StateWhen(double seconds, const std::function<bool(const nlohmann::json&)>& done);

private:
    WindowGame(const VirtualDisplay& display, pid_t pid, int output)
        : display_(display), pid_(pid), output_(output) {}
    // Runs xdotool on the display; false when it fails.
    bool Xdotool(const std::string& arguments) const;
    std::optional<std::string> ReadLine(double seconds);

    const VirtualDisplay& display_;
    pid_t pid_;
    int output_;
    std::string window_;
    std::string pending_;
};

}  // namespace e2e
