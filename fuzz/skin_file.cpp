// One skin file, added to the list the store and the renderer share, then the list finished.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "kit/SkinFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    kit::SkinFiles skins;
    skins.AddFromJson(text, "skin.json");
    skins.Finish();
    return 0;
}
