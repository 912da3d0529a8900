#pragma once
// Builds the game's models out of a few primitives: boxes with rounded edges (car bodies,
// cabins, barriers), cylinders and cones (wheels, cones, posts, coins), ellipsoids (heads,
// bushes) and flat ground quads. Every part goes through the builder's current transform, so
// a model can place tilted or turned parts without its own matrix code.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "render/art/MeshData.h"
#include "render/art/Surface.h"

namespace render {

enum class Axis { X = 0, Y = 1, Z = 2 };

class MeshBuilder {
public:
    void SetTransform(const glm::mat4& transform);
    const glm::mat4& Transform() const { return transform_; }

    // A box of half extents `half` whose edges are rounded with `radius` (0: sharp). `topScale`
    // narrows the box toward its top (a cabin's sloped windows) — x and z shrink linearly with
    // height until they are `topScale` times as wide at the top face.
    void AddRoundedBox(glm::vec3 center, glm::vec3 half, float radius, const Surface& surface,
                       float topScale = 1.0f);
    void AddBox(glm::vec3 center, glm::vec3 half, const Surface& surface);

    // A cylinder or cone along `axis`, centred on `center`, from radius `radiusLow` at the
    // negative end to `radiusHigh` at the positive end, capped at both ends.
    void AddCylinder(glm::vec3 center, Axis axis, float radiusLow, float radiusHigh, float halfLength,
                     int segments, const Surface& side, const Surface& caps);

    void AddEllipsoid(glm::vec3 center, glm::vec3 radii, int segments, const Surface& surface);

    // A flat rectangle facing up, from (min.x, min.y) to (max.x, max.y) in world x and z.
    void AddGroundQuad(glm::vec2 min, glm::vec2 max, float y, const Surface& surface);

    MeshData Take();

private:
    std::uint32_t Emit(glm::vec3 position, glm::vec3 normal, const Surface& surface);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    glm::mat4 transform_{1.0f};
    glm::mat3 normalTransform_{1.0f};
    MeshData mesh_;
};

}  // namespace render
