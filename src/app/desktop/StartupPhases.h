#pragma once
// Where the time to the first frame goes, phase by phase, for the "first frame on screen" line:
// each Mark closes the phase since the previous one (the first, since the program was loaded).

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace app {

class StartupPhases {
public:
    using Clock = std::chrono::steady_clock;

    explicit StartupPhases(Clock::time_point start) : start_(start), last_(start) {}

    // The phase `name` ran from the previous mark until now.
    void Mark(std::string name);
    // Splits `part` milliseconds, measured inside it, off the phase the next Mark closes.
    void Within(std::string name, double part);

    double TotalMilliseconds() const;
    // "before main 21, game data 14, ..., first frame 48" (milliseconds, in order).
    std::string Summary() const;

private:
    Clock::time_point start_;
    Clock::time_point last_;
    std::vector<std::pair<std::string, double>> phases_;
    std::vector<std::pair<std::string, double>> within_;
};

}  // namespace app
