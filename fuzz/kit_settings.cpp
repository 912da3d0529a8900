// The kit settings asset: the initial values of the typed settings.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "kit/PrefsSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    kit::PrefsSettings::LoadInitialValues(fuzz::WriteScratchFile("kit_settings.json", data, size));
    return 0;
}
