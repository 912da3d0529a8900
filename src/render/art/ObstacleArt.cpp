/*
 * Turns an obstacle's look into one mesh: BuildObstacle picks a helper by kind, the helper adds
 * primitives to a builder local to the call, and Take hands the result back. Cones and bollards
 * are repeated in each cell, the barrier and the planter stretch with the footprint, the turning
 * arm fits its shorter side, and the walker has a fixed size. Sizes are half extents, so a part
 * that stands on the ground has its centre as high as its half height.
 */
#include "render/art/ObstacleArt.h"

#include <algorithm>

#include "render/art/MeshBuilder.h"

namespace render {
namespace {

// Fixed colours for the parts that do not follow the look's own paint.
constexpr glm::vec3 kConcrete{0.72f, 0.72f, 0.7f};
constexpr glm::vec3 kSteel{0.55f, 0.57f, 0.6f};
constexpr glm::vec3 kSoil{0.3f, 0.22f, 0.16f};
constexpr glm::vec3 kSkin{0.93f, 0.74f, 0.6f};
constexpr glm::vec3 kHair{0.22f, 0.15f, 0.1f};
constexpr glm::vec3 kShoe{0.12f, 0.12f, 0.13f};

// Calls `draw(center)` for the centre of every cell of a footprint centred on the origin.
template <typename Draw>
void ForEachCell(glm::ivec2 footprint, Draw draw) {
    // Cells are one unit wide and their centres lie evenly about zero: a side of 3 gives -1, 0, 1
    // and a side of 2 gives -0.5, 0.5. A side of zero draws nothing.
    for (int x = 0; x < footprint.x; ++x) {
        for (int y = 0; y < footprint.y; ++y) {
            draw(glm::vec3(static_cast<float>(x) - 0.5f * static_cast<float>(footprint.x - 1), 0.0f,
                           static_cast<float>(y) - 0.5f * static_cast<float>(footprint.y - 1)));
        }
    }
}

void Cone(MeshBuilder& b, glm::vec3 c, const ObstacleLook& look) {
    b.AddRoundedBox(c + glm::vec3(0.0f, 0.025f, 0.0f), {0.24f, 0.025f, 0.24f}, 0.02f,
                    Surface::Matte(look.color * 0.8f));
    // The base plate ends at y 0.05, which is where the cone starts (0.32 - 0.27); its tip is at
    // 0.59.
    b.AddCylinder(c + glm::vec3(0.0f, 0.32f, 0.0f), Axis::Y, 0.19f, 0.035f, 0.27f, 12,
                  Surface::Glossy(look.color, 0.3f), Surface::Matte(look.color));
    // Reflective collar, just proud of the cone's surface.
    b.AddCylinder(c + glm::vec3(0.0f, 0.33f, 0.0f), Axis::Y, 0.115f, 0.085f, 0.05f, 12,
                  Surface::Glossy(look.accent, 0.5f), Surface::Matte(look.accent));
}

void Bollard(MeshBuilder& b, glm::vec3 c, const ObstacleLook& look) {
    b.AddCylinder(c + glm::vec3(0.0f, 0.02f, 0.0f), Axis::Y, 0.16f, 0.16f, 0.02f, 12,
                  Surface::Matte(kConcrete), Surface::Matte(kConcrete));
    // The post starts inside the foot (0.02, below the foot's top at 0.04) and ends at 0.52, where
    // the cap is centred: the cap's lower half is hidden and the upper half rounds off the top.
    b.AddCylinder(c + glm::vec3(0.0f, 0.27f, 0.0f), Axis::Y, 0.09f, 0.09f, 0.25f, 12,
                  Surface::Glossy(look.color, 0.4f), Surface::Glossy(look.color, 0.4f));
    b.AddEllipsoid(c + glm::vec3(0.0f, 0.52f, 0.0f), {0.09f, 0.05f, 0.09f}, 10,
                   Surface::Glossy(look.color, 0.4f));
    // The band's radius is 0.003 larger than the post's; at equal radii the two surfaces would
    // coincide and flicker.
    b.AddCylinder(c + glm::vec3(0.0f, 0.42f, 0.0f), Axis::Y, 0.093f, 0.093f, 0.035f, 12,
                  Surface::Glowing(look.accent, 0.25f), Surface::Matte(look.accent));
}

// A plank on two legs across the footprint's longer side, striped in both colours.
void Barrier(MeshBuilder& b, const ObstacleLook& look) {
    // A square footprint counts as running along x.
    const bool alongZ = look.footprint.y > look.footprint.x;
    // Leaves 0.1 free at both ends, so neighbouring obstacles do not touch: a side of 2 gives a
    // span of 1.8.
    const float span = static_cast<float>(std::max(look.footprint.x, look.footprint.y)) - 0.2f;
    // `at` and `half` swap x and z together, so the numbers below are written once, as along and
    // across, and serve both directions. A part placed with only one of them would be turned the
    // wrong way.
    auto at = [&](float along, float y) {
        return alongZ ? glm::vec3(0.0f, y, along) : glm::vec3(along, y, 0.0f);
    };
    auto half = [&](float along, float y, float across) {
        return alongZ ? glm::vec3(across, y, along) : glm::vec3(along, y, across);
    };
    for (float end : {-1.0f, 1.0f}) {
        // Legs stand 0.08 in from the ends, so their feet (0.06 half width) stay under the plank.
        const float along = end * (span * 0.5f - 0.08f);
        b.AddBox(at(along, 0.2f), half(0.035f, 0.2f, 0.035f), Surface::Matte(kSteel));
        b.AddRoundedBox(at(along, 0.02f), half(0.06f, 0.02f, 0.2f), 0.01f, Surface::Matte(kShoe));
    }
    // Stripes come out about 0.2 wide, and a short barrier still gets four: a span of 0.8 gives
    // four of 0.2, centred at -0.3, -0.1, 0.1 and 0.3.
    const int stripes = std::max(4, static_cast<int>(span * 5.0f));
    const float stripe = span / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        const float along = -span * 0.5f + stripe * (static_cast<float>(i) + 0.5f);
        const Surface paint =
            i % 2 == 0 ? Surface::Glossy(look.color, 0.3f) : Surface::Glossy(look.accent, 0.3f);
        // The upper plank spans y 0.29 to 0.43 and is thicker than the legs, so it hides their
        // tops at 0.4.
        b.AddBox(at(along, 0.36f), half(stripe * 0.5f, 0.07f, 0.05f), paint);
        b.AddBox(at(along, 0.16f), half(stripe * 0.5f, 0.04f, 0.04f), paint);
    }
}

void Planter(MeshBuilder& b, const ObstacleLook& look, const EnvironmentColors& colors) {
    // Keeps 0.1 clear of the footprint's edge on each side; the box is 0.28 high.
    const glm::vec3 half(0.5f * static_cast<float>(look.footprint.x) - 0.1f, 0.14f,
                         0.5f * static_cast<float>(look.footprint.y) - 0.1f);
    b.AddRoundedBox({0.0f, half.y, 0.0f}, half, 0.04f, Surface::Matte(look.color));
    // The soil is 0.05 smaller than the box on each side, which leaves a rim, and its top lies
    // 0.006 above the box's top so the two faces do not coincide.
    b.AddBox({0.0f, 2.0f * half.y + 0.002f, 0.0f}, {half.x - 0.05f, 0.004f, half.z - 0.05f},
             Surface::Matte(kSoil));
    ForEachCell(look.footprint, [&](glm::vec3 c) {
        // Three overlapping blobs make one bush per cell. Their lowest points (0.22, 0.23 and
        // 0.26) are below the soil's top at 0.286, so none of them floats; keep that when changing
        // heights or radii.
        b.AddEllipsoid(c + glm::vec3(-0.09f, 0.39f, 0.06f), {0.2f, 0.17f, 0.2f}, 10,
                       Surface::Matte(look.accent));
        b.AddEllipsoid(c + glm::vec3(0.1f, 0.42f, -0.07f), {0.18f, 0.19f, 0.18f}, 10,
                       Surface::Matte(look.accent * 1.12f));
        b.AddEllipsoid(c + glm::vec3(0.06f, 0.36f, 0.15f), {0.12f, 0.1f, 0.12f}, 12,
                       Surface::Matte(colors.foliage));
    });
}

// A post with a striped arm through it, crossing the whole footprint; the kit spins it.
void RotatingBarrier(MeshBuilder& b, const ObstacleLook& look) {
    b.AddCylinder({0.0f, 0.03f, 0.0f}, Axis::Y, 0.17f, 0.15f, 0.03f, 12, Surface::Matte(kConcrete),
                  Surface::Matte(kConcrete));
    b.AddCylinder({0.0f, 0.25f, 0.0f}, Axis::Y, 0.07f, 0.06f, 0.2f, 12, Surface::Glossy(kSteel, 0.5f),
                  Surface::Matte(kSteel));
    b.AddEllipsoid({0.0f, 0.46f, 0.0f}, {0.08f, 0.06f, 0.08f}, 10, Surface::Glowing(look.accent, 0.3f));
    // The shorter side limits the arm, because it sweeps a full circle about the origin: on a 2 by
    // 3 footprint it is 1.88 long and reaches 0.94 from the post, inside the half width of 1.
    const float span = static_cast<float>(std::min(look.footprint.x, look.footprint.y)) - 0.12f;
    // With an even count the two ends differ in colour and a stripe boundary falls at the post.
    const int stripes = 6;
    const float stripe = span / stripes;
    for (int i = 0; i < stripes; ++i) {
        const float x = -span * 0.5f + stripe * (static_cast<float>(i) + 0.5f);
        const Surface paint =
            i % 2 == 0 ? Surface::Glossy(look.color, 0.3f) : Surface::Glossy(look.accent, 0.3f);
        b.AddBox({x, 0.38f, 0.0f}, {stripe * 0.5f, 0.035f, 0.035f}, paint);
    }
}

// A person facing +z, one leg forward, arms swinging: it reads as walking even when still.
void Walker(MeshBuilder& b, const ObstacleLook& look) {
    const Surface shirt = Surface::Matte(look.color);
    const Surface trousers = Surface::Matte(look.accent);
    for (float side : {-1.0f, 1.0f}) {
        // The leg on one side goes forward while the arm on the same side goes back (negated
        // below), as in a real step; the other side does the opposite.
        const float stride = side * 0.06f;
        b.AddRoundedBox({side * 0.055f, 0.17f, stride}, {0.045f, 0.15f, 0.05f}, 0.03f, trousers);
        // The shoe is pushed 0.02 toward +z so that its toe shows which way the figure faces.
        b.AddRoundedBox({side * 0.055f, 0.025f, stride + 0.02f}, {0.05f, 0.025f, 0.075f}, 0.02f,
                        Surface::Matte(kShoe));
        b.AddRoundedBox({side * 0.15f, 0.43f, -stride}, {0.035f, 0.12f, 0.04f}, 0.03f, shirt);
        // The hand swings 1.3 times as far as the arm's centre, as the arm's lower end would.
        b.AddEllipsoid({side * 0.15f, 0.3f, -stride * 1.3f}, {0.035f, 0.035f, 0.035f}, 10,
                       Surface::Matte(kSkin));
    }
    // The torso starts at 0.31, just below the tops of the legs at 0.32, so no gap shows at the
    // waist.
    b.AddRoundedBox({0.0f, 0.45f, 0.0f}, {0.11f, 0.14f, 0.07f}, 0.05f, shirt);
    b.AddEllipsoid({0.0f, 0.67f, 0.0f}, {0.085f, 0.095f, 0.085f}, 12, Surface::Matte(kSkin));
    // Slightly wider than the head, higher and set back: it covers the crown and leaves the face
    // free in front.
    b.AddEllipsoid({0.0f, 0.71f, -0.012f}, {0.09f, 0.065f, 0.09f}, 12, Surface::Matte(kHair));
}

}  // namespace

// Only the planter reads `colors`. The builder's transform is left at identity, so the helpers'
// coordinates are the model's own. The switch has no default: a new kind needs its own case, or
// nothing is added to the mesh.
MeshData BuildObstacle(const ObstacleLook& look, const EnvironmentColors& colors) {
    MeshBuilder b;
    switch (look.kind) {
        case ObstacleKind::Cone:
            ForEachCell(look.footprint, [&](glm::vec3 c) { Cone(b, c, look); });
            break;
        case ObstacleKind::Bollard:
            ForEachCell(look.footprint, [&](glm::vec3 c) { Bollard(b, c, look); });
            break;
        case ObstacleKind::Barrier:
            Barrier(b, look);
            break;
        case ObstacleKind::Planter:
            Planter(b, look, colors);
            break;
        case ObstacleKind::RotatingBarrier:
            RotatingBarrier(b, look);
            break;
        case ObstacleKind::Walker:
            Walker(b, look);
            break;
    }
    return b.Take();
}

}  // namespace render
