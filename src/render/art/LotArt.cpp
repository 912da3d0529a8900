/*
 * Builds the meshes of a parking lot and of single trees out of MeshBuilder primitives, coloured
 * from the environment skin. BuildLot stacks flat quads for ground, road, lot and markings, adds
 * boxes for the kerbs and, when asked, plants trees at the spots the kit gives. BuildTree and
 * BuildLot share one tree helper, so a tree built alone has the same form as one baked into the
 * lot. Each call fills a builder of its own and returns its mesh, so no state is shared.
 */
#include "render/art/LotArt.h"

#include <algorithm>
#include <cmath>

#include "render/art/MeshBuilder.h"

namespace render {
namespace {

constexpr float kLineWidth = 0.045f;
constexpr float kGroundMargin = 30.0f;

// Appends one tree whose trunk stands on `at`. Offsets and radii are multiplied by `scale`, so the
// parts keep their proportions and still overlap at any size: at scale 1 the round tree's trunk
// ends at 0.5, inside a crown that starts at 0.38.
void Tree(MeshBuilder& b, glm::vec3 at, PropKind kind, const EnvironmentColors& colors, float scale) {
    const Surface trunk = Surface::Matte(colors.trunk);
    const Surface leaves = Surface::Matte(colors.foliage);
    // Capped at 1 per channel, as a bright foliage colour times 1.18 could leave the colour range.
    const Surface lighter = Surface::Matte(glm::min(colors.foliage * 1.18f, glm::vec3(1.0f)));
    switch (kind) {
        case PropKind::Trees:
            b.AddCylinder(at + glm::vec3(0.0f, 0.25f, 0.0f) * scale, Axis::Y, 0.07f * scale, 0.05f * scale,
                          0.25f * scale, 6, trunk, trunk);
            b.AddEllipsoid(at + glm::vec3(0.0f, 0.72f, 0.0f) * scale, glm::vec3(0.38f, 0.34f, 0.38f) * scale,
                           14, leaves);
            b.AddEllipsoid(at + glm::vec3(0.12f, 0.9f, -0.08f) * scale, glm::vec3(0.22f, 0.2f, 0.22f) * scale,
                           10, lighter);
            break;
        case PropKind::Pines:
            b.AddCylinder(at + glm::vec3(0.0f, 0.12f, 0.0f) * scale, Axis::Y, 0.06f * scale, 0.05f * scale,
                          0.12f * scale, 6, trunk, trunk);
            // Three stacked cones, each narrower than the one below. At scale 1 they span heights
            // 0.22 to 0.62, 0.49 to 0.89 and 0.76 to 1.16, so each tip is hidden in the next tier
            // and no gap shows.
            for (int tier = 0; tier < 3; ++tier) {
                const float t = static_cast<float>(tier);
                b.AddCylinder(at + glm::vec3(0.0f, 0.42f + 0.27f * t, 0.0f) * scale, Axis::Y,
                              (0.36f - 0.08f * t) * scale, 0.02f * scale, 0.2f * scale, 10,
                              tier == 1 ? lighter : leaves, leaves);
            }
            break;
        case PropKind::Palms:
            b.AddCylinder(at + glm::vec3(0.0f, 0.5f, 0.0f) * scale, Axis::Y, 0.06f * scale, 0.04f * scale,
                          0.5f * scale, 6, trunk, trunk);
            for (int leaf = 0; leaf < 6; ++leaf) {
                const float angle = static_cast<float>(leaf) * 1.047f;
                const glm::vec3 dir(std::cos(angle), 0.0f, std::sin(angle));
                // Ellipsoids cannot be rotated here, so a leaf is stretched along x and z by how
                // far it points that way. Leaf 0 points along x and gets radii 0.28 by 0.12; leaf
                // 1, at 60 degrees, gets about 0.2 by 0.26.
                b.AddEllipsoid(
                    at + (glm::vec3(0.0f, 0.98f, 0.0f) + dir * 0.26f) * scale,
                    glm::vec3(0.12f + 0.16f * std::abs(dir.x), 0.04f, 0.12f + 0.16f * std::abs(dir.z)) *
                        scale,
                    8, leaf % 2 == 0 ? leaves : lighter);
            }
            break;
    }
}

}  // namespace

// A variant out of range is clamped to the nearest valid one.
MeshData BuildTree(const EnvironmentSkin& skin, int variant) {
    MeshBuilder b;
    Tree(b, glm::vec3(0.0f), skin.props, skin.colors,
         kit::LotGeometry::TreeScale(std::clamp(variant, 0, kit::LotGeometry::kTreeVariants - 1)));
    return b.Take();
}

MeshData BuildLot(const EnvironmentSkin& skin, int columns, int rows, bool withTrees) {
    const EnvironmentColors& c = skin.colors;
    // At least one cell each way, so the surfaces below keep a positive area.
    const float w = static_cast<float>(std::max(columns, 1));
    const float h = static_cast<float>(std::max(rows, 1));
    const float roadIn = kCurbWidth;
    const float roadOut = kCurbWidth + kRoadWidth;
    MeshBuilder b;

    // Layers from the bottom up, a few millimetres apart so that the depth test keeps them apart.
    b.AddGroundQuad({-kGroundMargin, -kGroundMargin}, {w + kGroundMargin, h + kGroundMargin}, -0.02f,
                    Surface::Matte(c.ground));
    // The road is one sheet that also runs beneath the lot. The lot's quad lies 0.01 above it and
    // leaves only the outer part visible as a ring.
    b.AddGroundQuad({-roadOut, -roadOut}, {w + roadOut, h + roadOut}, 0.0f, Surface::Matte(c.road));
    b.AddGroundQuad({0.0f, 0.0f}, {w, h}, 0.01f, Surface::Matte(c.lot));

    // Parking lines on every cell edge, a little short of the corners so that the lot reads as
    // bays rather than a chessboard.
    const Surface line = Surface::Matte(c.lines);
    // Counts to `columns` inclusive because n cells have n + 1 edges. An edge between two cells is
    // drawn once, not once for each, so no two lines coincide in one plane.
    for (int x = 0; x <= columns; ++x) {
        const float lx = static_cast<float>(x);
        for (int y = 0; y < rows; ++y) {
            const float z = static_cast<float>(y);
            b.AddGroundQuad({lx - kLineWidth * 0.5f, z + 0.12f}, {lx + kLineWidth * 0.5f, z + 0.88f}, 0.016f,
                            line);
        }
    }
    for (int y = 0; y <= rows; ++y) {
        const float lz = static_cast<float>(y);
        for (int x = 0; x < columns; ++x) {
            const float xf = static_cast<float>(x);
            b.AddGroundQuad({xf + 0.12f, lz - kLineWidth * 0.5f}, {xf + 0.88f, lz + kLineWidth * 0.5f},
                            0.016f, line);
        }
    }

    // The curb: a low kerb ring between the lot and the road.
    const Surface curb = Surface::Matte(c.curb);
    // Both the centre height and the half height, so the kerbs rest on y = 0 and rise to 0.07.
    const float curbY = 0.035f;
    // The two boxes along x run on past the lot by the curb's width and fill the corners; the two
    // along z span only the lot's depth, so they meet without overlapping.
    b.AddBox({w * 0.5f, curbY, -roadIn * 0.5f}, {w * 0.5f + roadIn, curbY, roadIn * 0.5f}, curb);
    b.AddBox({w * 0.5f, curbY, h + roadIn * 0.5f}, {w * 0.5f + roadIn, curbY, roadIn * 0.5f}, curb);
    b.AddBox({-roadIn * 0.5f, curbY, h * 0.5f}, {roadIn * 0.5f, curbY, h * 0.5f}, curb);
    b.AddBox({w + roadIn * 0.5f, curbY, h * 0.5f}, {roadIn * 0.5f, curbY, h * 0.5f}, curb);
    // And the outer kerb, where the road meets the ground.
    const float outer = roadOut + 0.06f;
    // Centred 0.06 beyond the road with a half width of 0.06, so the inner face stands exactly on
    // the road's edge.
    b.AddBox({w * 0.5f, curbY, -outer}, {w * 0.5f + outer + 0.06f, curbY, 0.06f}, curb);
    b.AddBox({w * 0.5f, curbY, h + outer}, {w * 0.5f + outer + 0.06f, curbY, 0.06f}, curb);
    b.AddBox({-outer, curbY, h * 0.5f}, {0.06f, curbY, h * 0.5f + outer}, curb);
    b.AddBox({w + outer, curbY, h * 0.5f}, {0.06f, curbY, h * 0.5f + outer}, curb);

    // Dashed lane marks down the middle of the road ring.
    const Surface mark = Surface::Matte(c.roadMarks);
    const float mid = roadIn + kRoadWidth * 0.5f;
    const float dash = 0.4f;
    const float gap = 0.35f;
    // Dashes repeat every 0.75 from 0.2 past the corner of the centre line. One that would reach
    // beyond the far corner is dropped whole, so the space left at that end varies with the lot's
    // size. At 0.006 the marks lie above the road but below the lot's surface.
    for (float x = -mid + 0.2f; x + dash < w + mid; x += dash + gap) {
        b.AddGroundQuad({x, -mid - 0.035f}, {x + dash, -mid + 0.035f}, 0.006f, mark);
        b.AddGroundQuad({x, h + mid - 0.035f}, {x + dash, h + mid + 0.035f}, 0.006f, mark);
    }
    for (float z = -mid + 0.2f; z + dash < h + mid; z += dash + gap) {
        b.AddGroundQuad({-mid - 0.035f, z}, {-mid + 0.035f, z + dash}, 0.006f, mark);
        b.AddGroundQuad({w + mid - 0.035f, z}, {w + mid + 0.035f, z + dash}, 0.006f, mark);
    }

    if (withTrees) {
        // Spot positions are used as they come, so they must be in this mesh's own frame.
        for (const kit::TreeSpot& tree : kit::LotGeometry::TreeSpots({columns, rows})) {
            Tree(b, tree.position, skin.props, c, tree.scale);
        }
    }
    return b.Take();
}

}  // namespace render
