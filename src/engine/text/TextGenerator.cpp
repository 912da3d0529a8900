/*
 * Turns a string and its settings into lines and pen positions. GenerateText works in pixels at
 * the scaled font size: LineStarts chooses where lines begin, truncation decides how many are
 * kept, and each kept line is then measured, aligned and divided by the scale back into label
 * units. Both passes measure through Pen with the same kerning and mark rules, so they must change
 * together or lines would break at widths other than those laid out.
 */
#include "engine/text/TextGenerator.h"

#include "engine/Log.h"
#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace engine {

namespace {

bool IsBreakingSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Measures in pixels at the size the glyphs are drawn; without a font everything is 0 wide, so
// only explicit line feeds make lines.
class Pen {
public:
    Pen(const Font* font, int pixelSize) : font_(font), pixelSize_(pixelSize) {}

    // Control characters and zero-width marks take no room.
    float Advance(char32_t c) const { return Draws(c) ? font_->Glyph(c, pixelSize_).advance : 0.0f; }

    // `previous` is 0 at a line start.
    float Kerning(char32_t previous, char32_t c) const {
        return previous != 0 && Draws(c) ? font_->Kerning(previous, c, pixelSize_) : 0.0f;
    }

    float Step(char32_t previous, char32_t c) const { return Kerning(previous, c) + Advance(c); }

    // Marks leave the kerning pair of the letters around them intact.
    static char32_t Previous(char32_t previous, char32_t c) { return IsZeroWidthMark(c) ? previous : c; }

private:
    bool Draws(char32_t c) const { return font_ != nullptr && c >= 0x20 && !IsZeroWidthMark(c); }

    const Font* font_;
    int pixelSize_;
};

// Returns the index where each line begins. The first is 0 even for empty text, and a trailing
// line feed adds an empty last line whose start equals the text length.
std::vector<int> LineStarts(const std::u32string& text, const Pen& pen, float limit) {
    std::vector<int> starts{0};
    const int count = static_cast<int>(text.size());
    int lineStart = 0;
    int breakAt = -1;  // just after the last space of the current line
    float x = 0.0f;
    char32_t previous = 0;

    auto startLine = [&](int at) {
        starts.push_back(at);
        lineStart = at;
        breakAt = -1;
        x = 0.0f;
        previous = 0;
    };

    for (int i = 0; i < count; ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            startLine(i + 1);
            continue;
        }
        float step = pen.Step(previous, c);
        // Spaces may run past the limit instead of opening a line, and a mark is never parted from
        // the letter before it.
        const bool mayBreakBefore = !IsBreakingSpace(c) && !IsZeroWidthMark(c);
        // With a limit of 30 and characters 10 wide, "a bcd" overflows at 'c' and restarts at 'b',
        // index 2. The test repeats because the part of the word carried over may itself be too
        // wide; the next break then falls at i, and i > lineStart ends the loop, so a character
        // wider than the limit still gets a line.
        while (mayBreakBefore && i > lineStart && x + step > limit) {
            startLine(breakAt > lineStart ? breakAt : i);
            // Characters between the break and i now belong to the new line, so they are measured
            // again without kerning against the previous line.
            for (int j = lineStart; j < i; ++j) {
                x += pen.Step(previous, text[j]);
                previous = Pen::Previous(previous, text[j]);
            }
            step = pen.Step(previous, c);
        }
        x += step;
        previous = Pen::Previous(previous, c);
        if (IsBreakingSpace(c)) {
            breakAt = i + 1;
        }
    }
    return starts;
}

// Depends on TextAnchor listing three columns per row, top row first. MiddleRight is 5, so its
// horizontal step is 2 (share 1.0) and its vertical step is 1 (share 0.5).
float AlignmentShare(TextAnchor anchor, bool horizontal) {
    const int index = static_cast<int>(anchor);
    const int step = horizontal ? index % 3 : index / 3;
    return static_cast<float>(step) * 0.5f;
}

}  // namespace

bool IsZeroWidthMark(char32_t codePoint) {
    return (codePoint >= 0x064B && codePoint <= 0x065F) || codePoint == 0x0670;
}

TextLayout GenerateText(std::u32string text, const TextGenerationSettings& settings) {
    TextLayout layout;
    layout.text = std::move(text);
    const std::u32string& chars = layout.text;

    if (settings.font == nullptr && !chars.empty()) {
        Log::Error("TextGenerator", "no font set: the text is laid out at its line feeds only");
    }
    const float scale = settings.scaleFactor > 0.0f ? settings.scaleFactor : 1.0f;
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(settings.fontSize) * scale)));
    const Pen pen(settings.font, pixelSize);
    const LineMetrics metrics = settings.font != nullptr ? settings.font->Line(pixelSize) : LineMetrics{};

    const float width = settings.generationExtents.x * scale;
    const float height = settings.generationExtents.y * scale;
    const bool wraps = settings.horizontalOverflow == HorizontalWrapMode::Wrap && width > 0.0f;
    const std::vector<int> starts =
        LineStarts(chars, pen, wraps ? width : std::numeric_limits<float>::infinity());

    const float lineHeight = metrics.lineHeight * settings.lineSpacing;
    size_t kept = starts.size();
    // A rectangle lower than one line keeps no lines at all, and the layout then has neither lines
    // nor characters.
    if (settings.verticalOverflow == VerticalWrapMode::Truncate && height > 0.0f && lineHeight > 0.0f) {
        // A small tolerance keeps a rectangle sized to exactly N lines from losing the last one.
        const auto fitting = static_cast<size_t>(std::floor(height / lineHeight + 1e-4f));
        kept = std::min(kept, fitting);
    }

    const float left = -settings.pivot.x * width;
    const float top = (1.0f - settings.pivot.y) * height;
    // With a height of 100, a centred pivot and two lines of 20, top is 50 and spare is 60, so a
    // middle anchor starts the first line at 20.
    const float spare = height - static_cast<float>(kept) * lineHeight;
    const float firstTop = top - spare * AlignmentShare(settings.textAnchor, false);
    const float horizontalShare = AlignmentShare(settings.textAnchor, true);

    for (size_t line = 0; line < kept; ++line) {
        const int begin = starts[line];
        const int end = line + 1 < starts.size() ? starts[line + 1] : static_cast<int>(chars.size());
        const size_t firstChar = layout.characters.size();
        float x = 0.0f;
        float inkWidth = 0.0f;
        char32_t previous = 0;
        // Positions are first taken from the line's own start, because the aligned origin is known
        // only once the ink width is. The line feed is stored with the line it ends, which keeps
        // characters[i] matched to text[i].
        for (int i = begin; i < end; ++i) {
            const char32_t c = chars[i];
            x += pen.Kerning(previous, c);
            const float advance = pen.Advance(c);
            layout.characters.push_back(CharacterInfo{c, {x, 0.0f}, advance});
            x += advance;
            if (!IsBreakingSpace(c) && c != U'\n') {
                inkWidth = x;
            }
            previous = Pen::Previous(previous, c);
        }
        LineInfo info;
        info.startCharIdx = begin;
        info.topY = firstTop - static_cast<float>(line) * lineHeight;
        info.height = lineHeight;
        info.width = inkWidth;
        // Only the ink width counts, so trailing spaces do not shift centred or right-aligned
        // text.
        const float originX = left + (width - inkWidth) * horizontalShare;
        const float baseline = info.topY - metrics.ascender;
        for (size_t k = firstChar; k < layout.characters.size(); ++k) {
            CharacterInfo& character = layout.characters[k];
            character.cursorPos = {(originX + character.cursorPos.x) / scale, baseline / scale};
            character.advance /= scale;
        }
        info.topY /= scale;
        info.height /= scale;
        info.width /= scale;
        layout.lines.push_back(info);
    }
    return layout;
}

TextLayout GenerateText(std::string_view utf8, const TextGenerationSettings& settings) {
    return GenerateText(DecodeUtf8(utf8), settings);
}

}  // namespace engine
