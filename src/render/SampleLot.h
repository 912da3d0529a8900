#pragma once
// A small lot to look at the art with: 6 x 6 cells, five cars of both lengths in all four
// headings, four obstacles, the road around it. Used by the art preview and the GL tests.

#include <vector>

#include <glm/vec2.hpp>

#include "render/Renderer.h"

namespace render {

class MeshLibrary;

constexpr glm::ivec2 kSampleLotSize{6, 6};

// The draw list of the sample lot in these skins; pieces whose mesh is missing are left out.
std::vector<DrawItem> BuildSampleLot(MeshLibrary& meshes, int carSkinId, int environmentSkinId);

}  // namespace render
