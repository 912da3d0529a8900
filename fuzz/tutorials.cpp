// The tutorial database, read against the shipped level database as the game reads it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "kit/LevelDatabaseLoader.h"
#include "kit/TutorialDatabaseLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    static const kit::LevelDatabase levels =
        kit::LevelDatabaseLoader::LoadFileOrBuiltIn(std::string(ZELBAR_ASSETS_DIR) + "/levels/levels.json");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    kit::TutorialDatabaseLoader::LoadText(text, "tutorials.json", levels);
    return 0;
}
