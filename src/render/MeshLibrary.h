#pragma once
// Names every mesh the game draws and builds each one the first time it is asked for.
//
// Mesh ids (what a MeshRenderer names):
//   car:<car skin id>:<car model index>[:<colour variant>]   e.g. "car:2:1:3"
//   obstacle:<environment skin id>:<obstacle model index>     e.g. "obstacle:0:4"
//   lot:<environment skin id>:<columns>x<rows>[:bare]         e.g. "lot:1:6x8"; bare: without its trees
//   prop:<environment skin id>:<variant 0..2>                 one tree of the skin, small to large
//   coin
// An id that names nothing (unknown skin, model index outside the skin, malformed) is logged
// once and draws nothing. Needs a current GL context from the first Find on.

#include <map>
#include <memory>
#include <string>

#include "render/art/MeshData.h"
#include "render/skins/SkinCatalog.h"

namespace render {

class GpuMesh;

class MeshLibrary {
public:
    explicit MeshLibrary(SkinCatalog skins);
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // The uploaded mesh, or nullptr when the id names nothing.
    const GpuMesh* Find(const std::string& id);

    // The mesh an id names, on the CPU; empty when it names nothing. No GL needed.
    MeshData BuildMesh(const std::string& id) const;

    const SkinCatalog& Skins() const { return skins_; }

private:
    SkinCatalog skins_;
    std::map<std::string, std::unique_ptr<GpuMesh>> meshes_;  // nullptr: known to name nothing
};

}  // namespace render
