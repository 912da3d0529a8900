#pragma once
// The result of laying a text out: its lines and where each character sits.
//
// Indices count code points of the text (not UTF-8 bytes). Positions are in label units relative
// to the rectangle's pivot, x to the right and y up, as the screen's own convention.

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine {

struct LineInfo {
    int startCharIdx = 0;  // first code point of the line; after a "\n", the one following it
    float topY = 0.0f;
    float height = 0.0f;  // line height times line spacing
    float width = 0.0f;   // ink extent, trailing spaces left out
};

struct CharacterInfo {
    char32_t codePoint = 0;
    glm::vec2 cursorPos{0.0f, 0.0f};  // pen position on the baseline; draw the glyph here
    float advance = 0.0f;             // 0 for line feeds and zero-width marks
};

struct TextLayout {
    std::u32string text;
    std::vector<LineInfo> lines;
    // One entry per code point of the lines kept: characters[i] is text[i]. Lines cut off by
    // vertical truncation leave their characters out, so this can be shorter than `text`.
    std::vector<CharacterInfo> characters;
};

}  // namespace engine
