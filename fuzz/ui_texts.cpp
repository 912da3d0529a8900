// The interface texts (assets/ui/texts.json).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "scene/UiTexts.h"

// Parses the input in place as interface texts; the view has no terminating zero, so its size
// alone bounds reading.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    scene::UiTexts::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "texts.json");
    return 0;
}
