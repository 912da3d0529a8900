#pragma once
// A small lot to look at the art with: 6 x 6 cells, five cars of both lengths in all four
// headings, four obstacles, the road around it, and a camera framing it for a portrait
// screen. Built as an ordinary engine scene, so it is drawn the way the game is.

#include <glm/vec2.hpp>

namespace engine {
class Scene;
}

namespace render {

constexpr glm::ivec2 kSampleLotSize{6, 6};
constexpr int kSampleLotPieces = 9;

// `aspect`: width over height of the screen the camera frames the lot for.
void BuildSampleLotScene(engine::Scene& scene, int carSkinId, int environmentSkinId, float aspect);

}  // namespace render
