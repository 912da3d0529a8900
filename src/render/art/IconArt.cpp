#include "render/art/IconArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace render {
namespace {

using Point = glm::vec2;

// Signed distances, in icon units (the icon spans -1 .. 1), negative inside.
float Circle(Point p, Point c, float r) {
    return glm::length(p - c) - r;
}

float Box(Point p, Point c, Point half, float round) {
    const Point q = glm::abs(p - c) - half + Point(round);
    return glm::length(glm::max(q, Point(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

float Segment(Point p, Point a, Point b, float width) {
    const Point ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - a - ab * t) - width;
}

// Exact inside, a close enough estimate outside for a pixel of anti-aliasing.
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

float Star(Point p, float outer, float inner) {
    float d = 1e9f;
    for (int i = 0; i < 5; ++i) {
        const float a0 = 1.5708f + static_cast<float>(i) * 1.2566f;
        const Point tip(std::cos(a0) * outer, std::sin(a0) * outer);
        const Point left(std::cos(a0 - 0.6283f) * inner, std::sin(a0 - 0.6283f) * inner);
        const Point right(std::cos(a0 + 0.6283f) * inner, std::sin(a0 + 0.6283f) * inner);
        d = std::min({d, Triangle(p, tip, left, right), Triangle(p, Point(0.0f), left, right)});
    }
    return d;
}

struct Layer {
    std::function<float(Point)> shape;
    glm::vec3 color;
};

constexpr glm::vec3 kGold{0.98f, 0.76f, 0.16f};
constexpr glm::vec3 kDeepGold{0.85f, 0.55f, 0.06f};
constexpr glm::vec3 kWhite{1.0f, 1.0f, 1.0f};
constexpr glm::vec3 kInk{0.16f, 0.18f, 0.24f};
constexpr glm::vec3 kBlue{0.2f, 0.55f, 0.95f};
constexpr glm::vec3 kGreen{0.25f, 0.72f, 0.35f};

std::vector<Layer> LayersOf(Icon icon) {
    switch (icon) {
        case Icon::Coin:
            return {{[](Point p) {
                         return Circle(p, {0, 0}, 0.92f);
                     },
                     kDeepGold},
                    {[](Point p) {
                         return Circle(p, {0, 0}, 0.74f);
                     },
                     kGold},
                    {[](Point p) { return Star(p, 0.5f, 0.22f); }, kDeepGold}};
        case Icon::Clock:
            return {{[](Point p) {
                         return Circle(p, {0, 0}, 0.92f);
                     },
                     kInk},
                    {[](Point p) {
                         return Circle(p, {0, 0}, 0.74f);
                     },
                     kWhite},
                    {[](Point p) {
                         return Segment(p, {0, 0}, {0, 0.5f}, 0.08f);
                     },
                     kInk},
                    {[](Point p) {
                         return Segment(p, {0, 0}, {0.36f, -0.2f}, 0.08f);
                     },
                     kInk}};
        case Icon::Moves:
            return {{[](Point p) {
                         return Circle(p, {0, 0}, 0.92f);
                     },
                     kBlue},
                    {[](Point p) {
                         return std::min({Segment(p, {-0.5f, 0.25f}, {0.3f, 0.25f}, 0.09f),
                                          Triangle(p, {0.6f, 0.25f}, {0.25f, 0.52f}, {0.25f, -0.02f}),
                                          Segment(p, {0.5f, -0.25f}, {-0.3f, -0.25f}, 0.09f),
                                          Triangle(p, {-0.6f, -0.25f}, {-0.25f, 0.02f}, {-0.25f, -0.52f})});
                     },
                     kWhite}};
        case Icon::Star:
            return {{[](Point p) { return Star(p, 0.98f, 0.42f); }, kDeepGold},
                    {[](Point p) { return Star(p, 0.8f, 0.34f); }, kGold}};
        case Icon::Video:
            return {{[](Point p) {
                         return Box(p, {0, 0}, {0.95f, 0.7f}, 0.25f);
                     },
                     kGreen},
                    {[](Point p) {
                         return Triangle(p, {-0.25f, 0.38f}, {-0.25f, -0.38f}, {0.42f, 0.0f});
                     },
                     kWhite}};
        case Icon::Lock:
            return {{[](Point p) {
                         const float ring = std::abs(Circle(p, {0, 0.25f}, 0.38f)) - 0.1f;
                         return p.y > 0.1f ? ring : 1.0f;
                     },
                     kInk},
                    {[](Point p) {
                         return Box(p, {0, -0.3f}, {0.6f, 0.45f}, 0.12f);
                     },
                     kInk},
                    {[](Point p) {
                         return Circle(p, {0, -0.26f}, 0.12f);
                     },
                     kWhite}};
        case Icon::Hand: {
            // A raised index finger over a fist, white with a dark rim so it reads on any ground.
            auto hand = [](Point p) {
                return std::min({Segment(p, {-0.12f, -0.05f}, {-0.12f, 0.72f}, 0.16f),
                                 Box(p, {0.05f, -0.42f}, {0.45f, 0.4f}, 0.22f)});
            };
            return {{[hand](Point p) { return hand(p) - 0.1f; }, kInk},
                    {hand, kWhite},
                    {[](Point p) {
                         return Segment(p, {0.06f, -0.14f}, {0.3f, -0.14f}, 0.035f);
                     },
                     kInk}};
        }
    }
    return {};
}

}  // namespace

Image PaintIcon(Icon icon, int size) {
    size = std::max(size, 8);
    Image image;
    image.width = image.height = size;
    image.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
    const std::vector<Layer> layers = LayersOf(icon);
    const float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Icon units: x right, y up; picture rows run down.
            const Point p(-1.0f + (static_cast<float>(x) + 0.5f) * pixel,
                          1.0f - (static_cast<float>(y) + 0.5f) * pixel);
            glm::vec3 color(0.0f);
            float alpha = 0.0f;
            for (const Layer& layer : layers) {
                const float coverage = std::clamp(0.5f - layer.shape(p) / pixel, 0.0f, 1.0f);
                color = color * (1.0f - coverage) + layer.color * coverage;
                alpha = alpha * (1.0f - coverage) + coverage;
            }
            // `color` above is premultiplied by alpha; pictures store it straight.
            const glm::vec3 straight = alpha > 0.0f ? color / alpha : glm::vec3(0.0f);
            std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            for (int c = 0; c < 3; ++c) {
                out[c] = static_cast<std::uint8_t>(std::lround(std::clamp(straight[c], 0.0f, 1.0f) * 255.0f));
            }
            out[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return image;
}

}  // namespace render
