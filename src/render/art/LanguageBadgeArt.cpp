/*
 * Describes the two language badges as lists of layers, from the bottom up: ink rim, coloured tag,
 * white lettering. The letters are unions of thick strokes written as distance functions, and
 * nothing is rasterized here; the result is in the form icon::PaintLayers takes.
 */
#include "render/art/LanguageBadgeArt.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

using icon::Box;
using icon::Circle;
using icon::Layer;
using icon::Point;
using icon::Segment;

constexpr glm::vec3 kEnglishBlue{0.2f, 0.45f, 0.9f};
constexpr glm::vec3 kPersianGreen{0.18f, 0.62f, 0.34f};
constexpr glm::vec3 kWhite{1.0f, 1.0f, 1.0f};
constexpr float kStroke = 0.075f;

// Reaches 0.86 to each side; with the 0.06 rim that makes 0.92, still inside the picture's edge at
// 1.
float Tag(Point p) {
    return Box(p, {0, 0}, {0.86f, 0.6f}, 0.22f);
}

// The strokes are merged into one distance, so they form a single layer and their overlapping ends
// are not blended over each other.
float EnglishLetters(Point p) {
    const float e = std::min({Segment(p, {-0.52f, -0.32f}, {-0.52f, 0.32f}, kStroke),
                              Segment(p, {-0.52f, 0.32f}, {-0.16f, 0.32f}, kStroke),
                              Segment(p, {-0.52f, 0.0f}, {-0.22f, 0.0f}, kStroke),
                              Segment(p, {-0.52f, -0.32f}, {-0.16f, -0.32f}, kStroke)});
    const float n = std::min({Segment(p, {0.14f, -0.32f}, {0.14f, 0.32f}, kStroke),
                              Segment(p, {0.14f, 0.32f}, {0.52f, -0.32f}, kStroke),
                              Segment(p, {0.52f, -0.32f}, {0.52f, 0.32f}, kStroke)});
    return std::min(e, n);
}

// Feh joined to alef, read right to left: feh's round head with its dot on the right, the
// joining stroke along the line, alef standing at its left end.
float PersianLetters(Point p) {
    constexpr float line = -0.3f;
    // The absolute value turns the disc into a ring 0.06 to each side of radius 0.15. It reaches
    // down to -0.34, and so overlaps the joining stroke, which spans -0.375 to -0.225.
    const float head = std::abs(Circle(p, {0.34f, -0.13f}, 0.15f)) - kStroke * 0.8f;
    const float joint = Segment(p, {-0.34f, line}, {0.36f, line}, kStroke);
    const float alef = Segment(p, {-0.34f, line}, {-0.34f, 0.4f}, kStroke);
    const float dot = Circle(p, {0.34f, 0.22f}, 0.085f);
    return std::min({head, joint, alef, dot});
}

}  // namespace

std::vector<Layer> LanguageBadgeLayers(bool persian) {
    std::vector<Layer> layers;
    icon::AddOutlined(layers, Tag, persian ? kPersianGreen : kEnglishBlue, 0.06f);
    layers.push_back({persian ? PersianLetters : EnglishLetters, kWhite});
    return layers;
}

}  // namespace render
