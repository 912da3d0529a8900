/*
 * Checks the text that ends up on screen for a stored text and a language: which part is picked,
 * how Persian is turned into visual order, and where lines break. Expected values are code points
 * in drawing order from left to right, so both the letters of a word and the words of a line
 * appear reversed. Display supplies the text under test, and WidthOf measures text so that the
 * wrapping tests can pick widths that force a break at a chosen word.
 */
#include "game/ui/DisplayTextFor.h"

#include "engine/text/ShippedFont.h"
#include "engine/text/TextGenerator.h"
#include "engine/text/Utf8.h"
#include "services/FriBidiTextShaper.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game {
namespace {

using platform::LanguageType;

// Visual forms of the sample words, from the Arabic Presentation Forms tables (each word drawn
// left to right, so its last letter comes first).
const std::u32string kSalam = {0xFEE1, 0xFEFC, 0xFEB3};  // سلام: meem, lam-alef final, seen initial
const std::u32string kPeyk = {0xFB8F, 0xFBFF, 0xFB58};   // پیک: keheh final, yeh medial, pe initial
const std::u32string kChay = {0xFBFC, 0xFE8E, 0xFB7C};   // چای: yeh isolated, alef final, tcheh initial
// Five letters but four code points, since lam and alef are drawn as one ligature.
const std::u32string kGolabi = {0xFBFD, 0xFE91, 0xFEFC,
                                0xFB94};  // گلابی: yeh final, beh initial, lam-alef, gaf
const std::u32string kZhe = {0xFB8A};     // ژ isolated
const std::u32string kLa = {0xFEFB};      // لا isolated ligature

class DisplayTextForTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(engine::ShippedFont(), nullptr);
        settings.font = engine::ShippedFont();
        settings.fontSize = 32;
        // A height of 0 does not limit the text here, unlike the height of 1 in the last test,
        // which leaves no room for a line.
        settings.generationExtents = {1000.0f, 0.0f};
    }

    std::u32string Display(const std::string& stored, LanguageType language) const {
        return engine::DecodeUtf8(DisplayTextFor(stored, language, settings, shaper));
    }

    float WidthOf(const std::string& text) const {
        engine::TextGenerationSettings oneLine = settings;
        // Without wrapping there is a single line, so its width is that of the whole text.
        oneLine.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        return engine::GenerateText(text, oneLine).lines.at(0).width;
    }

    engine::TextGenerationSettings settings;
    services::FriBidiTextShaper shaper;
};

TEST_F(DisplayTextForTest, ShowsThePartOfTheLanguage) {
    // A value that is neither of the two languages; the cases show it treated like English.
    const auto other = static_cast<LanguageType>(7);
    struct Case {
        const char* stored;
        LanguageType language;
        std::u32string expected;
    };
    // Parts are trimmed, a third part is ignored, and an empty part stays empty instead of
    // borrowing the other language. In Persian "10 / 20" is drawn with 20 on the left, but the
    // digits inside each number keep their order.
    const Case cases[] = {
        {"سلام|Hello", LanguageType::English, U"Hello"},
        {"سلام|Hello", LanguageType::Persian, kSalam},
        {"  سلام \t|  Hello  ", LanguageType::English, U"Hello"},
        {"  سلام \t|  Hello  ", LanguageType::Persian, kSalam},
        {"سلام|Hello|Third", LanguageType::English, U"Hello"},
        {"سلام|Hello|Third", LanguageType::Persian, kSalam},
        {"|Hello", LanguageType::Persian, U""},
        {"سلام|", LanguageType::English, U""},
        {"||", LanguageType::English, U""},
        {"سلام|Hello", other, U"Hello"},
        // Plain texts. English converts only a text holding an Arabic-script letter.
        {"Level 12: go!", LanguageType::English, U"Level 12: go!"},
        {"پ 12", LanguageType::English, std::u32string{U'1', U'2', U' ', 0xFB56}},
        {"پ 12", LanguageType::Persian, std::u32string{0x0661, 0x0662, U' ', 0xFB56}},
        {"پ 12", other, std::u32string{U'1', U'2', U' ', 0xFB56}},
        {"Level 12", LanguageType::Persian,
         std::u32string{U'L', U'e', U'v', U'e', U'l', U' ', 0x0661, 0x0662}},
        {"10 / 20", LanguageType::Persian, std::u32string{0x0662, 0x0660, U' ', U'/', U' ', 0x0661, 0x0660}},
        {"", LanguageType::English, U""},
        {"", LanguageType::Persian, U""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Display(c.stored, c.language), c.expected)
            << "'" << c.stored << "' in language " << static_cast<int>(c.language);
    }
}

TEST_F(DisplayTextForTest, EnglishTextIsShownByteForByte) {
    // A text without a bar keeps its tab, line feed and trailing space, whereas the parts of a
    // text with a bar are trimmed.
    const std::string stored = "Coins:\t 1,250 \n(x2) ";
    EXPECT_EQ(DisplayTextFor(stored, LanguageType::English, settings, shaper), stored);
}

TEST_F(DisplayTextForTest, PersianLettersKeepTheirPersianForms) {
    // The last stored word comes first, because it is drawn at the left end.
    const std::u32string expected = kZhe + U' ' + kGolabi + U' ' + kPeyk + U' ' + kChay;
    EXPECT_EQ(Display("چای پیک گلابی ژ|Tea", LanguageType::Persian), expected);
}

TEST_F(DisplayTextForTest, WrappedPersianKeepsTheWordsOfEachLine) {
    // Wide enough for each of the three wanted lines, with one unit to spare.
    const float width = std::max({WidthOf("سلام پیک"), WidthOf("چای گلابی"), WidthOf("ژ لا")}) + 1.0f;
    // Makes sure a third word does not fit on either of the first two lines, so the breaks must
    // fall after the second and fourth words.
    ASSERT_GT(WidthOf("سلام پیک چای"), width);
    ASSERT_GT(WidthOf("چای گلابی ژ"), width);
    settings.generationExtents = {width, 0.0f};

    // The space at which a line wraps stays at the end of that line, which in drawing order is its
    // left side. The last line has no such space.
    const std::u32string expected = U' ' + kPeyk + U' ' + kSalam + U'\n' +   //
                                    U' ' + kGolabi + U' ' + kChay + U'\n' +  //
                                    kLa + U' ' + kZhe;
    EXPECT_EQ(Display("سلام پیک چای گلابی ژ لا", LanguageType::Persian), expected);
}

TEST_F(DisplayTextForTest, ExistingLineFeedsAreNotDoubled) {
    EXPECT_EQ(Display("سلام\nپیک|Hi", LanguageType::Persian), kSalam + U'\n' + kPeyk);
    EXPECT_EQ(Display("سلام\r\nپیک", LanguageType::Persian), kSalam + U"\r\n" + kPeyk);

    // A wrap right before a line feed still breaks once.
    settings.generationExtents = {WidthOf("سلام") + 1.0f, 0.0f};
    // Three words on three lines: the first break comes from wrapping and brings its space along,
    // the second is the stored line feed and must not gain another beside it.
    EXPECT_EQ(Display("سلام پیک\nچای", LanguageType::Persian), U' ' + kSalam + U'\n' + kPeyk + U'\n' + kChay);
}

TEST_F(DisplayTextForTest, ARectangleTooShortForALineShowsNothing) {
    // One unit of height cannot hold a line at font size 32.
    settings.generationExtents = {1000.0f, 1.0f};
    EXPECT_EQ(Display("سلام", LanguageType::Persian), U"");
    EXPECT_EQ(Display("Hello", LanguageType::English), U"Hello") << "English skips layout";
}

}  // namespace
}  // namespace game
