#pragma once
// The store's products, read from the skin files of assets/skins (format in docs/skins.md): for
// each car skin its id, name ("Persian|English", or one plain text for both languages), price
// and, per car model, the mesh id and number of body colours;
// for each environment skin its id, name, price and, per obstacle model, the mesh id and the way
// the obstacle moves by itself.
//
// The renderer reads the same files for the looks (render::SkinCatalog); the store reads only what
// it sells and what the pools copy. A file that cannot be read or breaks a rule is logged and
// left out; if no usable skin of a kind remains, a free built-in one (id 0) stands in, so the
// store always has a selection. Skins come out sorted by id.

#include <string>
#include <string_view>
#include <vector>

#include "kit/CarSkinProduct.h"
#include "kit/EnvironmentSkinProduct.h"

namespace kit {

struct SkinProducts {
    std::vector<CarSkinProduct> carSkins;
    std::vector<EnvironmentSkinProduct> environmentSkins;

    // Every *.json file of `folder`.
    static SkinProducts LoadFolder(const std::string& folder);

    // Adds the product one file describes; false (and a log line naming `origin`) when the file
    // is unusable or repeats an id.
    bool AddFromJson(std::string_view text, const std::string& origin);
    // Adds the built-in skin of each kind that has none, and sorts both lists by id.
    void Finish();

    static CarSkinProduct BuiltInCarSkin();
    static EnvironmentSkinProduct BuiltInEnvironmentSkin();
};

}  // namespace kit
