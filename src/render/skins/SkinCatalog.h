#pragma once
// Every car and environment skin the game ships, read from the JSON files of a folder.
//
// A file that cannot be read or makes no sense is logged and left out; if no usable skin of a
// kind remains, a built-in one stands in, so the lot can always be drawn.

#include <string>
#include <string_view>
#include <vector>

#include "render/skins/CarSkin.h"
#include "render/skins/EnvironmentSkin.h"

namespace render {

class SkinCatalog {
public:
    // Reads every *.json file of `folder`; skins come out sorted by id.
    static SkinCatalog LoadFolder(const std::string& folder);

    // Adds the skin described by one file's text; false (and a log line) when it is unusable.
    bool AddFromJson(std::string_view text, std::string_view origin);

    // Fills in the built-in skins for any kind that has none.
    void EnsureDefaults();

    const std::vector<CarSkin>& CarSkins() const { return carSkins_; }
    const std::vector<EnvironmentSkin>& EnvironmentSkins() const { return environmentSkins_; }

    // The skin with this id, or nullptr.
    const CarSkin* FindCarSkin(int id) const;
    const EnvironmentSkin* FindEnvironmentSkin(int id) const;

private:
    std::vector<CarSkin> carSkins_;
    std::vector<EnvironmentSkin> environmentSkins_;
};

}  // namespace render
