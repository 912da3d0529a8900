#pragma once
// The date and time of the device, for what must happen on the calendar rather than in game time
// (a reminder due in two days). The game reads it through the runtime's services when the program
// added one, else from the system clock; a test adds its own to pin "now".

#include <chrono>

namespace platform {

using WallTime = std::chrono::system_clock::time_point;

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual WallTime Now() const = 0;
};

class SystemWallClock final : public WallClock {
public:
    WallTime Now() const override { return std::chrono::system_clock::now(); }
};

}  // namespace platform
