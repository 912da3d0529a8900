// The interface descriptions (the popups, panels and HUD of assets/ui/game.json).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "scene/UiDescriptionReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    scene::ParseUiDescriptions(std::string_view(reinterpret_cast<const char*>(data), size), "game.json");
    return 0;
}
