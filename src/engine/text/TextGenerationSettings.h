#pragma once
// How a label lays its text out: the font and size, line spacing, wrapping, overflow, alignment
// and the rectangle, in the label's own units. The scale factor is the canvas scale: glyphs are
// measured at fontSize * scaleFactor pixels and positions come back in label units.

#include <glm/vec2.hpp>

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextGenerationSettings {
    const Font* font = nullptr;
    int fontSize = 14;
    float lineSpacing = 1.0f;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // The rectangle's size. A width of 0 or less never wraps and a height of 0 or less never
    // truncates, so a label not yet sized still shows its text.
    glm::vec2 generationExtents{0.0f, 0.0f};
    glm::vec2 pivot{0.5f, 0.5f};  // positions are relative to this point of the rectangle
    float scaleFactor = 1.0f;

    bool operator==(const TextGenerationSettings&) const = default;
};

}  // namespace engine
