/*
 * Exercises the cloud of labelled elements that flies to a target and the number counter that
 * belongs to the same controller. SpawnCurrency starts elements that head for a target rectangle,
 * and its hit action runs at the first arrival, or at once when there is nothing to fly.
 * AddToCounter counts a text from one number to another, while counterText makes the controller
 * follow the balance supplied by the store hooks. Frame times are set to binary fractions where a
 * test reads a value in mid-count, so that frames fall exactly on the moments it checks.
 */
#include "kit/CurrencyCloudController.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestScene.h"
#include "kit/StoreFakeHooks.h"

namespace kit {
namespace {

class CurrencyCloud : public ::testing::Test {
protected:
    engine::testing::UITestScene ui;
    engine::GameObject& cloudObject =
        ui.Element("CurrencyCloud", &ui.root(), {540.0f, 960.0f}, {1080.0f, 1920.0f}).gameObject();
    CurrencyCloudController& cloud = cloudObject.AddComponent<CurrencyCloudController>();
    engine::RectTransform& getCoinsButton =
        ui.Element("GetCoinsForAds", &ui.root(), {200.0f, 300.0f}, {160.0f, 80.0f});
};

TEST_F(CurrencyCloud, FifteenLabelledElementsFlyToTheTargetAndTheHitActionRunsOnceAtTheFirstArrival) {
    int hits = 0;
    // Starts at a value no count can have, so a hit action that never ran cannot look like a valid
    // result.
    int activeAtHit = -1;
    cloud.SpawnCurrency(&getCoinsButton, 15, "+20", [&] {
        ++hits;
        activeAtHit = cloud.ActiveElements();
    });
    EXPECT_EQ(cloud.ActiveElements(), 15);
    EXPECT_EQ(cloud.LabelText(), "+20");
    EXPECT_EQ(hits, 0);

    ASSERT_TRUE(ui.runtime.StepUntil(600, [&] { return hits > 0; }));
    // Fourteen and not fifteen: the element that arrives is retired before the hit action runs, so
    // the action already sees the reduced count.
    EXPECT_EQ(activeAtHit, 14);
    EXPECT_EQ(cloud.LabelText(), "+20") << "the rest of the cloud is still on its way";
    ASSERT_TRUE(ui.runtime.StepUntil(600, [&] { return cloud.ActiveElements() == 0; }));
    EXPECT_EQ(hits, 1);
    // The label is cleared once the last element is in, not at the hit.
    EXPECT_EQ(cloud.LabelText(), "");
    for (engine::Transform* child : cloudObject.transform().Children()) {
        // Picks out the flying elements by name, so other children of the cloud do not take part
        // in the position check.
        if (child->gameObject().name() == "Currency") {
            const engine::Vector2 at =
                child->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition();
            EXPECT_NEAR(at.x, 200.0f, 0.5f);
            EXPECT_NEAR(at.y, 300.0f, 0.5f);
        }
    }
}

TEST_F(CurrencyCloud, WithoutATargetOrElementsTheHitActionRunsAtOnceSoNothingIsLost) {
    int hits = 0;
    // Has to exist before the call below so that it catches the warning.
    engine::CaptureLog log;
    cloud.SpawnCurrency(nullptr, 15, "+20", [&] { ++hits; });
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "without a target"));
    // A valid target with zero elements takes the same way out: no flight, and the action runs
    // inside the call.
    cloud.SpawnCurrency(&getCoinsButton, 0, "+0", [&] { ++hits; });
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(cloud.ActiveElements(), 0);
}

TEST_F(CurrencyCloud, TheCounterCountsUpInGameTimeRoundingHalvesToEven) {
    ui.runtime.SetFrameTime(0.25);  // the counting's midpoint falls on a frame
    engine::Text& low =
        ui.Element("Low", &ui.root(), {0.0f, 0.0f}, {10.0f, 10.0f}).gameObject().AddComponent<engine::Text>();
    engine::Text& high = ui.Element("High", &ui.root(), {0.0f, 0.0f}, {10.0f, 10.0f})
                             .gameObject()
                             .AddComponent<engine::Text>();
    // The pair tells the rounding rules apart. Halves to even gives 2 and 4, halves up would give
    // 3 and 4, and cutting off would give 2 and 3.
    cloud.AddToCounter(low, 0, 5, 1.0f);   // 2.5 at the midpoint
    cloud.AddToCounter(high, 1, 6, 1.0f);  // 3.5 at the midpoint
    // The starting number is written by the call itself, before any frame has run.
    EXPECT_EQ(low.storedText(), "0");
    ui.runtime.advance(0.5);
    EXPECT_EQ(low.storedText(), "2");
    EXPECT_EQ(high.storedText(), "4");
    ui.runtime.advance(0.5);
    EXPECT_EQ(low.storedText(), "5");
    EXPECT_EQ(high.storedText(), "6");
}

TEST_F(CurrencyCloud, TheCoinCounterFollowsTheBalanceCountingEachChangeFromWhatItShows) {
    // An eighth of a second is exact in binary and divides the 0.5 s count into four equal frames.
    ui.runtime.SetFrameTime(0.125);
    testing::FakeStoreHooks& hooks = testing::FakeStoreHooks::Install(ui.runtime);
    engine::Text& counter = ui.Element("coinsAmountText", &ui.root(), {900.0f, 1800.0f}, {120.0f, 60.0f})
                                .gameObject()
                                .AddComponent<engine::Text>();
    hooks.coins = 100;
    cloud.counterText = &counter;
    ui.runtime.advance(0.125);
    EXPECT_EQ(counter.storedText(), "100") << "the first frame shows the balance as it is";

    // The count starts on the frame that sees the change and takes 0.5 s (four frames).
    hooks.coins = 108;
    // Two frames: the first sees the change and starts the count, the second is 0.125 s into it.
    // That gives 100 + 8 * 0.25 = 102.
    ui.runtime.advance(0.25);
    EXPECT_EQ(counter.storedText(), "102") << "a quarter of the way";
    hooks.coins = 54;  // spent before the count ended: down from what the counter shows
    // This frame only starts the new count, so the text stays at 102. The old count, left running,
    // would have reached 104.
    ui.runtime.advance(0.125);
    EXPECT_EQ(counter.storedText(), "102");
    // Two more frames are half of the 0.5 s: 102 - 48 * 0.5 = 78.
    ui.runtime.advance(0.25);
    EXPECT_EQ(counter.storedText(), "78") << "halfway from 102 to 54";
    ui.runtime.advance(1.0);
    EXPECT_EQ(counter.storedText(), "54");
}

// Balances a float does not hold: the count still ends on the balance itself.
TEST_F(CurrencyCloud, TheCounterEndsOnLargeBalancesExactly) {
    engine::Text& text =
        ui.Element("Big", &ui.root(), {0.0f, 0.0f}, {10.0f, 10.0f}).gameObject().AddComponent<engine::Text>();
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; it would end as 16777216.
    // The largest int rounds up to 2^31 as a float, which no longer fits an int. The last pair
    // runs down to the lowest int.
    const std::pair<int, int> counts[] = {
        {16'777'000, 16'777'217},
        {std::numeric_limits<int>::max() - 6, std::numeric_limits<int>::max()},
        {0, std::numeric_limits<int>::min()},
    };
    for (const auto& [from, to] : counts) {
        cloud.AddToCounter(text, from, to, 0.5f);
        // Twice the length of the count, so each one is over before the next reuses the same text.
        ui.runtime.advance(1.0);
        EXPECT_EQ(text.storedText(), std::to_string(to));
    }
}

}  // namespace
}  // namespace kit
