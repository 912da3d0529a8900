/*
 * Finds the folder the game loads its assets from and explains the failure when there is none.
 * AssetsFolderCandidates lists the places in order, and FindAssetsFolder takes the first one in
 * which Problem can read the required files, gathering a reason for each place it rejects.
 * AssetsDirOrFound wraps this for the running program, whose own folder comes from
 * RunningProgramDir.
 */
#include "app/assets/AssetsFolder.h"

#include "engine/Log.h"
#include "engine/text/FontLibrary.h"

#include <fstream>
#include <system_error>

namespace app {

namespace {

// What is wrong with `folder` as the assets folder; empty when nothing is.
std::string Problem(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return "no such folder";
    }
    for (const std::string& file : RequiredAssetFiles()) {
        // Opened, not only looked up: a file without read permission, or a link to a font
        // package that was removed, is as missing to the game as no file at all.
        std::ifstream in(folder / file, std::ios::binary);
        // Peeking forces a real read, so an empty file is refused too, as is a folder bearing the
        // file's name. Only the first bad file is named.
        if (!in || in.peek() == std::ifstream::traits_type::eof()) {
            return "cannot read " + file;
        }
    }
    return {};
}

}  // namespace

const std::vector<std::string>& RequiredAssetFiles() {
    static const std::vector<std::string> files = {
        "config/settings.json",
        "levels/levels.json",
        std::string("fonts/") + engine::FontLibrary::kRegular,
        std::string("fonts/") + engine::FontLibrary::kBold,
    };
    return files;
}

std::vector<std::filesystem::path> AssetsFolderCandidates(const std::string& assetsDirOption,
                                                          const std::filesystem::path& programDir) {
    if (!assetsDirOption.empty()) {
        // No fallback: a mistyped option ends in an error instead of quietly using another folder.
        return {assetsDirOption};
    }
    if (programDir.empty()) {
        return {};
    }
    // lexically_normal removes ".." from the text alone, without touching the disk:
    // "/opt/bin/../share/zelbar" becomes "/opt/share/zelbar".
    return {programDir / "assets", (programDir / ZELBAR_ASSETS_FROM_PROGRAM_DIR).lexically_normal()};
}

AssetsFolder FindAssetsFolder(const std::string& assetsDirOption, const std::filesystem::path& programDir) {
    AssetsFolder found;
    const std::vector<std::filesystem::path> candidates = AssetsFolderCandidates(assetsDirOption, programDir);
    for (const std::filesystem::path& candidate : candidates) {
        const std::string problem = Problem(candidate);
        if (problem.empty()) {
            found.path = candidate.string();
            // Drops the complaints about earlier candidates, so path and error are never both set.
            found.error.clear();
            return found;
        }
        found.error += (found.error.empty() ? "" : "; ") + candidate.string() + ": " + problem;
    }
    // Happens only with no option and an empty programDir. Otherwise the loop has already gathered
    // a reason.
    if (candidates.empty()) {
        found.error = "the program's own folder is unknown";
    }
    found.error = "no usable assets folder (" + found.error + "); name one with --assets-dir DIR";
    return found;
}

std::string AssetsDirOrFound(const std::string& assetsDir) {
    // Returned unchecked, unlike a folder that is searched for.
    if (!assetsDir.empty()) {
        return assetsDir;
    }
    const std::filesystem::path programDir = RunningProgramDir();
    const AssetsFolder found = FindAssetsFolder({}, programDir);
    if (!found.path.empty()) {
        return found.path;
    }
    engine::Log::Error("AssetsFolder", found.error);
    return (programDir / "assets").string();
}

std::filesystem::path RunningProgramDir() {
    std::error_code error;
    // The link names the program's real file, so neither the working directory nor a symlink used
    // to start it matters.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty path leaves AssetsFolderCandidates with nothing to try.
    return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace app
