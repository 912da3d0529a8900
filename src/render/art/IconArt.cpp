/*
 * Turns an icon's enum value into an image: a switch builds the icon's list of coloured shapes,
 * and a shared painter draws them at the asked size. Simple icons are written out in place, from
 * back to front, while figures, faces, language badges and sound symbols come from their own
 * builders. The faces and sound symbols are chosen by an index computed from the enum value, so
 * the order of those enumerators matters.
 */
#include "render/art/IconArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/vec3.hpp>

#include "render/art/FaceArt.h"
#include "render/art/FigureArt.h"
#include "render/art/IconShapes.h"
#include "render/art/LanguageBadgeArt.h"
#include "render/art/SoundIconArt.h"

namespace render {
namespace {

using icon::Box;
using icon::Circle;
using icon::kInk;
using icon::Layer;
using icon::Point;
using icon::Segment;
using icon::Star;
using icon::Triangle;

constexpr glm::vec3 kGold{0.98f, 0.76f, 0.16f};
constexpr glm::vec3 kDeepGold{0.85f, 0.55f, 0.06f};
constexpr glm::vec3 kWhite{1.0f, 1.0f, 1.0f};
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
                         // The shorter hand, 0.41 long against 0.5, points about 119 degrees
                         // clockwise from the top: close to four o'clock, with the other hand at
                         // twelve.
                         return Segment(p, {0, 0}, {0.36f, -0.2f}, 0.08f);
                     },
                     kInk}};
        case Icon::Moves:
            return {{[](Point p) {
                         return Circle(p, {0, 0}, 0.92f);
                     },
                     kBlue},
                    {[](Point p) {
                         // The lower arrow is the upper one turned by half a circle. Each shaft
                         // runs past the base of its head, 0.3 against 0.25, so the two join
                         // without a gap.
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
                         // Keeps only the upper part of the ring; 1.0 counts as well outside. The
                         // cut at y = 0.1 is hidden by the body, whose top is at -0.3 + 0.45 =
                         // 0.15.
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
        case Icon::Hand:
            return PointingHandLayers();
        case Icon::Character:
            return WelcomeCharacterLayers();
        case Icon::Face1:
        case Icon::Face2:
        case Icon::Face3:
        case Icon::Face4:
        case Icon::Face5:
            // Needs Face1 to Face5 to be consecutive: Face3 gives 2 + 1 = 3 stars. A face out of
            // place would show the wrong mood without any error.
            return RatingFaceLayers(static_cast<int>(icon) - static_cast<int>(Icon::Face1) + 1);
        case Icon::LanguageEn:
        case Icon::LanguageFa:
            return LanguageBadgeLayers(icon == Icon::LanguageFa);
        case Icon::Music:
        case Icon::Effects:
        case Icon::Voices:
        case Icon::Vibration:
        case Icon::Off:
            // Relies on Music to Off standing in the same order as SoundIcon's values from 0 on;
            // the casts check nothing.
            return SoundIconLayers(
                static_cast<SoundIcon>(static_cast<int>(icon) - static_cast<int>(Icon::Music)));
    }
    // Reached only by a value that matches none of the cases above, which gets no layers.
    return {};
}

}  // namespace

Image PaintIcon(Icon icon, int size) {
    return icon::PaintLayers(LayersOf(icon), size);
}

}  // namespace render
