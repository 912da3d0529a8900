// The level database as the game and `zelbar-levels validate` read it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "kit/LevelDatabaseLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    kit::LevelDatabaseLoader::LoadText(text, "levels.json");
    return 0;
}
