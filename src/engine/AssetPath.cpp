#include "engine/AssetPath.h"

#include <mutex>
#include <string>
#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {

// The folder's real path, resolved once for the folder asked last: start-up checks a hundred
// files of one assets folder, and each resolution reads every link along the path. Only the
// folder is remembered; each file is resolved afresh, so a link placed since is still seen.
bool ResolveFolder(const std::filesystem::path& folder, std::filesystem::path& resolved) {
    static std::mutex guard;
    static std::filesystem::path lastFolder;
    static std::filesystem::path lastResolved;
    const std::lock_guard<std::mutex> lock(guard);
    if (folder != lastFolder || lastResolved.empty()) {
        std::error_code error;
        std::filesystem::path fresh = std::filesystem::weakly_canonical(folder, error);
        if (error) {
            return false;
        }
        lastFolder = folder;
        lastResolved = std::move(fresh);
    }
    resolved = lastResolved;
    return true;
}

}  // namespace

bool StaysInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    if (folder.empty()) {
        return false;
    }
    std::filesystem::path resolvedFolder;
    if (!ResolveFolder(folder, resolvedFolder)) {
        return false;
    }
    std::error_code error;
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
