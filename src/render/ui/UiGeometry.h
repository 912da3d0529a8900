#pragma once
// The triangles of the UI pass, on the CPU: plain, nine-slice and filled quads in screen pixels
// (origin lower-left, y up), with texture coordinates as fractions of the texture measured the
// same way (0 at the bottom row). Kept apart from GL so the shapes can be checked without a
// driver.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

namespace render {

struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    float coverage;  // 1: uv is in the glyph atlas, whose texels are coverage; 0: in the picture
};

// Two triangles covering `screen`, textured by `uv`.
void AppendQuad(std::vector<UiVertex>& out, const engine::Rect& screen, const engine::Rect& uv,
                const glm::vec4& color);

// A nine-slice frame: the borders (left, bottom, right, top) keep their size on screen
// (`screenBorder`, pixels) and take `uvBorder` (fractions of the texture) of the picture; only
// the middle row and column stretch. Borders wider than the rectangle shrink in proportion, so
// a small panel stays a closed shape.
void AppendSliced(std::vector<UiVertex>& out, const engine::Rect& screen, const engine::Rect& uv,
                  glm::vec4 screenBorder, const glm::vec4& uvBorder, const glm::vec4& color);

struct FillSettings {
    engine::FillMethod method = engine::FillMethod::Horizontal;
    engine::FillOrigin origin = engine::FillOrigin::Left;
    bool clockwise = true;
    float amount = 1.0f;
};

// `amount` of the quad along the fill: a bar from one edge, or a pie swept about the centre
// from the origin's edge. Nothing at 0; the whole quad at 1.
void AppendFilled(std::vector<UiVertex>& out, const engine::Rect& screen, const engine::Rect& uv,
                  const FillSettings& fill, const glm::vec4& color);

}  // namespace render
