// The clip list. Its folder holds links to the shipped sound folders, so the paths of the seeds
// lead to real files and the length reader of each clip runs too.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/audio/ClipLibrary.h"

namespace {

void LinkSoundFolders() {
    const std::filesystem::path audio = std::filesystem::path(ZELBAR_ASSETS_DIR) / "audio";
    for (const auto& entry : std::filesystem::directory_iterator(audio)) {
        if (entry.is_directory()) {
            std::filesystem::create_directory_symlink(entry.path(),
                                                      fuzz::ScratchFolder() / entry.path().filename());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    static const bool linked = (LinkSoundFolders(), true);
    (void)linked;
    engine::ClipLibrary::Load(fuzz::WriteScratchFile("clips.json", data, size));
    return 0;
}
