/*
 * Paints two figures as stacks of layers, each pairing a colour with a function that gives a
 * signed distance: negative inside the shape, positive outside. Shapes are joined by taking the
 * smaller distance, cut by taking the larger, and grown by subtracting from it. The order of the
 * pushes matters, since later layers cover earlier ones and much of the drawing relies on that to
 * hide seams. The functions outlive the calls that make them, so they capture what they need by
 * value.
 */
#include "render/art/FigureArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/vec3.hpp>

namespace render {

using icon::AddOutlined;
using icon::Box;
using icon::Circle;
using icon::Ellipse;
using icon::kInk;
using icon::Layer;
using icon::Point;
using icon::Segment;
using icon::Shape;
using icon::Triangle;

namespace {

float Union(float a, float b) {
    return std::min(a, b);
}

float Intersection(float a, float b) {
    return std::max(a, b);
}

// Inside where y is below `height`.
float Below(Point p, float height) {
    // Negated, this selects the part above instead, as the cap's crown does.
    return p.y - height;
}

constexpr glm::vec3 kWhite{1.0f, 1.0f, 1.0f};

}  // namespace

std::vector<Layer> PointingHandLayers() {
    // Drawn upright with the fingertip at (-0.2, 0.75), then shrunk, leant to the left and moved
    // as a whole so the tip lands just above and left of the middle.
    constexpr float kLean = 16.0f;
    constexpr float kScale = 0.71f;
    constexpr float kRim = 0.055f;
    constexpr float kInnerRim = 0.032f;
    const glm::vec3 shade(0.83f, 0.86f, 0.93f);
    const glm::vec3 cuff(0.99f, 0.56f, 0.12f);  // the welcome character's vest: it is his glove
    auto upright = [](Shape shape) {
        return [shape](Point p) {
            const Point shift(0.19f, -0.23f);
            // Works backwards from the final picture: undo the shift, the lean and the scale, then
            // ask the upright shape. Multiplying the answer by kScale turns it back into final
            // units, so rims keep their given width. The tip (-0.2, 0.75) shrinks to (-0.14,
            // 0.53), leans to (-0.28, 0.47) and shifts to (-0.09, 0.24).
            return shape(icon::Turned(p - shift, {0.0f, 0.0f}, -kLean) / kScale) * kScale;
        };
    };
    const Shape finger = upright([](Point p) { return Segment(p, {-0.2f, -0.15f}, {-0.2f, 0.6f}, 0.15f); });
    const auto palmUpright = [](Point p) { return Box(p, {0.1f, -0.36f}, {0.4f, 0.32f}, 0.26f); };
    const Shape palm = upright(palmUpright);
    // The folded fingers, seen as the three knuckles above the palm.
    std::vector<Shape> knuckles;
    // x and y give a knuckle's centre, z its radius.
    for (const glm::vec3& knuckle :
         {glm::vec3(0.06f, -0.1f, 0.15f), glm::vec3(0.29f, -0.13f, 0.14f), glm::vec3(0.47f, -0.2f, 0.12f)}) {
        knuckles.push_back(upright([knuckle](Point p) {
            return Circle(p, {knuckle.x, knuckle.y}, knuckle.z);
        }));
    }
    const Shape thumb = upright([](Point p) { return Segment(p, {-0.15f, -0.43f}, {0.1f, -0.31f}, 0.1f); });
    // The cuff's top, -0.8 + 0.12 = -0.68, meets the palm's bottom, -0.36 - 0.32 = -0.68; moving
    // one alone opens a gap or an overlap.
    const Shape wrist = upright([](Point p) { return Box(p, {0.12f, -0.8f}, {0.34f, 0.12f}, 0.08f); });
    // Copies the knuckle list as it stands, so this has to come after the loop that fills it.
    const Shape glove = [=](Point p) {
        float d = std::min({finger(p), palm(p), thumb(p)});
        for (const Shape& knuckle : knuckles) {
            d = Union(d, knuckle(p));
        }
        return d;
    };
    const Shape whole = [=](Point p) { return Union(glove(p), wrist(p)); };

    std::vector<Layer> layers;
    // The shadow: the rimmed outline moved right by 0.06 and down by 0.07, painted first so that
    // the hand covers most of it.
    layers.push_back(
        {[whole](Point p) { return whole(p - Point(0.06f, -0.07f)) - kRim; }, glm::vec3(0.0f), 0.28f, 0.1f});
    // One ink silhouette for glove and wrist together; the coloured layers then cover it and leave
    // the outer kRim showing.
    layers.push_back({[whole](Point p) { return whole(p) - kRim; }, kInk});
    layers.push_back({glove, kWhite});
    // Each knuckle's rim shows above the palm; its lower half melts into it.
    for (const Shape& knuckle : knuckles) {
        AddOutlined(layers, knuckle, kWhite, kInnerRim);
    }
    // Repaints the palm below y = -0.2: the first knuckle reaches down to -0.1 - 0.15 = -0.25, and
    // this hides its lower rim.
    layers.push_back(
        {upright([palmUpright](Point p) { return Intersection(palmUpright(p), Below(p, -0.2f)); }), kWhite});
    // The side away from the light.
    layers.push_back(
        {upright([palmUpright](Point p) { return Intersection(palmUpright(p) + 0.02f, 0.3f - p.x); }), shade,
         1.0f, 0.12f});
    AddOutlined(layers, thumb, kWhite, kInnerRim);
    AddOutlined(layers, wrist, cuff, kInnerRim);
    return layers;
}

std::vector<Layer> WelcomeCharacterLayers() {
    constexpr float kRim = 0.035f;
    const glm::vec3 sky(0.74f, 0.88f, 0.98f);
    const glm::vec3 skin(0.96f, 0.78f, 0.62f);
    const glm::vec3 skinShade(0.88f, 0.65f, 0.5f);
    const glm::vec3 vest(0.99f, 0.56f, 0.12f);
    const glm::vec3 reflective(0.98f, 0.96f, 0.74f);
    const glm::vec3 shirt(0.2f, 0.42f, 0.82f);
    const glm::vec3 cap(0.16f, 0.3f, 0.66f);
    const glm::vec3 capDark(0.1f, 0.2f, 0.48f);
    const glm::vec3 badge(0.99f, 0.8f, 0.2f);
    const glm::vec3 brow(0.35f, 0.22f, 0.14f);
    const glm::vec3 mouth(0.6f, 0.16f, 0.18f);
    const glm::vec3 tongue(0.94f, 0.45f, 0.45f);
    const glm::vec3 cheek(0.98f, 0.52f, 0.52f);

    const Shape frame = [](Point p) { return Circle(p, {0.0f, 0.0f}, 0.94f); };
    // Everything but the waving hand keeps inside the frame.
    auto framed = [frame](Shape shape) {
        return [frame, shape](Point p) { return Intersection(shape(p), frame(p)); };
    };
    const Shape body = framed([](Point p) { return Box(p, {0.0f, -0.88f}, {0.72f, 0.42f}, 0.34f); });
    const Shape collar = [](Point p) { return Triangle(p, {-0.2f, -0.47f}, {0.2f, -0.47f}, {0.0f, -0.76f}); };
    const Shape stripe = [body](Point p) { return Intersection(body(p), std::abs(p.y + 0.8f) - 0.055f); };
    const Shape neck = [](Point p) { return Box(p, {0.0f, -0.42f}, {0.13f, 0.13f}, 0.05f); };
    const Shape head = [](Point p) { return Circle(p, {0.0f, -0.02f}, 0.42f); };
    const Shape ears = [](Point p) {
        return Union(Circle(p, {-0.42f, -0.05f}, 0.1f), Circle(p, {0.42f, -0.05f}, 0.1f));
    };
    // The flat cut at y = 0.2 falls behind the visor, which spans 0.115 to 0.265 at the middle and
    // is painted later.
    const Shape crown = [](Point p) { return Intersection(Circle(p, {0.0f, 0.1f}, 0.45f), -Below(p, 0.2f)); };
    const Shape visor = [](Point p) { return Ellipse(p, {0.0f, 0.19f}, {0.47f, 0.075f}); };
    const Shape badgeDisc = [](Point p) { return Circle(p, {0.0f, 0.39f}, 0.1f); };
    // A "P" for parking on the badge.
    const Shape letter = [](Point p) {
        const float stem = Segment(p, {-0.035f, 0.33f}, {-0.035f, 0.45f}, 0.02f);
        // A ring from radius 0.015 to 0.055, cut at the stem's centre line x = -0.035 so that it
        // does not stick out to the left.
        const float bowl =
            Intersection(std::abs(Circle(p, {-0.005f, 0.415f}, 0.035f)) - 0.02f, -0.035f - p.x);
        return Union(stem, bowl);
    };
    const Shape mouthShape = [](Point p) {
        return Intersection(Circle(p, {0.0f, -0.15f}, 0.13f), Below(p, -0.15f));
    };
    const Shape arm = [](Point p) { return Segment(p, {0.5f, -0.64f}, {0.74f, -0.12f}, 0.11f); };
    const Shape hand = [](Point p) {
        return std::min({Circle(p, {0.78f, 0.05f}, 0.14f), Segment(p, {0.66f, 0.01f}, {0.6f, 0.13f}, 0.05f),
                         Segment(p, {0.71f, 0.14f}, {0.69f, 0.28f}, 0.045f),
                         Segment(p, {0.79f, 0.16f}, {0.8f, 0.31f}, 0.045f),
                         Segment(p, {0.87f, 0.13f}, {0.9f, 0.26f}, 0.04f)});
    };

    std::vector<Layer> layers;
    AddOutlined(layers, frame, sky, kRim);
    // Light falling on the ground behind the shoulders.
    layers.push_back({framed([](Point p) { return Circle(p, {0.0f, -1.25f}, 0.85f); }), kWhite, 0.4f, 0.3f});
    AddOutlined(layers, body, vest, kRim);
    layers.push_back({collar, shirt});
    layers.push_back({stripe, reflective});
    AddOutlined(layers, neck, skinShade, kRim);
    // Centred close to the head's edge and painted before it, so only the outer halves show.
    AddOutlined(layers, ears, skin, kRim);
    AddOutlined(layers, head, skin, kRim);
    for (float side : {-1.0f, 1.0f}) {
        layers.push_back({[side](Point p) {
                              return Circle(p, {side * 0.26f, -0.15f}, 0.065f);
                          },
                          cheek, 0.6f, 0.04f});
        layers.push_back({[side](Point p) {
                              return Ellipse(p, {side * 0.15f, -0.02f}, {0.055f, 0.075f});
                          },
                          kInk});
        // The 0.018 is not multiplied by side, so both eyes catch the light on the same side.
        layers.push_back({[side](Point p) {
                              return Circle(p, {side * 0.15f + 0.018f, 0.015f}, 0.02f);
                          },
                          kWhite});
        layers.push_back({[side](Point p) {
                              return Segment(p, {side * 0.09f, 0.1f}, {side * 0.22f, 0.085f}, 0.02f);
                          },
                          brow});
    }
    layers.push_back({[](Point p) { return Ellipse(p, {0.0f, -0.08f}, {0.05f, 0.04f}); }, skinShade});
    AddOutlined(layers, mouthShape, mouth, kRim * 0.6f);
    // Adding 0.02 shrinks the mouth, so a margin of its colour stays below the tongue. On the
    // centre line the tongue runs from -0.31 + 0.09 = -0.22 down to -0.28 + 0.02 = -0.26.
    layers.push_back({[mouthShape](Point p) {
                          return Intersection(mouthShape(p) + 0.02f, Circle(p, {0.0f, -0.31f}, 0.09f));
                      },
                      tongue});
    AddOutlined(layers, crown, cap, kRim);
    AddOutlined(layers, visor, capDark, kRim);
    AddOutlined(layers, badgeDisc, badge, kRim * 0.5f);
    layers.push_back({letter, capDark});
    AddOutlined(layers, arm, shirt, kRim);
    // Painted last and not framed: the outermost finger reaches about 0.98 from the centre, past
    // the frame's radius of 0.94, and has to lie over the frame's rim.
    AddOutlined(layers, hand, skin, kRim);
    return layers;
}

}  // namespace render
