#pragma once
// Every skin file of a folder, read by one set of rules for both the store (kit::SkinProducts)
// and the renderer (render::SkinCatalog), so the two always agree on which skins exist, what
// they are called and what they cost.
//
// A file that cannot be read or breaks a rule of docs/skins.md is logged, naming the file and
// the member, and left out; the others still load. If no usable skin of a kind remains, the
// free built-in one of that kind (id 0) stands in, so the store always has a selection and the
// lot can always be drawn. Skins come out sorted by id.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "kit/SkinFile.h"

namespace kit {

struct SkinFiles {
    std::vector<CarSkinFile> carSkins;
    std::vector<EnvironmentSkinFile> environmentSkins;

    // Every *.json file of `folder`, finished.
    static SkinFiles LoadFolder(const std::string& folder);

    // Adds the skin one file's text describes; false (and a log line naming `origin`) when the
    // file is unusable or repeats an id of its kind.
    bool AddFromJson(std::string_view text, const std::string& origin);
    // Adds the built-in skin of each kind that has none, and sorts both lists by id.
    void Finish();

    static CarSkinFile BuiltInCarSkin();
    static EnvironmentSkinFile BuiltInEnvironmentSkin();
};

// Puts the built-in skin in when a kind has none (with a warning) and sorts the kind by id: the
// store lists skins by id, whatever their files are called. Shared by every list of skins, read
// or made by hand, so a kind is never empty.
template <class Skin>
void StandInAndSortById(std::vector<Skin>& skins, Skin (*builtIn)(), std::string_view kind) {
    if (skins.empty()) {
        engine::Log::Warning("SkinFiles",
                             "no " + std::string(kind) + " skin found; the built-in one stands in");
        skins.push_back(builtIn());
    }
    std::sort(skins.begin(), skins.end(), [](const Skin& a, const Skin& b) { return a.id < b.id; });
}

}  // namespace kit
