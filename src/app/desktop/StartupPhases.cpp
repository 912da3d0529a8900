/*
 * Cuts the time since the start into consecutive named phases; parts given to Within are held
 * until the next Mark lists them ahead of the remainder.
 */
#include "app/desktop/StartupPhases.h"

#include <cmath>

namespace app {

void StartupPhases::Mark(std::string name) {
    const Clock::time_point now = Clock::now();
    double rest = std::chrono::duration<double, std::milli>(now - last_).count();
    for (auto& part : within_) {
        // With 100 ms since the last mark and parts of 30 and 50, the closing phase is listed with
        // 20.
        rest -= part.second;
        phases_.push_back(std::move(part));
    }
    within_.clear();
    phases_.emplace_back(std::move(name), rest);
    last_ = now;
}

void StartupPhases::Within(std::string name, double part) {
    within_.emplace_back(std::move(name), part);
}

double StartupPhases::TotalMilliseconds() const {
    return std::chrono::duration<double, std::milli>(last_ - start_).count();
}

std::string StartupPhases::Summary() const {
    std::string text;
    for (const auto& [name, ms] : phases_) {
        text += (text.empty() ? "" : ", ") + name + " " + std::to_string(std::lround(ms));
    }
    return text;
}

}  // namespace app
