/*
 * Paints the logo from five flat layers given as distance functions, back to front: the darker
 * tile, the lighter tile over it, the letter, the car and its windscreen. Their order in the list
 * is what hides one behind another, and icon::PaintLayers does the rasterizing and raises a size
 * below 8.
 */
#include "render/art/LogoArt.h"

#include <algorithm>
#include <vector>

#include <glm/vec3.hpp>

#include "render/art/IconShapes.h"

namespace render {
namespace {

using icon::Box;
using icon::Layer;
using icon::Point;
using icon::Segment;

constexpr glm::vec3 kTile{0.16f, 0.42f, 0.86f};
constexpr glm::vec3 kTileShade{0.1f, 0.28f, 0.62f};
constexpr glm::vec3 kWhite{1.0f, 1.0f, 1.0f};
constexpr glm::vec3 kGold{0.98f, 0.76f, 0.16f};
constexpr float kStroke = 0.11f;

}  // namespace

Image PaintLogoMark(int size) {
    const std::vector<Layer> layers = {
        {[](Point p) {
             return Box(p, {0.0f, 0.0f}, {0.94f, 0.94f}, 0.32f);
         },
         kTileShade},
        {[](Point p) {
             // Smaller than the dark tile and set higher, so 0.12 of the shade shows below but
             // only 0.02 above, like a raised edge.
             return Box(p, {0.0f, 0.05f}, {0.9f, 0.87f}, 0.28f);
         },
         kTile},
        {[](Point p) {
             // The lower stroke's round end reaches x = 0.31, just short of the car's rear at
             // 0.35.
             return std::min({Segment(p, {-0.5f, 0.48f}, {0.46f, 0.48f}, kStroke),
                              Segment(p, {0.46f, 0.48f}, {-0.46f, -0.4f}, kStroke),
                              Segment(p, {-0.46f, -0.4f}, {0.2f, -0.4f}, kStroke)});
         },
         kWhite},
        // The car that has found its way out, seen from above, with its windscreen.
        {[](Point p) {
             return Box(p, {0.55f, -0.4f}, {0.2f, 0.13f}, 0.07f);
         },
         kGold},
        {[](Point p) {
             return Box(p, {0.6f, -0.4f}, {0.05f, 0.09f}, 0.03f);
         },
         kTileShade},
    };
    return icon::PaintLayers(layers, size);
}

}  // namespace render
