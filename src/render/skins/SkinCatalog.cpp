/*
 * Owns the skin files and answers lookups with pointers into their vectors, which last no longer
 * than the catalog. LoadFolder also goes through the constructor, so Finish() has run before the
 * first lookup.
 */
#include "render/skins/SkinCatalog.h"

#include <algorithm>
#include <utility>

namespace render {
namespace {

template <class Skin>
const Skin* FindById(const std::vector<Skin>& skins, int id) {
    // The scan is linear, and the first of several equal ids wins.
    const auto found =
        std::find_if(skins.begin(), skins.end(), [id](const Skin& skin) { return skin.id == id; });
    return found != skins.end() ? &*found : nullptr;
}

}  // namespace

SkinCatalog::SkinCatalog(kit::SkinFiles files) : files_(std::move(files)) {
    files_.Finish();
}

SkinCatalog SkinCatalog::LoadFolder(const std::string& folder) {
    return SkinCatalog(kit::SkinFiles::LoadFolder(folder));
}

const CarSkin* SkinCatalog::FindCarSkin(int id) const {
    return FindById(files_.carSkins, id);
}

const EnvironmentSkin* SkinCatalog::FindEnvironmentSkin(int id) const {
    return FindById(files_.environmentSkins, id);
}

}  // namespace render
