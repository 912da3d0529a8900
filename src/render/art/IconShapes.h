#pragma once
// The vocabulary the interface pictures are painted with: signed distances to simple shapes, in
// icon units (the picture spans -1 .. 1, x right, y up; negative inside), and layers of paint laid
// one over the other, each covering where its shape is inside.

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "render/Image.h"

namespace render::icon {

using Point = glm::vec2;
using Shape = std::function<float(Point)>;

inline constexpr glm::vec3 kInk{0.16f, 0.18f, 0.24f};

float Circle(Point p, Point center, float radius);
float Box(Point p, Point center, Point half, float round);
// A capsule: every point within `width` of the segment from a to b.
float Segment(Point p, Point a, Point b, float width);
// Exact inside, a close enough estimate outside for a pixel of anti-aliasing.
float Triangle(Point p, Point a, Point b, Point c);
// A close estimate, exact on the axes.
float Ellipse(Point p, Point center, Point radii);
float Star(Point p, float outer, float inner);

// `p` turned by `degrees` counter-clockwise about `pivot`: a shape evaluated at the turned point
// is drawn turned clockwise, so a figure drawn upright can lean.
Point Turned(Point p, Point pivot, float degrees);

struct Layer {
    Shape shape;
    glm::vec3 color;
    float opacity = 1.0f;
    float softness = 0.0f;  // icon units the edge fades over beyond one pixel (soft shadows)
};

// A part drawn the cartoon way: an ink rim `rim` icon units wide, then the part's paint.
void AddOutlined(std::vector<Layer>& layers, const Shape& shape, glm::vec3 color, float rim);

// A square picture of `size` pixels (at least 8) of the layers, transparent where none covers.
Image PaintLayers(const std::vector<Layer>& layers, int size);

}  // namespace render::icon
