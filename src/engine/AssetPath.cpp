#include "engine/AssetPath.h"

#include <string>
#include <system_error>

#include "engine/Log.h"

namespace engine {

bool StaysInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    if (folder.empty()) {
        return false;
    }
    std::error_code error;
    const std::filesystem::path resolvedFolder = std::filesystem::weakly_canonical(folder, error);
    if (error) {
        return false;
    }
    const std::filesystem::path resolvedFile = std::filesystem::weakly_canonical(file, error);
    if (error) {
        return false;
    }
    // Compared part by part, so "/assets-old" is not inside "/assets".
    auto part = resolvedFile.begin();
    for (const auto& folderPart : resolvedFolder) {
        if (folderPart.empty()) {
            continue;  // the empty last part of a folder written with a trailing slash
        }
        if (part == resolvedFile.end() || *part != folderPart) {
            return false;
        }
        ++part;
    }
    return true;
}

bool StaysInsideOrLog(const std::filesystem::path& file, const std::filesystem::path& folder,
                      std::string_view logSource) {
    if (StaysInside(file, folder)) {
        return true;
    }
    Log::Error(logSource, file.string() + ": refused: it leads outside the folder " + folder.string() +
                              " (through a symbolic link)");
    return false;
}

std::string AssetPathInside(const std::string& assetsDir, std::string_view relative,
                            std::string_view logSource) {
    const std::string path = assetsDir + "/" + std::string(relative);
    return StaysInsideOrLog(path, assetsDir, logSource) ? path : std::string();
}

}  // namespace engine
