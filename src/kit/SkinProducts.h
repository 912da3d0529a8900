#pragma once
// The store's products, taken from the skin files (kit::SkinFiles): for each car skin its id,
// name ("Persian|English", or one plain text for both languages), price and, per car model, the
// mesh id and number of body colours; for each environment skin its id, name, price and, per
// obstacle model, the mesh id and the way the obstacle moves by itself.
//
// The store keeps only what it sells and what the pools copy; the renderer draws the same read
// files (render::SkinCatalog), so a skin on sale is always one the lot can draw. Skins come out
// sorted by id, with the free built-in one (id 0) of a kind that has none.

#include <string>

#include "kit/CarSkinProduct.h"
#include "kit/EnvironmentSkinProduct.h"
#include "kit/SkinFiles.h"

namespace kit {

struct SkinProducts {
    std::vector<CarSkinProduct> carSkins;
    std::vector<EnvironmentSkinProduct> environmentSkins;

    // The products of the skins `files` holds.
    static SkinProducts From(const SkinFiles& files);
    // Every *.json file of `folder`.
    static SkinProducts LoadFolder(const std::string& folder);

    // Adds the built-in skin of each kind that has none, and sorts both lists by id.
    void Finish();

    static CarSkinProduct BuiltInCarSkin();
    static EnvironmentSkinProduct BuiltInEnvironmentSkin();
};

}  // namespace kit
