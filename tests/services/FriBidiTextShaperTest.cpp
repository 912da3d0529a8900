/*
 * Runs a table of short Arabic-script and mixed lines through the shaper and compares the results,
 * code point by code point, with what should be drawn from left to right. A row's UTF-8 text is
 * decoded to UTF-32, shaped with that row's digit choice and matched against its expected string.
 * One const shaper serves the whole table, so a result must not depend on the rows shaped before
 * it.
 */
#include "services/FriBidiTextShaper.h"

#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace services {
namespace {

struct ShapeCase {
    const char* what;
    const char* logical;  // UTF-8, as stored
    // When true, "12" comes out as 0x0661, 0x0662: the digits change form but keep their order
    // inside the number, while the letters around them are reversed.
    bool easternDigits;
    std::u32string visual;  // expected, left to right as drawn
};

// Expected forms come from the Arabic Presentation Forms tables: initial, medial, final or
// isolated by each letter's neighbours, the visual string reversed for right-to-left runs.
const ShapeCase kCases[] = {
    {"lam-alef ligature, final form, after an initial seen", "سلام", false, {0xFEE1, 0xFEFC, 0xFEB3}},
    {"isolated lam-alef leaves no filler behind", "لا", false, {0xFEFB}},
    {"pe, Persian yeh medial, tcheh final", "پیچ", false, {0xFB7B, 0xFBFF, 0xFB58}},
    {"keheh stays keheh", "کیک", false, {0xFB8F, 0xFBFF, 0xFB90}},
    {"gaf, and a right-joining reh that ends the join", "گرگ", false, {0xFB92, 0xFEAE, 0xFB94}},
    {"jeh and alef join nothing on their left", "ژاله", false, {0xFEEA, 0xFEDF, 0xFE8D, 0xFB8A}},
    {"final Persian yeh is dotless, not the Arabic yeh", "بی", false, {0xFBFD, 0xFE91}},
    {"a real alef with hamza stays one", "أب", false, {0xFE8F, 0xFE83}},
    {"a mark stays before its letter", "بَ", false, {0x064E, 0xFE8F}},
    {"a non-joiner keeps letters apart and is dropped", "ب\u200Cب", false, {0xFE8F, 0xFE8F}},
    {"brackets mirror", "(ب)", false, {U'(', 0xFE8F, U')'}},
    {"digits stay Western when asked", "ب 12", false, {U'1', U'2', U' ', 0xFE8F}},
    {"Eastern digits", "ب 12", true, {0x0661, 0x0662, U' ', 0xFE8F}},
    {"numbers around a spaced slash read right to left",
     "10 / 20",
     true,
     {0x0662, 0x0660, U' ', U'/', U' ', 0x0661, 0x0660}},
    {"a fraction is one number", "12/5", true, {0x0661, 0x0662, U'/', 0x0665}},
    {"Latin words with digits keep one run inside a Persian line",
     "سلام abc 12 def",
     true,
     {U'a', U'b', U'c', U' ', 0x0661, 0x0662, U' ', U'd', U'e', U'f', U' ', 0xFEE1, 0xFEFC, 0xFEB3}},
    {"empty", "", true, {}},
};

TEST(FriBidiTextShaper, ShapesAndReordersALine) {
    const FriBidiTextShaper shaper;
    for (const ShapeCase& c : kCases) {
        // For the first row, seen, lam, alef, meem go in and three code points come out: lam and
        // alef fuse into 0xFEFC, alef does not join onwards so meem is isolated, and the reversal
        // puts meem first.
        EXPECT_EQ(shaper.ShapeRightToLeftLine(engine::DecodeUtf8(c.logical), c.easternDigits), c.visual)
            << c.what;
    }
}

}  // namespace
}  // namespace services
