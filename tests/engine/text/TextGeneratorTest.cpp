/*
 * Checks how text is split into lines and where its characters are placed. Each test sets limits
 * and alignment in shared settings, generates a layout and reads back line starts, line tops and
 * cursor positions. Expected values come from the font's own metrics or from measuring a text
 * first, so they do not depend on exact glyph sizes. Indices count code points, and y grows
 * upwards.
 */
#include "engine/text/TextGenerator.h"

#include "engine/Log.h"
#include "engine/text/ShippedFont.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class TextGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on
        // without a font.
        ASSERT_NE(ShippedFont(), nullptr);
        settings.font = ShippedFont();
        settings.fontSize = 32;
    }

    // The width the text takes on one line, so limits sit between two words, not at a guess.
    float WidthOf(const std::string& text) const {
        // Changes a copy, so that measuring does not switch off wrapping for the test itself.
        TextGenerationSettings oneLine = settings;
        oneLine.horizontalOverflow = HorizontalWrapMode::Overflow;
        return GenerateText(text, oneLine).lines.at(0).width;
    }

    // Wraps with the test's current settings and reduces the layout to the index of the first
    // character of each line.
    std::vector<int> Starts(const std::string& text) const {
        std::vector<int> starts;
        for (const LineInfo& line : GenerateText(text, settings).lines) {
            starts.push_back(line.startCharIdx);
        }
        return starts;
    }

    TextGenerationSettings settings;
};

TEST_F(TextGeneratorTest, WrapsAfterSpacesAndBreaksLongWordsByCharacter) {
    // The extra pixel keeps rounding from breaking a line that just fits. A height of 0 sets no
    // limit, or the second line would be cut off.
    settings.generationExtents = {WidthOf("one two") + 1.0f, 0.0f};
    EXPECT_EQ(Starts("one two three"), (std::vector<int>{0, 8}));
    // The spaces at 7, 8 and 9 go past the width but stay on the first line, so the next word
    // starts at 10.
    EXPECT_EQ(Starts("one two   three"), (std::vector<int>{0, 10})) << "spaces stay on the line they end";
    EXPECT_EQ(Starts("one"), (std::vector<int>{0}));

    settings.generationExtents = {WidthOf("abc") + 0.5f, 0.0f};
    EXPECT_EQ(Starts("abcdefgh"), (std::vector<int>{0, 3, 6}));
    // The long word first moves to a new line at 3 and is only then cut every three letters, at 6
    // and 9; it does not fill the rest of the first line.
    EXPECT_EQ(Starts("ab abcdefgh"), (std::vector<int>{0, 3, 6, 9}));

    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(Starts("one two three"), (std::vector<int>{0}));
}

TEST_F(TextGeneratorTest, LineFeedsStartLinesJustAfterThem) {
    // A line feed at the end opens an empty last line, which starts one past the final character.
    EXPECT_EQ(Starts("ab\ncd\n"), (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(Starts("\n\nx"), (std::vector<int>{0, 1, 2}));
    // Empty text still has one line.
    EXPECT_EQ(Starts(""), (std::vector<int>{0}));

    // Indices count code points: two-byte letters do not shift the start.
    EXPECT_EQ(Starts("\xD9\xBE\xD9\xBE\n\xD9\xBE"), (std::vector<int>{0, 3}));
}

TEST_F(TextGeneratorTest, PlacesCharactersByAlignmentAndLine) {
    settings.generationExtents = {400.0f, 200.0f};
    // A pivot of (0, 0) puts the origin at the lower left corner of the 400 x 200 box, so the top
    // edge is at y = 200.
    settings.pivot = {0.0f, 0.0f};
    const float lineHeight = ShippedFont()->Line(32).lineHeight;

    settings.textAnchor = TextAnchor::UpperLeft;
    TextLayout layout = GenerateText("AV\nA", settings);
    // The line feed counts as a character, so index 3 is the A of the second line.
    ASSERT_EQ(layout.characters.size(), 4u);
    EXPECT_FLOAT_EQ(layout.characters[0].cursorPos.x, 0.0f);
    // Kerning between A and V is negative, so it pulls the V's cursor back from the end of the A.
    EXPECT_FLOAT_EQ(layout.characters[1].cursorPos.x,
                    ShippedFont()->Glyph(U'A', 32).advance + ShippedFont()->Kerning(U'A', U'V', 32));
    EXPECT_FLOAT_EQ(layout.lines[0].topY, 200.0f);
    EXPECT_FLOAT_EQ(layout.lines[1].topY, 200.0f - lineHeight);
    EXPECT_FLOAT_EQ(layout.characters[3].cursorPos.y, layout.characters[0].cursorPos.y - lineHeight);

    settings.textAnchor = TextAnchor::LowerRight;
    layout = GenerateText("A  ", settings);
    EXPECT_FLOAT_EQ(layout.characters[0].cursorPos.x + layout.characters[0].advance, 400.0f)
        << "trailing spaces do not push a right-aligned line";
    // A single line at the bottom of the box has its top one line height above y = 0.
    EXPECT_FLOAT_EQ(layout.lines[0].topY, lineHeight);

    settings.textAnchor = TextAnchor::MiddleCenter;
    // The pivot moves the origin to the middle of the box, so a centred letter starts half its
    // advance to the left and its line half a line height up.
    settings.pivot = {0.5f, 0.5f};
    layout = GenerateText("A", settings);
    EXPECT_FLOAT_EQ(layout.characters[0].cursorPos.x, -layout.characters[0].advance / 2.0f);
    EXPECT_FLOAT_EQ(layout.lines[0].topY, lineHeight / 2.0f);
}

TEST_F(TextGeneratorTest, TruncatesLinesThatDoNotFitTheHeight) {
    const float lineHeight = ShippedFont()->Line(32).lineHeight;
    // The height is exactly two lines: a line that ends on the limit still fits, and the third is
    // dropped.
    settings.generationExtents = {0.0f, 2.0f * lineHeight};
    TextLayout layout = GenerateText("a\nb\nc", settings);
    EXPECT_EQ(layout.lines.size(), 2u);
    // Both letters and both line feeds stay, including the feed that ends the last visible line.
    EXPECT_EQ(layout.characters.size(), 4u);

    settings.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(GenerateText("a\nb\nc", settings).lines.size(), 3u);
}

TEST_F(TextGeneratorTest, ZeroWidthMarksAdvanceNothingAndNeverWrap) {
    const std::u32string text = {0x0628, 0x064E, 0x0628, 0x0670};  // beh fatha beh superscript-alef
    TextLayout layout = GenerateText(text, settings);
    ASSERT_EQ(layout.characters.size(), 4u);
    EXPECT_EQ(layout.characters[1].advance, 0.0f);
    EXPECT_EQ(layout.characters[1].cursorPos.x,
              layout.characters[0].cursorPos.x + layout.characters[0].advance);
    // The mark leaves the cursor where it was, so the next letter starts at the mark's own
    // position.
    EXPECT_EQ(layout.characters[2].cursorPos.x, layout.characters[1].cursorPos.x);
    EXPECT_EQ(layout.characters[3].advance, 0.0f);

    // A limit just past one letter breaks between the letters, never before a mark.
    settings.generationExtents = {layout.characters[0].advance + 0.5f, 0.0f};
    layout = GenerateText(text, settings);
    ASSERT_EQ(layout.lines.size(), 2u);
    // The first mark stays with its letter on line one; the second letter starts line two at index
    // 2 and keeps its mark.
    EXPECT_EQ(layout.lines[1].startCharIdx, 2);
}

// Size 16 at factor 2 is measured as size 32, and the results are divided by 2 again, which keeps
// the metrics of the larger glyphs.
TEST_F(TextGeneratorTest, ScaleFactorMeasuresAtCanvasPixelsAndAnswersInLabelUnits) {
    settings.fontSize = 16;
    settings.scaleFactor = 2.0f;
    const TextLayout layout = GenerateText("H", settings);
    EXPECT_FLOAT_EQ(layout.lines[0].height, ShippedFont()->Line(32).lineHeight / 2.0f);
    EXPECT_FLOAT_EQ(layout.characters[0].advance, ShippedFont()->Glyph(U'H', 32).advance / 2.0f);
}

TEST_F(TextGeneratorTest, WithoutAFontOnlyLineFeedsMakeLines) {
    CaptureLog log;
    settings.font = nullptr;
    // With a font, a width of 1 would break this text many times. Without one there is nothing to
    // measure, so only the line feed at index 11 counts and the next line starts at 12.
    settings.generationExtents = {1.0f, 1.0f};
    EXPECT_EQ(Starts("a long text\nand more"), (std::vector<int>{0, 12}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no font"));
}

}  // namespace
}  // namespace engine
