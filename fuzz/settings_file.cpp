// The build's settings file, laid over the shipped one as `zelbar --settings FILE` lays it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "services/BuildSettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    static const std::string shipped = std::string(ZELBAR_ASSETS_DIR) + "/config/settings.json";
    services::LoadBuildSettings(shipped, fuzz::WriteScratchFile("settings.json", data, size));
    return 0;
}
