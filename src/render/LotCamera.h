#pragma once
// The view of a lot as a mobile parking puzzle shows it: from above and in front, tilted, the
// lot and its road filling the width of a portrait screen.

#include <glm/vec2.hpp>

#include "render/RenderCamera.h"

namespace render {

// `lotSize` in cells (columns, rows); `aspect` is width over height of the viewport.
RenderCamera FrameLot(glm::ivec2 lotSize, float aspect);

}  // namespace render
