/*
 * Checks when the display text cache does its work again, by counting how often text reaches the
 * shaper. The counting shaper passes each line on to the real one, so results stay genuine while
 * the count shows hits and misses. Counts build up within a test, so each expected number includes
 * the calls before it.
 */
#include "game/ui/DisplayTextCache.h"

#include "engine/text/ShippedFont.h"
#include "game/ui/DisplayTextFor.h"
#include "services/FriBidiTextShaper.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using platform::LanguageType;

// Counts the lines shaped, to see when the cache worked and when it did not.
class CountingShaper : public platform::TextShaper {
public:
    std::u32string ShapeRightToLeftLine(const std::u32string& line, bool easternDigits) const override {
        ++calls;
        return real.ShapeRightToLeftLine(line, easternDigits);
    }

    // Mutable because the shaping method is const yet has to count.
    mutable int calls = 0;
    services::FriBidiTextShaper real;
};

class DisplayTextCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings.font = engine::ShippedFont();
        settings.fontSize = 32;
        settings.generationExtents = {300.0f, 100.0f};
    }

    CountingShaper shaper;
    engine::TextGenerationSettings settings;
};

TEST_F(DisplayTextCacheTest, ComputesOnceUntilTextLanguageOrSettingsChange) {
    DisplayTextCache cache(shaper);
    const std::string stored = "سلام دنیا|Hello";
    const std::string first = cache.Get(stored, LanguageType::Persian, settings);
    // Uses the inner shaper directly, so working out the expected text does not raise the count.
    EXPECT_EQ(first, DisplayTextFor(stored, LanguageType::Persian, settings, shaper.real));
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_EQ(cache.Get(stored, LanguageType::Persian, settings), first);
    }
    EXPECT_EQ(shaper.calls, 1);

    EXPECT_EQ(cache.Get(stored, LanguageType::English, settings), "Hello");
    EXPECT_EQ(cache.Get("سلام|Hello", LanguageType::Persian, settings), "\uFEE1\uFEFC\uFEB3");
    // Only one more: the English text was returned without shaping, and the new Persian text took
    // one call.
    EXPECT_EQ(shaper.calls, 2);

    // A narrower rectangle wraps the words onto two lines: shaped again, one call per line.
    engine::TextGenerationSettings narrow = settings;
    narrow.generationExtents.x = 80.0f;
    EXPECT_NE(cache.Get(stored, LanguageType::Persian, narrow), first);
    EXPECT_EQ(shaper.calls, 4);
    // The wide settings are still cached beside the narrow ones, so going back costs nothing.
    EXPECT_EQ(cache.Get(stored, LanguageType::Persian, settings), first);
    EXPECT_EQ(shaper.calls, 4);
}

TEST_F(DisplayTextCacheTest, DropsTheLeastRecentlyUsedTextWhenFull) {
    // Room for two texts, so the third different one must push another out.
    DisplayTextCache cache(shaper, 2);
    cache.Get("الف", LanguageType::Persian, settings);
    cache.Get("ب", LanguageType::Persian, settings);
    cache.Get("الف", LanguageType::Persian, settings);  // now the most recent
    cache.Get("پ", LanguageType::Persian, settings);    // pushes "ب" out
    EXPECT_EQ(cache.Size(), 2u);
    // Four requests but three calls, as the repeated one was a hit.
    EXPECT_EQ(shaper.calls, 3);

    cache.Get("الف", LanguageType::Persian, settings);
    EXPECT_EQ(shaper.calls, 3);
    cache.Get("ب", LanguageType::Persian, settings);
    // The text pushed out is shaped afresh, which proves which of the two was dropped.
    EXPECT_EQ(shaper.calls, 4);
}

}  // namespace
}  // namespace game
