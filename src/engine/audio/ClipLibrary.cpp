/*
 * Builds a name-to-clip map from a JSON list and answers lookups from it. Load checks each entry's
 * path twice, first as written and then joined to the list's folder, reads the playing time from
 * the file and stores a shared clip. Failures are logged rather than thrown: an unusable list
 * yields an empty library, an unusable entry is skipped.
 */
#include "engine/audio/ClipLibrary.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/AssetPath.h"
#include "engine/Log.h"
#include "engine/audio/OggVorbisLength.h"

namespace engine {

namespace {

constexpr std::string_view kSource = "ClipLibrary";

// The list is an asset, but a path in it still must not reach outside the audio folder.
bool IsPlainRelativePath(const std::filesystem::path& path) {
    // On Windows a path such as "C:x.ogg" has a root name yet is not absolute, so both tests are
    // needed.
    if (path.empty() || path.is_absolute() || path.has_root_name()) {
        return false;
    }
    // Whole path components are compared: "a..b.ogg" passes, while "sub/../x.ogg" is refused even
    // though it would end up inside the folder.
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

ClipLibrary ClipLibrary::Load(const std::string& clipsJsonPath) {
    ClipLibrary library;
    std::ifstream file(clipsJsonPath);
    if (!file) {
        Log::Error(kSource, "cannot open the clip list " + clipsJsonPath + ": no sounds will play");
        return library;
    }
    // The final false turns off parse exceptions, so malformed text comes back as a discarded
    // value and is handled below.
    const nlohmann::json list = nlohmann::json::parse(file, nullptr, false);
    if (list.is_discarded() || !list.is_object()) {
        Log::Error(kSource, "the clip list " + clipsJsonPath +
                                " is not a JSON object of clip names to files: no sounds will play");
        return library;
    }
    const std::filesystem::path folder = std::filesystem::path(clipsJsonPath).parent_path();
    for (const auto& [name, value] : list.items()) {
        if (!value.is_string() || !IsPlainRelativePath(value.get<std::string>())) {
            Log::Error(kSource, "clip " + name + " in " + clipsJsonPath +
                                    " needs a file path inside the audio folder: skipped");
            continue;
        }
        const std::string path = (folder / value.get<std::string>()).string();
        if (!StaysInsideOrLog(path, folder, kSource)) {
            continue;
        }
        const std::optional<double> length = OggVorbisLength(path);
        if (!length) {
            // Still listed: the backend may decode what this reader does not understand.
            Log::Warning(kSource, "clip " + name + ": cannot read the length of " + path);
        }
        // An unknown length is stored as 0, which the headless backend treats as over at once
        // unless the play loops.
        library.clips_.emplace(name, std::make_shared<const AudioClip>(name, path, length.value_or(0.0)));
    }
    return library;
}

AudioClipPtr ClipLibrary::Get(std::string_view name) const {
    if (const auto found = clips_.find(name); found != clips_.end()) {
        return found->second;
    }
    Log::Warning(kSource, "no clip named " + std::string(name) + ": it plays nothing");
    return nullptr;
}

bool ClipLibrary::Contains(std::string_view name) const {
    return clips_.find(name) != clips_.end();
}

// Probes numbers from 0 and stops at the first gap: with "hit0", "hit1" and "hit3" listed, the
// prefix "hit" returns two clips. No warning is logged, since running out is the normal end.
std::vector<AudioClipPtr> ClipLibrary::GetNumbered(std::string_view prefix) const {
    std::vector<AudioClipPtr> numbered;
    for (int number = 0;; ++number) {
        const auto found = clips_.find(std::string(prefix) + std::to_string(number));
        if (found == clips_.end()) {
            return numbered;
        }
        numbered.push_back(found->second);
    }
}

}  // namespace engine
