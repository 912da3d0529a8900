#pragma once
// Reads the driving and collision settings from their JSON asset (format in docs/levels.md).
// A file that cannot be used is logged, naming the file and the member, and the built-in
// settings are used instead.

#include "kit/GameConfigurations.h"

#include <optional>
#include <string>
#include <string_view>

namespace kit {

struct GameConfigurationsLoadResult {
    std::optional<GameConfigurations> configurations;  // set on success
    std::string error;                                 // set on failure
};

class GameConfigurationsLoader {
public:
    static GameConfigurationsLoadResult LoadFile(const std::string& path);
    static GameConfigurationsLoadResult LoadText(std::string_view json, const std::string& file);

    static GameConfigurations LoadFileOrBuiltIn(const std::string& path);
    // 18 units/s, 60 units/s², and a three-stage bump: a quick tilt, a swing back, a settle.
    static GameConfigurations BuiltIn();
};

}  // namespace kit
