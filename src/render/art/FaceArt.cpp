#include "render/art/FaceArt.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace render {
namespace {

using icon::Circle;
using icon::Ellipse;
using icon::kInk;
using icon::Layer;
using icon::Point;
using icon::Segment;

// Warm red for one star to sunny yellow for five.
constexpr glm::vec3 kFaceColors[] = {
    {0.95f, 0.42f, 0.30f}, {0.97f, 0.60f, 0.26f}, {0.98f, 0.76f, 0.25f},
    {0.99f, 0.83f, 0.22f}, {1.00f, 0.87f, 0.20f},
};
constexpr glm::vec3 kTongue{0.90f, 0.35f, 0.38f};

// A stroke of `width` along the arc of `radius` about `center` that spans `aperture` radians
// either side of straight up (`up`) or straight down: a frown or a smile.
float Arc(Point p, Point center, float radius, float aperture, bool up, float width) {
    Point q = p - center;
    q.x = std::abs(q.x);
    if (!up) {
        q.y = -q.y;
    }
    const Point end{std::sin(aperture), std::cos(aperture)};
    const float distance =
        end.y * q.x > end.x * q.y ? glm::length(q - end * radius) : std::abs(glm::length(q) - radius);
    return distance - width;
}

Layer InkLayer(icon::Shape shape) {
    return {std::move(shape), kInk};
}

}  // namespace

std::vector<Layer> RatingFaceLayers(int stars) {
    stars = std::clamp(stars, 1, 5);
    std::vector<Layer> layers;
    icon::AddOutlined(
        layers,
        [](Point p) {
            return Circle(p, {0.0f, 0.0f}, 0.86f);
        },
        kFaceColors[stars - 1], 0.08f);
    layers.push_back(InkLayer([](Point p) {
        return std::min(Ellipse(p, {-0.3f, 0.2f}, {0.09f, 0.14f}), Ellipse(p, {0.3f, 0.2f}, {0.09f, 0.14f}));
    }));
    switch (stars) {
        case 1:
            // Brows raised at the middle, and a deep frown.
            layers.push_back(InkLayer([](Point p) {
                return std::min(Segment(p, {-0.48f, 0.4f}, {-0.16f, 0.52f}, 0.05f),
                                Segment(p, {0.48f, 0.4f}, {0.16f, 0.52f}, 0.05f));
            }));
            layers.push_back(InkLayer([](Point p) {
                return Arc(p, {0.0f, -0.62f}, 0.34f, 1.0f, true, 0.06f);
            }));
            break;
        case 2:
            layers.push_back(InkLayer([](Point p) {
                return Arc(p, {0.0f, -0.85f}, 0.55f, 0.55f, true, 0.06f);
            }));
            break;
        case 3:
            layers.push_back(InkLayer([](Point p) {
                return Segment(p, {-0.28f, -0.36f}, {0.28f, -0.36f}, 0.06f);
            }));
            break;
        case 4:
            layers.push_back(InkLayer([](Point p) {
                return Arc(p, {0.0f, -0.02f}, 0.42f, 0.85f, false, 0.06f);
            }));
            break;
        default:
            // An open grin: the lower half of a disc, with a tongue inside.
            layers.push_back(InkLayer([](Point p) {
                return std::max(Circle(p, {0.0f, -0.12f}, 0.46f), p.y + 0.12f);
            }));
            layers.push_back(
                {[](Point p) {
                     return std::max(Circle(p, {0.0f, -0.62f}, 0.26f), Circle(p, {0.0f, -0.12f}, 0.38f));
                 },
                 kTongue});
            break;
    }
    return layers;
}

}  // namespace render
