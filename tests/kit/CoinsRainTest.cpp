/*
 * Plays coin rains on a simulated UI scene and follows the coins from above the screen, through
 * the middle, to a target counter. Coins are children of the rain's object, so the tests read
 * their positions and active flags from the child list, including coins that have finished and
 * wait for reuse. Time moves only when a test advances the runtime. The callbacks given to Rain
 * and the arrival event show in which order coins arrive and whether a rain reports its end
 * exactly once, or not at all after Clear or removal.
 */
#include "kit/CoinsRain.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITestScene.h"

namespace kit {
namespace {

// A rain over the whole 1080 x 1920 screen and a coin counter near the top right.
class CoinRain : public ::testing::Test {
protected:
    CoinRain() { rain.target = &counter; }

    // Returns idle coins too: finished ones stay children of the rain, which is what lets the
    // tests count reused pictures and read final positions.
    std::vector<engine::RectTransform*> Coins() const {
        std::vector<engine::RectTransform*> coins;
        for (engine::Transform* child : rainObject.transform().Children()) {
            coins.push_back(child->gameObject().GetComponent<engine::RectTransform>());
        }
        return coins;
    }
    int ActiveCoins() const {
        int active = 0;
        for (engine::RectTransform* coin : Coins()) {
            active += coin->gameObject().activeSelf() ? 1 : 0;
        }
        return active;
    }

    // Declared first because the members below are created inside this scene and are initialised
    // in this order.
    engine::testing::UITestScene ui;
    engine::GameObject& rainObject =
        ui.Element("CoinsRain", &ui.root(), {540.0f, 960.0f}, {1080.0f, 1920.0f}).gameObject();
    CoinsRain& rain = rainObject.AddComponent<CoinsRain>();
    engine::RectTransform& counter = ui.Element("Coins", &ui.root(), {900.0f, 1800.0f}, {120.0f, 60.0f});
};

TEST_F(CoinRain, CoinsFallInFromAboveLandMidScreenThenAllFlyToTheCounterAndCallBackOnce) {
    int arrived = 0;
    int gathered = 0;
    rain.onCoinArrived().AddListener([&] { ++arrived; });
    rain.Rain(6, [&] {
        ++gathered;
        // Runs inside the gather callback, so it proves that the sixth arrival was announced
        // before the callback and not just by the end of the test.
        EXPECT_EQ(arrived, 6) << "after the last coin";
    });
    ASSERT_EQ(Coins().size(), 6u);
    EXPECT_EQ(rain.CoinsInFlight(), 6);
    for (engine::RectTransform* coin : Coins()) {
        EXPECT_GT(coin->anchoredPosition().y, 1920.0f) << "starts above the screen";
    }

    // The last of six coins starts 0.25 s in and lands 0.6 s later; the first leaves 0.35 s after
    // it landed, at 0.95 s.
    ui.runtime.advance(0.92);
    for (engine::RectTransform* coin : Coins()) {
        // The landing band is 38 to 72 percent of the height, about 730 to 1382 of 1920, with one
        // unit of slack. At 0.92 s every coin has landed and none has left.
        EXPECT_GT(coin->anchoredPosition().y, 0.38f * 1920.0f - 1.0f);
        EXPECT_LT(coin->anchoredPosition().y, 0.72f * 1920.0f + 1.0f);
    }
    EXPECT_EQ(gathered, 0);

    ASSERT_TRUE(ui.runtime.StepUntil(600, [&] { return gathered > 0; }));
    EXPECT_EQ(rain.CoinsInFlight(), 0);
    EXPECT_EQ(ActiveCoins(), 0);
    // The coins are inactive by now but keep their last position, which has to be the counter's
    // centre.
    for (engine::RectTransform* coin : Coins()) {
        EXPECT_NEAR(coin->anchoredPosition().x, 900.0f, 0.5f);
        EXPECT_NEAR(coin->anchoredPosition().y, 1800.0f, 0.5f);
    }
    // Extra time after the end would expose a second call of the callback.
    ui.runtime.advance(2.0);
    EXPECT_EQ(gathered, 1);
}

TEST_F(CoinRain, OverlappingRainsEachGatherTheirOwnCoinsAndReuseThePictures) {
    std::vector<char> order;
    // With no coins there is no arrival to wait for, so the callback has to run inside the call
    // itself.
    rain.Rain(0, [&] { order.push_back('0'); });
    EXPECT_EQ(order, std::vector<char>{'0'}) << "nothing to rain: at once";
    rain.Rain(3, [&] { order.push_back('a'); });
    // The first rain is still under way at 0.3 s, so the second cannot borrow its coins and 3 + 2
    // = 5 pictures are needed.
    ui.runtime.advance(0.3);
    rain.Rain(2, [&] { order.push_back('b'); });
    EXPECT_EQ(rain.CoinsInFlight(), 5);
    ASSERT_TRUE(ui.runtime.StepUntil(600, [&] { return !rain.IsRaining(); }));
    EXPECT_EQ(order, (std::vector<char>{'0', 'a', 'b'}));

    rain.Rain(4, [&] { order.push_back('c'); });
    // Four coins fit into the five idle pictures. Creating new ones would raise the count to nine.
    EXPECT_EQ(Coins().size(), 5u) << "idle coins are used again";
    ASSERT_TRUE(ui.runtime.StepUntil(600, [&] { return !rain.IsRaining(); }));
    EXPECT_EQ(order.back(), 'c');
}

TEST_F(CoinRain, CoinsFindACounterOnAnotherCanvasWithAnotherScale) {
    // A HUD laid out for a 540 x 960 reference: its units are two pixels each here.
    engine::Canvas& hud = ui.MakeCanvas("Hud", 5);
    hud.gameObject().GetComponent<engine::CanvasScaler>()->SetReferenceResolution({540.0f, 960.0f});
    rain.target = &ui.Element("HudCoins", &hud.gameObject(), {100.0f, 900.0f}, {60.0f, 30.0f});
    rain.Rain(1);
    ASSERT_TRUE(ui.runtime.StepUntil(600, [&] { return !rain.IsRaining(); }));
    // The counter sits at 100, 900 in HUD units. At two pixels each that is 200, 1800 on the
    // rain's canvas, so a target position copied without conversion would miss.
    EXPECT_NEAR(Coins().front()->anchoredPosition().x, 200.0f, 0.5f);
    EXPECT_NEAR(Coins().front()->anchoredPosition().y, 1800.0f, 0.5f);
}

TEST_F(CoinRain, ClearDropsTheCoinsWithoutCallingBack) {
    int gathered = 0;
    rain.Rain(5, [&] { ++gathered; });
    ui.runtime.advance(1.0);
    rain.Clear();
    EXPECT_EQ(rain.CoinsInFlight(), 0);
    EXPECT_EQ(ActiveCoins(), 0);
    // Long enough for the dropped coins to have finished, had they still been moving.
    ui.runtime.advance(3.0);
    EXPECT_EQ(gathered, 0);

    // Clearing must leave the component usable; a total of one shows that just the new rain called
    // back.
    rain.Rain(2, [&] { ++gathered; });
    ASSERT_TRUE(ui.runtime.StepUntil(600, [&] { return gathered > 0; }));
    EXPECT_EQ(gathered, 1);
}

TEST_F(CoinRain, ARainRemovedMidFlightLeavesItsCoinsHarmless) {
    int gathered = 0;
    rain.Rain(3, [&] { ++gathered; });
    ui.runtime.advance(0.7);
    // Removes the component alone; its object and the coins below it stay in the scene while time
    // goes on.
    rainObject.scene().Destroy(rain);
    ui.runtime.advance(3.0);
    EXPECT_EQ(gathered, 0);
}

}  // namespace
}  // namespace kit
