/*
 * Computes signed distances to simple shapes and rasterizes a stack of layers built from them into
 * an RGBA picture. PaintLayers evaluates the shape of each layer at every pixel centre, turns the
 * distance into coverage and blends in list order, so a later layer lies over an earlier one.
 * Shapes combine by arithmetic on distances: the smallest of several is their union, the largest
 * their overlap, and subtracting a constant grows an outline.
 */
#include "render/art/IconShapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace render::icon {

float Circle(Point p, Point center, float radius) {
    return glm::length(p - center) - radius;
}

// `half` is the full half-extent with the rounding included, so `round` must not exceed its
// smaller component.
float Box(Point p, Point center, Point half, float round) {
    const Point q = glm::abs(p - center) - half + Point(round);
    return glm::length(glm::max(q, Point(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

// `a` and `b` must differ, since the projection onto the segment divides by its squared length.
float Segment(Point p, Point a, Point b, float width) {
    const Point ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - a - ab * t) - width;
}

float Triangle(Point p, Point a, Point b, Point c) {
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 0.0f) {
        std::swap(b, c);  // counter-clockwise from here on, so each edge's outside is on its right
    }
    auto outside = [&](Point from, Point to) {
        const Point d = glm::normalize(to - from);
        return glm::dot(p - from, Point(d.y, -d.x));
    };
    return std::max({outside(a, b), outside(b, c), outside(c, a)});
}

// Both radii must be above zero. For radii (2, 1) and a point 3 to the right of the centre, k0 is
// 1.5 and k1 is 0.75, which gives 1.5 * 0.5 / 0.75 = 1, the true distance.
float Ellipse(Point p, Point center, Point radii) {
    // The stretched circle's distance divided by its gradient: even along a flat ellipse's
    // pointed ends the edge stays one pixel wide.
    const Point q = p - center;
    const float k0 = glm::length(q / radii);
    const float k1 = glm::length(q / (radii * radii));
    // At the very centre both lengths are zero, so the depth is given directly instead of as 0 /
    // 0.
    return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
}

float Star(Point p, float outer, float inner) {
    float d = 1e9f;
    for (int i = 0; i < 5; ++i) {
        // Angles are in radians: the first tip points straight up (90 degrees), the next follow
        // every 72, and the inner corners sit 36 to each side of a tip.
        const float a0 = 1.5708f + static_cast<float>(i) * 1.2566f;
        const Point tip(std::cos(a0) * outer, std::sin(a0) * outer);
        const Point left(std::cos(a0 - 0.6283f) * inner, std::sin(a0 - 0.6283f) * inner);
        const Point right(std::cos(a0 + 0.6283f) * inner, std::sin(a0 + 0.6283f) * inner);
        d = std::min({d, Triangle(p, tip, left, right), Triangle(p, Point(0.0f), left, right)});
    }
    return d;
}

Point Turned(Point p, Point pivot, float degrees) {
    const float a = glm::radians(degrees);
    const Point d = p - pivot;
    return pivot + Point(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
}

// The rim lies outside `shape`, so the figure needs that much room before the picture's border. It
// goes in first so that the paint covers all but the rim, and the lambda holds its own copy of
// `shape` because the layers outlive this call.
void AddOutlined(std::vector<Layer>& layers, const Shape& shape, glm::vec3 color, float rim) {
    layers.push_back({[shape, rim](Point p) { return shape(p) - rim; }, kInk});
    layers.push_back({shape, color});
}

Image PaintLayers(const std::vector<Layer>& layers, int size) {
    size = std::max(size, 8);
    Image image;
    image.width = image.height = size;
    image.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
    const float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Picture rows run down, icon units up.
            const Point p(-1.0f + (static_cast<float>(x) + 0.5f) * pixel,
                          1.0f - (static_cast<float>(y) + 0.5f) * pixel);
            glm::vec3 color(0.0f);
            float alpha = 0.0f;
            glm::vec3 nearest(0.0f);
            float nearestDistance = 1e9f;
            for (const Layer& layer : layers) {
                const float distance = layer.shape(p);
                // An edge passing through the pixel's centre covers half of it; half a pixel
                // further in covers it fully and half a pixel further out not at all.
                const float coverage =
                    std::clamp(0.5f - distance / (pixel + layer.softness), 0.0f, 1.0f) * layer.opacity;
                color = color * (1.0f - coverage) + layer.color * coverage;
                alpha = alpha * (1.0f - coverage) + coverage;
                if (distance < nearestDistance) {
                    nearestDistance = distance;
                    nearest = layer.color;
                }
            }
            // `color` above is premultiplied by alpha; pictures store it straight. A clear texel
            // takes the colour of the nearest shape, so filtering and mipmaps blend an edge with
            // its own colour rather than with black.
            const glm::vec3 straight = alpha > 0.0f ? color / alpha : nearest;
            std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            for (int c = 0; c < 3; ++c) {
                out[c] = static_cast<std::uint8_t>(std::lround(std::clamp(straight[c], 0.0f, 1.0f) * 255.0f));
            }
            out[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return image;
}

}  // namespace render::icon
