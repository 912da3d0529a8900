/*
 * Describes each sound icon as a stack of layers, each a shape function with a colour. A shape
 * function takes a point and gives a value that is negative inside the shape, so min joins shapes,
 * max with a negated shape cuts it out, and subtracting a constant widens it. SoundIconLayers
 * picks the functions for an icon; the order of its layers matters where they overlap.
 */
#include "render/art/SoundIconArt.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

using icon::Box;
using icon::Circle;
using icon::Ellipse;
using icon::Layer;
using icon::Point;
using icon::Segment;
using icon::Triangle;

constexpr glm::vec3 kWhite{1.0f, 1.0f, 1.0f};
constexpr glm::vec3 kSlashRed{0.86f, 0.16f, 0.14f};
constexpr float kStroke = 0.07f;

// An arc of the ring about `center` that opens to the right, 50 degrees each way: a
// loudspeaker's wave.
float Wave(Point p, Point center, float radius) {
    // The absolute value turns the disc into its outline, and kStroke is half the line's width:
    // radius 0.34 gives a band from 0.27 to 0.41.
    const float ring = std::abs(Circle(p, center, radius)) - kStroke;
    const Point d = p - center;
    // 1.19 is the tangent of 50 degrees. Left of the centre d.x is negative, so the second term is
    // positive and that half of the ring is cut away.
    return std::max(ring, std::abs(d.y) - 1.19f * d.x);
}

float Notes(Point p) {
    const float heads =
        std::min(Ellipse(p, {-0.42f, -0.52f}, {0.24f, 0.18f}), Ellipse(p, {0.4f, -0.36f}, {0.24f, 0.18f}));
    // Each stem stands 0.22 right of its head's centre, just inside the head's half width of 0.24,
    // so they join.
    const float stems = std::min(Segment(p, {-0.2f, -0.5f}, {-0.2f, 0.55f}, kStroke),
                                 Segment(p, {0.62f, -0.34f}, {0.62f, 0.71f}, kStroke));
    const float beam = Segment(p, {-0.2f, 0.55f}, {0.62f, 0.71f}, kStroke * 1.8f);
    return std::min({heads, stems, beam});
}

float Speaker(Point p) {
    const float magnet = Box(p, {-0.58f, 0.0f}, {0.14f, 0.2f}, 0.04f);
    // The cone is a trapezoid made of two triangles that share the diagonal from (-0.46, 0.2) to
    // (-0.08, -0.56); move a corner in both or a gap opens.
    const float cone = std::min(Triangle(p, {-0.46f, 0.2f}, {-0.08f, 0.56f}, {-0.08f, -0.56f}),
                                Triangle(p, {-0.46f, 0.2f}, {-0.08f, -0.56f}, {-0.46f, -0.2f}));
    // Both waves are centred on the cone's mouth, and their bands (0.27 to 0.41 and 0.59 to 0.73)
    // leave clear space between them.
    const float waves = std::min(Wave(p, {-0.08f, 0.0f}, 0.34f), Wave(p, {-0.08f, 0.0f}, 0.66f));
    return std::min({magnet, cone, waves});
}

float Bubble(Point p) {
    const float body = Box(p, {0.0f, 0.12f}, {0.8f, 0.52f}, 0.3f);
    const float tail = Triangle(p, {-0.45f, -0.3f}, {-0.05f, -0.3f}, {-0.55f, -0.78f});
    return std::min(body, tail);
}

// The three dots inside the bubble, cut out of it.
float BubbleDots(Point p) {
    return std::min(
        {Circle(p, {-0.4f, 0.12f}, 0.11f), Circle(p, {0.0f, 0.12f}, 0.11f), Circle(p, {0.4f, 0.12f}, 0.11f)});
}

float Phone(Point p) {
    // Only the rim of the box is kept, so the button shows as a separate dot inside it.
    const float outline = std::abs(Box(p, {0.0f, 0.0f}, {0.28f, 0.64f}, 0.12f)) - kStroke * 1.4f;
    const float button = Circle(p, {0.0f, -0.46f}, 0.06f);
    return std::min(outline, button);
}

// Zigzags on both sides of the phone.
float Buzz(Point p) {
    // Folding x onto the positive side lets one zigzag serve both: a point at x -0.7 is measured
    // as if at 0.7.
    const Point mirrored{std::abs(p.x), p.y};
    return std::min({Segment(mirrored, {0.58f, 0.36f}, {0.76f, 0.18f}, kStroke),
                     Segment(mirrored, {0.76f, 0.18f}, {0.58f, 0.0f}, kStroke),
                     Segment(mirrored, {0.58f, 0.0f}, {0.76f, -0.18f}, kStroke),
                     Segment(mirrored, {0.76f, -0.18f}, {0.58f, -0.36f}, kStroke)});
}

float Slash(Point p) {
    return Segment(p, {-0.72f, -0.72f}, {0.72f, 0.72f}, 0.1f);
}

}  // namespace

std::vector<Layer> SoundIconLayers(SoundIcon icon) {
    switch (icon) {
        case SoundIcon::Music:
            return {{Notes, kWhite}};
        case SoundIcon::Effects:
            return {{Speaker, kWhite}};
        case SoundIcon::Voices:
            // The dots are holes, so the button's colour shows through them.
            return {{[](Point p) { return std::max(Bubble(p), -BubbleDots(p)); }, kWhite}};
        case SoundIcon::Vibration:
            return {{[](Point p) { return std::min(Phone(p), Buzz(p)); }, kWhite}};
        case SoundIcon::Off:
            // The white slash is the same shape widened by 0.07 and comes first, so the red one
            // lies over it and leaves a rim.
            return {{[](Point p) { return Slash(p) - 0.07f; }, kWhite}, {Slash, kSlashRed}};
    }
    return {};
}

}  // namespace render
