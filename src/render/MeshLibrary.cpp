/*
 * Turns mesh ids into uploaded meshes. Find looks in the map first; on a miss BuildMesh splits the
 * id at its colons, checks the parts against the skins and builds the geometry on the CPU, and
 * Find uploads and keeps it. An empty mesh stands for every kind of refusal and is remembered as
 * nullptr, so a bad id is neither parsed nor logged again.
 */
#include "render/MeshLibrary.h"

#include <charconv>
#include <vector>

#include "engine/Log.h"
#include "render/GpuMesh.h"
#include "render/art/CarArt.h"
#include "render/art/CoinArt.h"
#include "render/art/LotArt.h"
#include "render/art/ObstacleArt.h"

namespace render {
namespace {

constexpr int kMaxLotCells = 64;

// Empty parts are kept, so "car::1" gives "car", "" and "1" and is refused by ParseCount instead
// of shifting the later parts. There is at least one part even for an empty text, which
// parts.front() relies on.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// A whole number of at least 0 with nothing around it.
bool ParseCount(const std::string& text, int& value) {
    // from_chars stops at the first character that is not a digit, so its end pointer must reach
    // the end of the text: "6x" reads as 6 yet is refused. A number too large for an int fails
    // through ec.
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end && value >= 0;
}

}  // namespace

MeshLibrary::MeshLibrary(SkinCatalog skins) : skins_(std::move(skins)) {}

// Defined here, where GpuMesh is a complete type, because destroying the map's unique_ptrs needs
// that.
MeshLibrary::~MeshLibrary() = default;

const GpuMesh* MeshLibrary::Find(const std::string& id) {
    const auto found = meshes_.find(id);
    if (found != meshes_.end()) {
        return found->second.get();
    }
    const MeshData mesh = BuildMesh(id);
    if (mesh.Empty()) {
        engine::Log::Error("MeshLibrary", "no mesh is called \"" + id + "\"; it is not drawn");
        meshes_.emplace(id, nullptr);
        return nullptr;
    }
    // The library keeps ownership; the pointer stays valid while more ids are added, until the
    // library is destroyed.
    return meshes_.emplace(id, std::make_unique<GpuMesh>(mesh)).first->second.get();
}

MeshData MeshLibrary::BuildMesh(const std::string& id) const {
    const std::vector<std::string> parts = Split(id, ':');
    const std::string& kind = parts.front();
    int skinId = 0;
    int index = 0;
    if (kind == "coin" && parts.size() == 1) {
        return BuildCoin();
    }
    if (parts.size() < 3 || !ParseCount(parts[1], skinId)) {
        return {};
    }
    if (kind == "car" && parts.size() <= 4 && ParseCount(parts[2], index)) {
        int variant = 0;
        const CarSkin* skin = skins_.FindCarSkin(skinId);
        if (skin == nullptr || index >= static_cast<int>(skin->models.size()) ||
            (parts.size() == 4 && !ParseCount(parts[3], variant))) {
            return {};
        }
        return BuildCar(skin->models[static_cast<std::size_t>(index)], variant);
    }
    const EnvironmentSkin* environment = skins_.FindEnvironmentSkin(skinId);
    const bool bare = parts.size() == 4 && kind == "lot" && parts[3] == "bare";
    if (environment == nullptr || (parts.size() != 3 && !bare)) {
        return {};
    }
    if (kind == "prop" && ParseCount(parts[2], index) && index < kit::LotGeometry::kTreeVariants) {
        return BuildTree(*environment, index);
    }
    if (kind == "obstacle" && ParseCount(parts[2], index) &&
        index < static_cast<int>(environment->obstacles.size())) {
        return BuildObstacle(environment->obstacles[static_cast<std::size_t>(index)], environment->colors);
    }
    // "6x8" splits into 6 columns and 8 rows; the cap of kMaxLotCells on each keeps an id from
    // asking for a huge mesh.
    const std::vector<std::string> size = Split(parts[2], 'x');
    int columns = 0;
    int rows = 0;
    if (kind == "lot" && size.size() == 2 && ParseCount(size[0], columns) && ParseCount(size[1], rows) &&
        columns >= 1 && rows >= 1 && columns <= kMaxLotCells && rows <= kMaxLotCells) {
        return BuildLot(*environment, columns, rows, !bare);
    }
    return {};
}

}  // namespace render
