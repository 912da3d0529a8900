/*
 * Assembles indexed triangle meshes from boxes, cylinders, ellipsoids and ground quads. Each
 * primitive appends its vertices through Emit, which applies the current transform, and then joins
 * them through Triangle using the indices Emit handed out. Triangles are wound counter-clockwise
 * as seen from outside. The mesh grows until Take hands it over, and a transform affects only what
 * is added after it is set.
 */
#include "render/art/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace render {
namespace {

constexpr float kPi = 3.14159265358979f;
// One step of 45 degrees per face, with the normals swept smoothly across it, reads as round at
// the size a piece has on a phone: a rounded box is 108 triangles (it was 300 at two steps).
constexpr int kBevelSteps = 1;
// Rounding narrower than this spans a pixel or two on the largest lot, so such a box is drawn
// sharp: 12 triangles instead of 108. A software renderer's frame is its vertex work, and a lot
// of 56 cars with a dozen boxes each is most of it.
constexpr float kSmallestRounding = 0.035f;

// Sample positions along one axis of a rounded box's face: the bevel at each end is sampled so
// that the normals sweep evenly through the 45 degrees this face owns of each rounded edge.
std::vector<float> FaceSamples(float half, float radius) {
    if (radius <= 0.0f) {
        return {-half, half};
    }
    std::vector<float> samples;
    for (int i = 0; i <= kBevelSteps; ++i) {
        // The tangent spaces the samples so that the normals turn by equal angles. With one step,
        // half 1 and radius 0.2, the samples are -1, -0.8, 0.8 and 1: the outer ones lie on the 45
        // degree line shared with the next face, the inner ones where the flat part begins.
        const float phi = 0.25f * kPi * static_cast<float>(kBevelSteps - i) / kBevelSteps;
        samples.push_back(-half + radius - radius * std::tan(phi));
    }
    for (int i = kBevelSteps; i >= 0; --i) {
        const float phi = 0.25f * kPi * static_cast<float>(kBevelSteps - i) / kBevelSteps;
        samples.push_back(half - radius + radius * std::tan(phi));
    }
    return samples;
}

// Relies on the values of Axis being the component indices 0, 1 and 2.
glm::vec3 Unit(Axis axis) {
    glm::vec3 v(0.0f);
    v[static_cast<int>(axis)] = 1.0f;
    return v;
}

}  // namespace

// Normals take the inverse transpose so that they stay perpendicular under uneven scaling: with x
// doubled, the normal (1, 1, 0) becomes (0.5, 1, 0), still square to the stretched surface. The
// matrix must therefore be invertible.
void MeshBuilder::SetTransform(const glm::mat4& transform) {
    transform_ = transform;
    normalTransform_ = glm::transpose(glm::inverse(glm::mat3(transform)));
}

// Builds six separate grids, one per face, so that a sharp box gets hard edges. Each grid point on
// the plain box is pulled back to the nearest point of an inner box, smaller by the radius, and
// pushed out again by the radius along that direction, which rounds edges and corners. `topScale`
// is the width at the top relative to the bottom. `half.y` must be above zero because the taper
// divides by it.
void MeshBuilder::AddRoundedBox(glm::vec3 center, glm::vec3 half, float radius, const Surface& surface,
                                float topScale) {
    // Kept just below the smallest half-extent so that the inner box never turns inside out.
    radius =
        radius < kSmallestRounding ? 0.0f : std::min(radius, 0.999f * std::min({half.x, half.y, half.z}));
    const glm::vec3 inner = half - glm::vec3(radius);
    for (int axis = 0; axis < 3; ++axis) {
        // Taken in cyclic order, so that u cross v points along +axis; the winding chosen below
        // depends on it.
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        const std::vector<float> us = FaceSamples(half[u], radius);
        const std::vector<float> vs = FaceSamples(half[v], radius);
        for (float sign : {1.0f, -1.0f}) {
            const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
            for (float sv : vs) {
                for (float su : us) {
                    glm::vec3 q(0.0f);
                    q[axis] = sign * half[axis];
                    q[u] = su;
                    q[v] = sv;
                    const glm::vec3 core = glm::clamp(q, -inner, inner);
                    glm::vec3 normal(0.0f);
                    normal[axis] = sign;
                    if (radius > 0.0f && glm::length(q - core) > 1e-6f) {
                        normal = glm::normalize(q - core);
                    }
                    glm::vec3 p = radius > 0.0f ? core + normal * radius : q;
                    // Narrow toward the top; tilt side normals up by the slope this makes.
                    const float height = (p.y + half.y) / (2.0f * half.y);
                    const float slope = (topScale - 1.0f) / (2.0f * half.y);
                    // Must come before p is scaled, as it uses the untapered position. With half.y
                    // 0.5 and topScale 0.8 the slope is -0.2, so a normal (1, 0, 0) at x = 1 gains
                    // 0.2 upward.
                    normal.y -= normal.x * slope * p.x + normal.z * slope * p.z;
                    const float scale = 1.0f + (topScale - 1.0f) * height;
                    p.x *= scale;
                    p.z *= scale;
                    Emit(center + p, glm::normalize(normal), surface);
                }
            }
            const std::uint32_t rowLength = static_cast<std::uint32_t>(us.size());
            for (std::uint32_t j = 0; j + 1 < vs.size(); ++j) {
                for (std::uint32_t i = 0; i + 1 < rowLength; ++i) {
                    const std::uint32_t p00 = first + j * rowLength + i;
                    const std::uint32_t p10 = p00 + 1;
                    const std::uint32_t p01 = p00 + rowLength;
                    const std::uint32_t p11 = p01 + 1;
                    // The same order of corners would face inward on the negative side, so it is
                    // reversed there.
                    if (sign > 0.0f) {
                        Triangle(p00, p10, p11);
                        Triangle(p00, p11, p01);
                    } else {
                        Triangle(p00, p11, p10);
                        Triangle(p00, p01, p11);
                    }
                }
            }
        }
    }
}

void MeshBuilder::AddBox(glm::vec3 center, glm::vec3 half, const Surface& surface) {
    AddRoundedBox(center, half, 0.0f, surface);
}

// Also makes cones, as each end has its own radius. The side and the caps use separate vertices
// because their normals and surfaces differ along the shared rim.
void MeshBuilder::AddCylinder(glm::vec3 center, Axis axis, float radiusLow, float radiusHigh,
                              float halfLength, int segments, const Surface& side, const Surface& caps) {
    segments = std::max(segments, 3);
    const int a = static_cast<int>(axis);
    const glm::vec3 along = Unit(axis);
    const glm::vec3 eu = Unit(static_cast<Axis>((a + 1) % 3));
    const glm::vec3 ev = Unit(static_cast<Axis>((a + 2) % 3));
    const glm::vec3 low = center - along * halfLength;
    const glm::vec3 high = center + along * halfLength;
    auto radial = [&](int i) {
        const float theta = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        return std::cos(theta) * eu + std::sin(theta) * ev;
    };

    const std::uint32_t sideFirst = static_cast<std::uint32_t>(mesh_.vertices.size());
    // One step more than there are segments: the first pair is repeated at the end, so the last
    // quad needs no wrap-around.
    for (int i = 0; i <= segments; ++i) {
        const glm::vec3 r = radial(i);
        // Perpendicular to the slanted side: with equal radii it points straight out, and when the
        // high end is narrower it leans toward that end.
        const glm::vec3 normal = glm::normalize(r * (2.0f * halfLength) + along * (radiusLow - radiusHigh));
        Emit(low + r * radiusLow, normal, side);
        Emit(high + r * radiusHigh, normal, side);
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        const std::uint32_t b0 = sideFirst + 2 * i;
        const std::uint32_t t0 = b0 + 1;
        const std::uint32_t b1 = b0 + 2;
        const std::uint32_t t1 = b0 + 3;
        Triangle(b0, b1, t1);
        Triangle(b0, t1, t0);
    }

    for (float sign : {1.0f, -1.0f}) {
        const float radius = sign > 0.0f ? radiusHigh : radiusLow;
        // An end with no radius is a point and needs no cap.
        if (radius <= 0.0f) {
            continue;
        }
        const glm::vec3 c = sign > 0.0f ? high : low;
        const std::uint32_t hub = Emit(c, along * sign, caps);
        for (int i = 0; i <= segments; ++i) {
            Emit(c + radial(i) * radius, along * sign, caps);
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            if (sign > 0.0f) {
                Triangle(hub, hub + 1 + i, hub + 2 + i);
            } else {
                Triangle(hub, hub + 2 + i, hub + 1 + i);
            }
        }
    }
}

// A grid of rings from the bottom pole to the top one, half as many as there are segments. With 14
// segments that is 7 rings and 168 triangles. Each radius must be nonzero, since the normal
// divides by it.
void MeshBuilder::AddEllipsoid(glm::vec3 center, glm::vec3 radii, int segments, const Surface& surface) {
    segments = std::max(segments, 4);
    const int rings = std::max(segments / 2, 2);
    const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int j = 0; j <= rings; ++j) {
        const float phi = -0.5f * kPi + kPi * static_cast<float>(j) / static_cast<float>(rings);
        for (int i = 0; i <= segments; ++i) {
            const float theta = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            const glm::vec3 unit(std::cos(phi) * std::cos(theta), std::sin(phi),
                                 std::cos(phi) * std::sin(theta));
            // Dividing by the radii rather than multiplying gives the true surface normal, which
            // on a flattened shape turns toward the short axis.
            Emit(center + unit * radii, glm::normalize(unit / radii), surface);
        }
    }
    const std::uint32_t row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(rings); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            const std::uint32_t p00 = first + j * row + i;
            const std::uint32_t p10 = p00 + 1;
            const std::uint32_t p01 = p00 + row;
            const std::uint32_t p11 = p01 + 1;
            // In the bottom and top rows one side of each quad shrinks to the pole, so the
            // triangle that would have no area is left out.
            if (j > 0) {
                Triangle(p00, p11, p10);
            }
            if (j + 1 < static_cast<std::uint32_t>(rings)) {
                Triangle(p00, p01, p11);
            }
        }
    }
}

// The second component of `min` and `max` is world z. The quad faces up only, and `min` must be
// the smaller in both components or the winding turns over.
void MeshBuilder::AddGroundQuad(glm::vec2 min, glm::vec2 max, float y, const Surface& surface) {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const std::uint32_t a = Emit({min.x, y, min.y}, up, surface);
    const std::uint32_t b = Emit({max.x, y, min.y}, up, surface);
    const std::uint32_t c = Emit({max.x, y, max.y}, up, surface);
    const std::uint32_t d = Emit({min.x, y, max.y}, up, surface);
    Triangle(a, c, b);
    Triangle(a, d, c);
}

// Leaves an empty mesh behind, so the builder can start another with indices from zero; the
// transform stays as it was.
MeshData MeshBuilder::Take() {
    MeshData taken = std::move(mesh_);
    mesh_ = MeshData{};
    return taken;
}

// Equal vertices are not merged. The returned index counts from the start of the current mesh and
// is meaningless after Take.
std::uint32_t MeshBuilder::Emit(glm::vec3 position, glm::vec3 normal, const Surface& surface) {
    Vertex vertex;
    vertex.position = glm::vec3(transform_ * glm::vec4(position, 1.0f));
    vertex.normal = glm::normalize(normalTransform_ * normal);
    vertex.color = surface.color;
    vertex.material = {surface.gloss, surface.emission};
    mesh_.vertices.push_back(vertex);
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

}  // namespace render
