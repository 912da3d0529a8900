/*
 * Runs the game as a child process on a private X server and drives it with real pointer and key
 * events. VirtualDisplay::Start launches Xvfb and learns its display number through a pipe;
 * WindowGame::Start then launches the game there, keeps its standard output on another pipe and
 * looks up its window. Input goes out through xdotool commands, and the replies come back as lines
 * that ReadLine buffers and State parses. The destructors stop the children, and the display has
 * to outlive its games, since every command connects to it by name.
 */
#include "XSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// The name goes into the shell command unquoted, so it must be a plain word.
bool OnPath(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Ends a child of ours: politely first (zelbar closes its window on SIGTERM), then for good.
void Stop(pid_t pid) {
    // A failed fork gives -1, and kill would take -1 as every process we may signal and 0 as our
    // own process group.
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGTERM);
    const auto until = Clock::now() + std::chrono::seconds(3);
    while (Clock::now() < until) {
        // Waiting also reaps the child, so it does not stay behind as a zombie.
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // This signal cannot be caught, so the wait after it may block without a time limit.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// What a shell command printed on standard output.
std::string Capture(const std::string& command) {
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        // A line longer than the buffer arrives in pieces that are joined here. A command that
        // cannot be started gives the same empty string as one that prints nothing.
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        pclose(pipe);
    }
    return output;
}

// Rounds halves away from zero, because the cast drops the fraction: 2.5 gives 3 and -2.5 gives
// -3.
std::string Number(double value) {
    return std::to_string(static_cast<long>(value + (value < 0 ? -0.5 : 0.5)));
}

}  // namespace

std::string MissingXTools() {
    if (!OnPath("Xvfb")) {
        return "no Xvfb (the xvfb package) to give the window a display";
    }
    if (!OnPath("xdotool")) {
        return "no xdotool to send real X pointer events";
    }
    return "";
}

std::unique_ptr<VirtualDisplay> VirtualDisplay::Start(int width, int height, std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) {
        why = "no pipe for Xvfb";
        return nullptr;
    }
    // With -displayfd the server picks a free display number itself, so displays running side by
    // side do not collide. The child inherits this descriptor across the exec.
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // Reached only when the exec failed; _exit keeps the copied test process from running exit
        // handlers or flushing the parent's buffers.
        _exit(127);
    }
    // While the parent held this end open, the read below would see no end of file if Xvfb died,
    // and would sit out its timeout.
    close(fds[1]);
    // Xvfb writes the display number it took once it is ready for clients.
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char digit = 0;
    // The ten seconds apply to each byte, and the newline ends the number.
    while (poll(&ready, 1, 10000) > 0 && read(fds[0], &digit, 1) == 1 && digit != '\n') {
        number += digit;
    }
    close(fds[0]);
    // Covers a failed fork, an early exit and a server that stayed silent; Stop ends the last and
    // ignores a pid of -1.
    if (pid < 0 || number.empty()) {
        why = "Xvfb did not start";
        Stop(pid);
        return nullptr;
    }
    return std::unique_ptr<VirtualDisplay>(new VirtualDisplay(pid, ":" + number));
}

VirtualDisplay::~VirtualDisplay() {
    Stop(pid_);
}

std::unique_ptr<WindowGame> WindowGame::Start(const VirtualDisplay& display,
                                              const std::vector<std::string>& arguments,
                                              const std::string& logFile, std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) {
        why = "no pipe for zelbar";
        return nullptr;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(log, STDERR_FILENO);
        setenv("DISPLAY", display.name().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The GL driver leaves unnamed allocations at exit (see ZelbarWindowTest).
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        // execv wants a mutable, null-terminated array but does not change the strings, which live
        // until the exec replaces the process.
        std::vector<char*> argv{const_cast<char*>(ZELBAR_BINARY)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(ZELBAR_BINARY, argv.data());
        _exit(127);
    }
    close(fds[1]);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    // From here the object owns the process and the pipe, so the failure return below also stops
    // the game and closes its output.
    std::unique_ptr<WindowGame> game(new WindowGame(display, pid, fds[0]));
    // The window is there once X knows a visible window of the process.
    const std::string found =
        Capture("DISPLAY=" + display.name() + " timeout 15 xdotool search --sync --onlyvisible --pid " +
                std::to_string(pid) + " 2>/dev/null | head -n 1");
    // The search gives up after 15 seconds, leaving this empty. Without a newline, find returns
    // npos and the whole text is kept.
    game->window_ = found.substr(0, found.find('\n'));
    if (game->window_.empty()) {
        why = "zelbar showed no window";
        return nullptr;
    }
    return game;
}

WindowGame::~WindowGame() {
    // The pipe stays open until the game has ended, so a line printed while it shuts down does not
    // hit a broken pipe.
    Stop(pid_);
    close(output_);
}

// The arguments reach the shell as they are, so callers must pass only text without special
// characters. False also covers a command cut off after 10 seconds.
bool WindowGame::Xdotool(const std::string& arguments) const {
    const std::string command =
        "DISPLAY=" + display_.name() + " timeout 10 xdotool " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

std::optional<std::string> WindowGame::ReadLine(double seconds) {
    const auto until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (true) {
        // Buffered text is served before the clock is checked, so a complete line is returned even
        // with no time left. From "a\nb" the caller gets a, and b waits for the rest of its line.
        if (const size_t end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) {
            return std::nullopt;
        }
        pollfd ready{output_, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left)) <= 0) {
            return std::nullopt;
        }
        char buffer[65536];
        const ssize_t got = read(output_, buffer, sizeof buffer);
        if (got <= 0) {
            return std::nullopt;  // the program ended
        }
        // An unfinished line stays here across calls, even when one of them times out.
        pending_.append(buffer, static_cast<size_t>(got));
    }
}

std::optional<nlohmann::json> WindowGame::State() {
    Key("F9");
    // Lines that are not state objects are skipped, and the five seconds start anew for each line.
    while (const std::optional<std::string> line = ReadLine(5.0)) {
        nlohmann::json state = nlohmann::json::parse(*line, nullptr, false);
        if (state.is_object() && state.contains("time")) {
            return state;
        }
    }
    return std::nullopt;
}

// Asks at least once, even with `seconds` at 0, and can run past the deadline by the length of one
// State call. The result is the last state seen whether or not `done` accepted it, or null when
// none came, so the caller has to check it.
nlohmann::json WindowGame::StateWhen(double seconds, const std::function<bool(const nlohmann::json&)>& done) {
    const auto until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    nlohmann::json last;
    do {
        if (std::optional<nlohmann::json> state = State()) {
            last = std::move(*state);
            if (done(last)) {
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (Clock::now() < until);
    return last;
}

// The whole gesture is one xdotool command, so starting a new process does not add delays between
// the moves. A drag from 0 to 100 passes through 20, 40, 60, 80 and 100 with the button held.
void WindowGame::Drag(WindowPoint from, WindowPoint to) {
    std::string arguments = "mousemove --window " + window_ + " " + Number(from.x) + " " + Number(from.y) +
                            " sleep 0.05 mousedown 1";
    constexpr int kSteps = 5;
    for (int step = 1; step <= kSteps; ++step) {
        const double t = static_cast<double>(step) / kSteps;
        arguments += " sleep 0.03 mousemove --window " + window_ + " " +
                     Number(from.x + (to.x - from.x) * t) + " " + Number(from.y + (to.y - from.y) * t);
    }
    Xdotool(arguments + " sleep 0.05 mouseup 1");
}

void WindowGame::Click(WindowPoint at) {
    Xdotool("mousemove --window " + window_ + " " + Number(at.x) + " " + Number(at.y) +
            " sleep 0.05 mousedown 1 sleep 0.05 mouseup 1");
}

void WindowGame::Key(const std::string& key) {
    // A key sent without a window goes to whichever has the focus, hence the focus first; --sync
    // waits for it to arrive.
    Xdotool("windowfocus --sync " + window_ + " key " + key);
}

// True means that xdotool succeeded, not that the game has already handled the letters.
bool WindowGame::Type(const std::string& letters) {
    // The command line goes through a shell: only letters and digits are let into it.
    if (letters.empty() ||
        !std::all_of(letters.begin(), letters.end(), [](unsigned char c) { return std::isalnum(c) != 0; })) {
        return false;
    }
    // The window hears its focus come back a few frames after the X server moves it; keys typed
    // before that may reach a game that still counts itself in the background.
    return Xdotool("windowfocus --sync " + window_ + " sleep 0.3 type --delay 60 " + letters);
}

// Counts distinct pixel values on a grid of every fourth column and row, 135 x 240 samples for a
// 540 x 960 window. A window of one flat colour gives 1; 0 means that the display could not be
// opened or no image was had.
int WindowGame::ColoursShown() const {
    Display* x = XOpenDisplay(display_.name().c_str());
    if (x == nullptr) {
        return 0;
    }
    // xdotool prints window ids in decimal.
    const Window window = std::strtoul(window_.c_str(), nullptr, 10);
    XWindowAttributes attributes{};
    std::set<unsigned long> colours;
    if (XGetWindowAttributes(x, window, &attributes) != 0) {
        if (XImage* image = XGetImage(x, window, 0, 0, static_cast<unsigned>(attributes.width),
                                      static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap)) {
            for (int y = 0; y < attributes.height; y += 4) {
                for (int column = 0; column < attributes.width; column += 4) {
                    colours.insert(XGetPixel(image, column, y));
                }
            }
            XDestroyImage(image);
        }
    }
    XCloseDisplay(x);
    return static_cast<int>(colours.size());
}

// Does not wait for the new size to take effect, so the window may still have the old one on
// return.
void WindowGame::Resize(int width, int height) {
    Xdotool("windowsize " + window_ + " " + std::to_string(width) + " " + std::to_string(height));
}

}  // namespace e2e
