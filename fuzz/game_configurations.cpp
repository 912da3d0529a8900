// The driving and collision settings.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "kit/GameConfigurationsLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The result is dropped: the input passes as long as the loader returns without a crash or a
    // sanitizer report.
    kit::GameConfigurationsLoader::LoadText(text, "game_configurations.json");
    return 0;
}
