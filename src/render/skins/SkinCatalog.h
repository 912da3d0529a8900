#pragma once
// Every car and environment skin the renderer can draw, looked up by id: the skin files as
// kit::SkinFiles reads them, by the same rules the store's products come from.

#include <string>
#include <vector>

#include "kit/SkinFiles.h"
#include "render/skins/CarSkin.h"
#include "render/skins/EnvironmentSkin.h"

namespace render {

class SkinCatalog {
public:
    // The skins `files` holds, with the built-in skin of a kind that has none, so the lot can
    // always be drawn.
    explicit SkinCatalog(kit::SkinFiles files);

    // Reads every *.json file of `folder`; skins come out sorted by id.
    static SkinCatalog LoadFolder(const std::string& folder);

    const std::vector<CarSkin>& CarSkins() const { return files_.carSkins; }
    const std::vector<EnvironmentSkin>& EnvironmentSkins() const { return files_.environmentSkins; }

    // The skin with this id, or nullptr.
    const CarSkin* FindCarSkin(int id) const;
    const EnvironmentSkin* FindEnvironmentSkin(int id) const;

private:
    kit::SkinFiles files_;
};

}  // namespace render
