// The clip list. Its folder holds a copy of the shipped sound folders (a link out of the folder
// would be refused), so the paths of the seeds lead to real files and the length reader of each
// clip runs too.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/audio/ClipLibrary.h"

namespace {

void CopySoundFolders() {
    const std::filesystem::path audio = std::filesystem::path(ZELBAR_ASSETS_DIR) / "audio";
    for (const auto& entry : std::filesystem::directory_iterator(audio)) {
        if (entry.is_directory()) {
            std::filesystem::copy(entry.path(), fuzz::ScratchFolder() / entry.path().filename(),
                                  std::filesystem::copy_options::recursive);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    static const bool copied = (CopySoundFolders(), true);
    (void)copied;
    engine::ClipLibrary::Load(fuzz::WriteScratchFile("clips.json", data, size));
    return 0;
}
