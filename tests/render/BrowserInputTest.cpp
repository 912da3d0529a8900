// The plain logic under the browser build's canvas and input: the drawable from the page's CSS
// size and pixel ratio, one pointer out of many fingers, the browser's keys, and the history
// guards that make the browser's back the game's back key.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/web/BackHistory.h"
#include "render/web/BrowserKeys.h"
#include "render/web/CanvasSizing.h"
#include "render/web/SingleTouch.h"

namespace render {
namespace {

using engine::PointerPhase;

TEST(CanvasSizing, DrawableIsCssTimesPixelRatioAndPointsFollowIt) {
    struct Case {
        glm::vec2 css;
        double ratio;
        int maxSide;
        glm::ivec2 drawable;
    };
    const std::vector<Case> cases = {
        {{390.0f, 844.0f}, 3.0, 16384, {1170, 2532}},    // a phone, portrait
        {{844.0f, 390.0f}, 3.0, 16384, {2532, 1170}},    // turned
        {{411.0f, 731.0f}, 2.625, 16384, {1079, 1919}},  // a fractional ratio rounds
        {{800.0f, 600.0f}, 0.0, 16384, {800, 600}},      // no ratio reported: 1
        {{800.0f, 600.0f}, std::nan(""), 16384, {800, 600}},
        {{0.0f, 0.0f}, 2.0, 16384, {2, 2}},             // not laid out yet: never zero
        {{2000.0f, 1000.0f}, 3.0, 4096, {4096, 2048}},  // over the context's limit: same shape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.css.x << "x" << c.css.y << " at " << c.ratio);
        const CanvasSizing sizing = CanvasSizing::For(c.css, c.ratio, c.maxSide);
        EXPECT_EQ(sizing.drawable, c.drawable);
        // The canvas's corners land on the drawable's, y turned up.
        EXPECT_EQ(sizing.ToScreenPoint({0.0f, 0.0f}), glm::vec2(0.0f, static_cast<float>(c.drawable.y)));
        EXPECT_EQ(sizing.ToScreenPoint(sizing.cssSize), glm::vec2(static_cast<float>(c.drawable.x), 0.0f));
    }
    const CanvasSizing phone = CanvasSizing::For({390.0f, 844.0f}, 3.0, 16384);
    EXPECT_FLOAT_EQ(phone.PixelsPerPoint(), 3.0f);
    EXPECT_EQ(phone.ToScreenPoint({100.0f, 200.0f}), glm::vec2(300.0f, 2532.0f - 600.0f));
}

TouchPoint Finger(long id, float x, float y, bool changed = true) {
    return {id, changed, {x, y}};
}

TEST(SingleTouch, FollowsTheFirstFingerOnlyUntilItLifts) {
    SingleTouch touch;
    const std::vector<TouchPoint> first = {Finger(5, 10, 20)};
    std::optional<FingerStep> step = touch.Take(TouchPhase::Start, first);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->phase, PointerPhase::Down);
    EXPECT_EQ(step->position, glm::vec2(10, 20));

    // A second finger comes and moves: nothing; the first moves: a move.
    const std::vector<TouchPoint> second = {Finger(5, 10, 20, false), Finger(6, 50, 60)};
    EXPECT_FALSE(touch.Take(TouchPhase::Start, second));
    EXPECT_FALSE(touch.Take(TouchPhase::Move, std::vector{Finger(5, 10, 20, false), Finger(6, 55, 65)}));
    step = touch.Take(TouchPhase::Move, std::vector{Finger(5, 12, 22), Finger(6, 55, 65, false)});
    ASSERT_TRUE(step);
    EXPECT_EQ(step->phase, PointerPhase::Move);
    EXPECT_EQ(step->position, glm::vec2(12, 22));

    // The first lifts: an up where it was; the second, still down, stays ignored.
    step = touch.Take(TouchPhase::End, std::vector{Finger(5, 13, 23), Finger(6, 55, 65, false)});
    ASSERT_TRUE(step);
    EXPECT_EQ(step->phase, PointerPhase::Up);
    EXPECT_EQ(step->position, glm::vec2(13, 23));
    EXPECT_FALSE(touch.Take(TouchPhase::Move, std::vector{Finger(6, 70, 80)}));
    EXPECT_FALSE(touch.Take(TouchPhase::End, std::vector{Finger(6, 70, 80)}));

    // With the screen clear, the next finger is followed.
    step = touch.Take(TouchPhase::Start, std::vector{Finger(7, 1, 2)});
    ASSERT_TRUE(step);
    EXPECT_EQ(step->phase, PointerPhase::Down);
}

TEST(SingleTouch, CancelEndsThePressAndALostFingerIsForgotten) {
    SingleTouch touch;
    ASSERT_TRUE(touch.Take(TouchPhase::Start, std::vector{Finger(1, 5, 5)}));
    const std::optional<FingerStep> cancelled = touch.Take(TouchPhase::Cancel, std::vector{Finger(1, 6, 6)});
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->phase, PointerPhase::Up);
    EXPECT_FALSE(touch.following());

    // A finger whose end never came (the page hid mid-touch) is not on the screen at the next
    // touch: the new finger is followed instead of being ignored for ever.
    ASSERT_TRUE(touch.Take(TouchPhase::Start, std::vector{Finger(2, 5, 5)}));
    const std::optional<FingerStep> next = touch.Take(TouchPhase::Start, std::vector{Finger(3, 9, 9)});
    ASSERT_TRUE(next);
    EXPECT_EQ(next->phase, PointerPhase::Down);
    EXPECT_EQ(next->position, glm::vec2(9, 9));
}

TEST(BrowserKeys, TheGamesKeysAndTextAndTheBrowsersShortcutsLeftAlone) {
    using engine::Key;
    struct Case {
        BrowserKeyPress press;
        std::optional<Key> key;
        std::string text;
    };
    const std::vector<Case> cases = {
        {{"Escape"}, Key::Back, ""},
        {{"Enter"}, Key::Return, ""},
        {{"Backspace"}, Key::Backspace, ""},
        {{"ArrowLeft"}, Key::Left, ""},
        {{"PageDown"}, Key::Right, ""},
        {{"ArrowUp"}, Key::Up, ""},
        {{"Tab"}, Key::Tab, ""},
        {{"Tab", true}, Key::BackTab, ""},
        {{" "}, Key::Space, " "},
        {{"a"}, std::nullopt, "a"},
        {{"A", true}, std::nullopt, "A"},
        {{"\xD8\xB3"}, std::nullopt, "\xD8\xB3"},  // a Persian letter, two bytes
        {{"Shift", true}, std::nullopt, ""},
        {{"F5"}, std::nullopt, ""},
        {{"Dead"}, std::nullopt, ""},
        {{"r", false, true}, std::nullopt, ""},    // Control-R reloads
        {{"Tab", false, true}, std::nullopt, ""},  // Control-Tab changes tabs
        {{"l", false, false, true}, std::nullopt, ""},
        {{"ArrowLeft", false, false, false, true}, std::nullopt, ""},         // Alt-Left goes back a page
        {{"\xC2\xA9", false, false, false, true}, std::nullopt, "\xC2\xA9"},  // Option-G on a Mac
        {{"@", false, true, false, true}, std::nullopt, "@"},                 // AltGr-Q on a German keyboard
        {{" ", false, true, false, true}, std::nullopt, " "},  // AltGr-Space types, presses nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.press.key));
        const BrowserKeyMeaning meaning = MeaningOf(c.press);
        EXPECT_EQ(meaning.key, c.key);
        EXPECT_EQ(meaning.text, c.text);
        EXPECT_EQ(meaning.Taken(), c.key.has_value() || !c.text.empty());
    }
}

TEST(BackHistory, EachBackIsTheBackKeyAndAGuardIsPutBack) {
    BackHistory history;
    EXPECT_EQ(history.Start(std::nullopt), 1);  // a fresh page pushes its guard
    for (int press = 0; press < 3; ++press) {
        const BackHistory::Step step = history.OnPopState(std::nullopt);  // back onto the page's entry
        EXPECT_TRUE(step.backKey);
        EXPECT_EQ(step.pushGuard, 1);
    }
    EXPECT_EQ(history.height(), 1);
}

TEST(BackHistory, AReloadKeepsItsGuardsAndForwardIsNoBack) {
    BackHistory history;
    // Reloaded on the guard of the last visit: none is added on top.
    EXPECT_EQ(history.Start(2), std::nullopt);
    // Back onto the older guard below: the back key, and it is a guard already.
    BackHistory::Step step = history.OnPopState(1);
    EXPECT_TRUE(step.backKey);
    EXPECT_EQ(step.pushGuard, std::nullopt);
    // Forward onto the higher one: no back key.
    step = history.OnPopState(2);
    EXPECT_FALSE(step.backKey);
    EXPECT_EQ(step.pushGuard, std::nullopt);
    // Back twice: the back key each time; off the last guard, a new one goes on.
    EXPECT_TRUE(history.OnPopState(1).backKey);
    step = history.OnPopState(std::nullopt);
    EXPECT_TRUE(step.backKey);
    EXPECT_EQ(step.pushGuard, 1);
}

TEST(BackHistory, QuittingGoesBackOverTheGuardsAndThePageAndThenListensNoMore) {
    BackHistory history;
    history.Start(3);  // three guards over the page's entry, from earlier visits
    history.OnPopState(2);
    EXPECT_EQ(history.Leave(), 3);  // two guards, then the page's own entry
    const BackHistory::Step step = history.OnPopState(std::nullopt);
    EXPECT_FALSE(step.backKey);
    EXPECT_EQ(step.pushGuard, std::nullopt);
}

}  // namespace
}  // namespace render
