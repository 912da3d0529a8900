/*
 * Builds the triangles of UI images as plain vertex lists, appended to the caller's vector.
 * AppendQuad is the base: AppendSliced calls it for each visible cell of a nine-slice, and
 * AppendFilled calls it for a full picture or a bar. A partial radial fill goes to AppendRadial,
 * which fans triangles around the centre. Screen and uv rectangles are always cut by the same
 * fractions, so a partly filled picture is uncovered, not squeezed. Both are y-up.
 */
#include "render/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

// A point given as fractions (0..1, y up) of the quad, with its texture coordinate.
UiVertex At(const engine::Rect& screen, const engine::Rect& uv, glm::vec2 fraction, const glm::vec4& color) {
    return UiVertex{screen.min + fraction * screen.size, uv.min + fraction * uv.size, color, 0.0f};
}

void AppendTriangle(std::vector<UiVertex>& out, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// Where a ray from the centre at `angle` (radians, counter-clockwise from +x) leaves the quad,
// as fractions. The sweep is measured on the unit square, as a pie fill of a stretched picture
// should stretch with it.
glm::vec2 EdgePoint(float angle) {
    // Dividing by the larger component pushes the unit direction out to the square's edge: 0
    // degrees gives (1, 0.5) and 45 degrees gives (1, 1). That component is never below about 0.7,
    // so the division is sound.
    const glm::vec2 direction{std::cos(angle), std::sin(angle)};
    const float reach = std::max(std::abs(direction.x), std::abs(direction.y));
    return glm::vec2(0.5f) + 0.5f * direction / reach;
}

float OriginAngle(engine::FillOrigin origin) {
    constexpr float kQuarter = 1.57079632679f;
    switch (origin) {
        case engine::FillOrigin::Right:
            return 0.0f;
        case engine::FillOrigin::Top:
            return kQuarter;
        case engine::FillOrigin::Left:
            return 2.0f * kQuarter;
        case engine::FillOrigin::Bottom:
            return 3.0f * kQuarter;
    }
    return 0.0f;
}

void AppendRadial(std::vector<UiVertex>& out, const engine::Rect& screen, const engine::Rect& uv,
                  const FillSettings& fill, const glm::vec4& color) {
    constexpr float kTurn = 6.28318530718f;
    const float start = OriginAngle(fill.origin);
    // Angles grow counter-clockwise, so a clockwise fill has a negative sweep. The amount is
    // strictly between 0 and 1 here, as AppendFilled handles both ends itself.
    const float sweep = fill.amount * kTurn * (fill.clockwise ? -1.0f : 1.0f);
    // The rim: the start, every corner inside the sweep in sweep order, the end. Corners sit at
    // 45 degrees plus whole quarter turns.
    std::vector<glm::vec2> rim{EdgePoint(start)};
    const float quarter = kTurn / 4.0f;
    const float direction = sweep < 0.0f ? -1.0f : 1.0f;
    // The nearest corner at or below the start angle; the loop then steps to the first one
    // strictly past the start in the sweep's direction. From Top (90 degrees) this gives 45, which
    // already suits a clockwise sweep, while a counter-clockwise one moves on to 135.
    float corner = kTurn / 8.0f + quarter * std::floor((start - kTurn / 8.0f) / quarter);
    while ((corner - start) * direction <= 0.0f) {
        corner += quarter * direction;
    }
    // Half a clockwise turn from Top adds the corners at 45 and -45 degrees and stops before -135.
    // With the start and the end at -90 the rim has four points, hence three triangles. Without
    // the corners, the fan would cut straight across them.
    for (; (corner - start) * direction < std::abs(sweep); corner += quarter * direction) {
        rim.push_back(EdgePoint(corner));
    }
    rim.push_back(EdgePoint(start + sweep));
    const UiVertex center = At(screen, uv, glm::vec2(0.5f), color);
    // The triangles wind the way the sweep runs, so a clockwise fill winds opposite to AppendQuad.
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        AppendTriangle(out, center, At(screen, uv, rim[i], color), At(screen, uv, rim[i + 1], color));
    }
}

}  // namespace

void AppendQuad(std::vector<UiVertex>& out, const engine::Rect& screen, const engine::Rect& uv,
                const glm::vec4& color) {
    const UiVertex a = At(screen, uv, {0.0f, 0.0f}, color);
    const UiVertex b = At(screen, uv, {1.0f, 0.0f}, color);
    const UiVertex c = At(screen, uv, {1.0f, 1.0f}, color);
    const UiVertex d = At(screen, uv, {0.0f, 1.0f}, color);
    AppendTriangle(out, a, b, c);
    AppendTriangle(out, a, c, d);
}

void AppendSliced(std::vector<UiVertex>& out, const engine::Rect& screen, const engine::Rect& uv,
                  glm::vec4 screenBorder, const glm::vec4& uvBorder, const glm::vec4& color) {
    const float horizontal = screenBorder.x + screenBorder.z;
    // Borders wider than the quad shrink in proportion so that they meet instead of overlapping:
    // 24 + 24 on a width of 32 become 16 + 16. The uv borders keep their size, so the whole corner
    // art is still shown, only smaller.
    if (horizontal > screen.size.x && horizontal > 0.0f) {
        screenBorder.x *= screen.size.x / horizontal;
        screenBorder.z *= screen.size.x / horizontal;
    }
    const float vertical = screenBorder.y + screenBorder.w;
    if (vertical > screen.size.y && vertical > 0.0f) {
        screenBorder.y *= screen.size.y / vertical;
        screenBorder.w *= screen.size.y / vertical;
    }
    const float xs[4] = {screen.min.x, screen.min.x + screenBorder.x, screen.max().x - screenBorder.z,
                         screen.max().x};
    const float ys[4] = {screen.min.y, screen.min.y + screenBorder.y, screen.max().y - screenBorder.w,
                         screen.max().y};
    // uvBorder is in fractions of the uv rectangle, unlike screenBorder, which is in screen units.
    const float us[4] = {uv.min.x, uv.min.x + uvBorder.x * uv.size.x, uv.max().x - uvBorder.z * uv.size.x,
                         uv.max().x};
    const float vs[4] = {uv.min.y, uv.min.y + uvBorder.y * uv.size.y, uv.max().y - uvBorder.w * uv.size.y,
                         uv.max().y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const engine::Rect cell{{xs[column], ys[row]},
                                    {xs[column + 1] - xs[column], ys[row + 1] - ys[row]}};
            // A zero border, or a middle squeezed to nothing as in the 16 + 16 case, adds no
            // vertices.
            if (cell.size.x <= 0.0f || cell.size.y <= 0.0f) {
                continue;
            }
            const engine::Rect cellUv{{us[column], vs[row]},
                                      {us[column + 1] - us[column], vs[row + 1] - vs[row]}};
            AppendQuad(out, cell, cellUv, color);
        }
    }
}

void AppendFilled(std::vector<UiVertex>& out, const engine::Rect& screen, const engine::Rect& uv,
                  const FillSettings& fill, const glm::vec4& color) {
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0.0f) {
        return;
    }
    if (amount >= 1.0f) {
        AppendQuad(out, screen, uv, color);
        return;
    }
    if (fill.method == engine::FillMethod::Radial360) {
        FillSettings clamped = fill;
        clamped.amount = amount;
        AppendRadial(out, screen, uv, clamped, color);
        return;
    }
    // A bar: the part of the quad from the origin's edge, and the same part of the picture.
    const int axis = fill.method == engine::FillMethod::Horizontal ? 0 : 1;
    // Only Right and Top count as the far side, whatever the axis: a horizontal bar with origin
    // Top also grows from the right.
    const bool fromFar = fill.origin == engine::FillOrigin::Right || fill.origin == engine::FillOrigin::Top;
    engine::Rect part = screen;
    engine::Rect partUv = uv;
    part.size[axis] *= amount;
    partUv.size[axis] *= amount;
    if (fromFar) {
        // A quarter-full bar from the Right on a quad from x = 0 to 200 is 50 wide and starts at
        // 150, showing the last quarter of the picture.
        part.min[axis] = screen.max()[axis] - part.size[axis];
        partUv.min[axis] = uv.max()[axis] - partUv.size[axis];
    }
    AppendQuad(out, part, partUv, color);
}

}  // namespace render
