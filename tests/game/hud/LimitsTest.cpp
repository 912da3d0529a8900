// The limit display, the lose popup's offer, grants and replay, and the limit shop.

#include <gtest/gtest.h>

#include "game/core/SaveKeys.h"
#include "game/hud/HudFixture.h"

namespace game {
namespace {

using platform::LanguageType;
using testing::MoveLevel;
using testing::TimeLevel;

// The cases drive the level controller, the lose popup and the shop directly and read the outcome
// from the limit display's labels. Counts are often written straight into the controller, which
// does not refresh those labels.
class LimitsTest : public testing::HudFixture {
protected:
    // The level clock as the first move of a time-limited level starts it.
    void StartClock() { UITouchHandler::instance->RunLevelClock(); }
    // The shop lays itself out when its object becomes active, so a case that opens it repeatedly
    // has to deactivate it in between.
    void OpenShop() { shop->gameObject().SetActive(true); }
    float BackgroundAlpha() const { return target->gameObject().GetComponent<engine::Image>()->color().a; }
};

TEST(ExtraAmountTest, MultipliesInSinglePrecisionAndDropsTheFraction) {
    struct Case {
        float multiplier;
        int limit;
        int expected;
    };
    // The product is cut, not rounded: 0.4 x 7 = 2.8 gives 2, and 0.6 x 1 = 0.6 gives no extra at
    // all.
    const Case cases[] = {
        {0.4f, 20, 8}, {0.6f, 45, 27}, {0.4f, 7, 2}, {0.6f, 1, 0},
        {0.4f, 0, 0},  {0.7f, 10, 7},  // 6.99999988 in double, but exactly 7 once rounded to single precision
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtraLimit::ExtraAmount(c.multiplier, c.limit), c.expected)
            << c.multiplier << " x " << c.limit;
    }
}

TEST_F(LimitsTest, TheLimitDisplayShowsOnlyTheLevelsOwnLimit) {
    Play(kit::Level({4, 6}, {}, {}));
    EXPECT_EQ(BackgroundAlpha(), 0.0f);
    for (engine::GameObject* part :
         {target->TimeValue, target->MoveValue, target->TimeIcon, target->MoveIcon}) {
        EXPECT_FALSE(Shown(part)) << part->name();
    }

    // The three levels follow each other in one scene, so each has to undo the display of the one
    // before; here the hidden background and move parts come back.
    Play(MoveLevel(20));
    EXPECT_FLOAT_EQ(BackgroundAlpha(), 0.3f);
    EXPECT_TRUE(Shown(target->MoveValue));
    EXPECT_TRUE(Shown(target->MoveIcon));
    EXPECT_FALSE(Shown(target->TimeValue));
    EXPECT_FALSE(Shown(target->TimeIcon));
    EXPECT_EQ(Label(target->MoveValue), "20");
    EXPECT_EQ(target->gameObject().GetComponent<engine::Animator>()->currentState(), "show");

    // The move value and icon shown a moment ago must go as the time pair appears.
    Play(TimeLevel(45));
    EXPECT_TRUE(Shown(target->TimeValue));
    EXPECT_TRUE(Shown(target->TimeIcon));
    EXPECT_FALSE(Shown(target->MoveValue));
    EXPECT_FALSE(Shown(target->MoveIcon));
    EXPECT_EQ(Label(target->TimeValue), "45");
}

TEST_F(LimitsTest, TheOfferNamesTheGrantInTheLanguagesUnit) {
    struct Case {
        LanguageType language;
        bool isTime;
        const char* offer;
    };
    // Moves are granted at 0.4 of the limit and time at 0.6: 0.4 x 20 = 8 and 0.6 x 45 = 27.
    const Case cases[] = {
        {LanguageType::English, false, "+8 Moves"},
        {LanguageType::Persian, false, "+8 حرکت"},
        {LanguageType::English, true, "+27 Secs"},
        {LanguageType::Persian, true, "+27 ثانیه"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer);
        SetLanguage(c.language);
        Play(c.isTime ? TimeLevel(45) : MoveLevel(20));
        lose->showPreLose(c.isTime);
        EXPECT_TRUE(Shown(lose->LoseObject));
        EXPECT_EQ(Shown(lose->GetTime), c.isTime);
        EXPECT_EQ(Shown(lose->GetMove), !c.isTime);
        EXPECT_EQ(Label(c.isTime ? lose->GetTime : lose->GetMove), c.offer);
        lose->hidePreLose();
        EXPECT_FALSE(Shown(lose->LoseObject));
    }
}

TEST_F(LimitsTest, AMoveLevelLostIsRescuedByTheVideoAndAfterTheReplayOffersOnlyTheReplay) {
    Play(MoveLevel(20));
    levelController->MoveCount = 0;
    LevelController::Environment->ShowLosePanel(level_);  // the environment's lose entry
    ASSERT_TRUE(Shown(lose->GetMove));
    runtime_.advance(0.1);
    EXPECT_EQ(PlaysOf("lose"), 1);

    lose->GetMoveLimit();  // the video was watched to the end
    // The grant is a share of the level's limit, 0.4 x 20 = 8, and does not depend on the count,
    // which was 0.
    EXPECT_EQ(levelController->MoveCount, 8);
    EXPECT_EQ(Label(target->MoveValue), "8");
    EXPECT_FALSE(Shown(lose->LoseObject));

    levelController->MoveCount = 0;
    lose->showPreLose(false);
    EXPECT_TRUE(Shown(lose->GetMove)) << "taking the offer does not use it up";

    // Replay gives back the full limit of 20, not the 8 granted, and from here on the offer is
    // spent.
    lose->onReplayClick();
    EXPECT_FALSE(Shown(lose->LoseObject));
    EXPECT_EQ(levelController->MoveCount, 20);
    EXPECT_EQ(Label(target->MoveValue), "20");
    EXPECT_TRUE(Shown(target->MoveIcon));
    runtime_.advance(2.0);  // the replay of the cars
    EXPECT_FALSE(LevelController::isReplaying);

    // The same loss as before the replay: the popup still opens, but with neither offer in it.
    levelController->MoveCount = 0;
    lose->showPreLose(false);
    EXPECT_TRUE(Shown(lose->LoseObject));
    EXPECT_FALSE(Shown(lose->GetMove));
    EXPECT_FALSE(Shown(lose->GetTime));
}

TEST_F(LimitsTest, ExtraTimeFromTheVideoReplacesTheSecondsAndWaitsForTheNextMove) {
    Play(TimeLevel(45));
    StartClock();
    EXPECT_EQ(Label(target->TimeValue), "44") << "the first tick comes with the first move";
    // 44 seconds were left, so 50 s runs past the end and shows that the count stops at 0 instead
    // of going negative.
    runtime_.advance(50.0);  // the time runs out
    EXPECT_EQ(levelController->TimeCount, 0);

    lose->showPreLose(true);
    lose->GetTimeLimit();
    EXPECT_EQ(levelController->TimeCount, 27);
    EXPECT_EQ(Label(target->TimeValue), "27");
    EXPECT_FALSE(levelController->timeStarted);
    EXPECT_FALSE(Shown(lose->LoseObject));
    runtime_.advance(3.0);
    EXPECT_EQ(levelController->TimeCount, 27) << "no move yet, no countdown";

    // Starting ticks at once, 27 to 26, and the two seconds that follow bring it to 24.
    StartClock();
    runtime_.advance(2.0);
    EXPECT_EQ(levelController->TimeCount, 24);
    EXPECT_EQ(Label(target->TimeValue), "24");
}

TEST_F(LimitsTest, TheShopLaysItselfOutForTheLevelAndWritesTheAmountATenthOfASecondLater) {
    // The two prices differ, so a shop that took the price of the wrong limit would fail.
    controller->GetExtraMovePrice = 40;
    controller->GetExtraTimePrice = 70;
    struct Case {
        kit::Level level;
        bool isTime;
        const char* price;
        const char* amount;
    };
    const Case cases[] = {{MoveLevel(20), false, "40", "+8"}, {TimeLevel(45), true, "70", "+27"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        Play(c.level);
        // Blanked so that text left from an earlier opening cannot pass for the amount written
        // now.
        shop->ExtraMove->GetComponent<MirelText>()->SetText("");
        shop->ExtraTime->GetComponent<MirelText>()->SetText("");
        OpenShop();
        EXPECT_EQ(Shown(shop->ExtraTime), c.isTime);
        EXPECT_EQ(Shown(shop->TimeIcon), c.isTime);
        EXPECT_EQ(Shown(shop->ExtraMove), !c.isTime);
        EXPECT_EQ(Shown(shop->MoveIcon), !c.isTime);
        EXPECT_EQ(Label(shop->CoinCount), c.price);
        engine::GameObject* offer = c.isTime ? shop->ExtraTime : shop->ExtraMove;
        EXPECT_EQ(Label(offer), "");
        // Just past the tenth of a second after which the amount is written.
        runtime_.advance(0.12);
        EXPECT_EQ(Label(offer), c.amount);
        shop->gameObject().SetActive(false);
    }
}

TEST_F(LimitsTest, BuyingMovesSpendsTheCoinsOrOpensTheNotEnoughCoinsPopup) {
    struct Case {
        int coins;
        bool bought;
    };
    // The price is 50: the first case can pay exactly and ends at 0 coins, the second is one coin
    // short.
    for (const Case c : {Case{50, true}, Case{49, false}}) {
        SCOPED_TRACE(c.coins);
        Play(MoveLevel(20));
        levelController->MoveCount = 3;
        SetCoins(c.coins);
        OpenShop();
        // The count of sounds runs on through both cases, so only the difference tells what this
        // purchase played.
        const int paysBefore = PlaysOf("pay");
        shop->onClick();
        runtime_.advance(0.1);
        EXPECT_EQ(PlaysOf("pay"), paysBefore + 1) << "the pay voice plays either way";
        EXPECT_EQ(GameController::CoinsCount(), c.bought ? 0 : 49);
        // Bought moves are added to what is left, 3 + 8 = 11; a refusal leaves the 3.
        EXPECT_EQ(levelController->MoveCount, c.bought ? 11 : 3);
        // After a refusal the label still reads 20, because the count was set to 3 directly and
        // nothing has redrawn it.
        EXPECT_EQ(Label(target->MoveValue), c.bought ? "11" : "20");
        EXPECT_EQ(Shown(noCoinPopup), !c.bought);
        EXPECT_EQ(Shown(&shop->gameObject()), !c.bought);

        noCoinPopup->GetComponent<noCoin>()->onclose();
        EXPECT_FALSE(Shown(noCoinPopup));
        // A refused purchase leaves the shop open, and the next case needs it closed to open it
        // afresh.
        shop->gameObject().SetActive(false);
    }
}

TEST_F(LimitsTest, AShopLeftOpenIntoALevelWithoutALimitSellsNothing) {
    Play(MoveLevel(20));
    OpenShop();
    Play(kit::Level({4, 6}, {}, {}));
    // Enough for the price of 50, so coins cannot be the reason that nothing is sold.
    SetCoins(80);
    shop->onClick();
    EXPECT_EQ(GameController::CoinsCount(), 80);
    EXPECT_FALSE(Shown(noCoinPopup));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "nothing to buy"));
}

// Stopped from outside and started again before the old clock's next tick (both in one frame):
// only the new clock counts.
TEST_F(LimitsTest, AClockStartedAgainAtOnceEndsTheOldOne) {
    Play(TimeLevel(45));
    StartClock();
    runtime_.advance(0.5);
    // The flag is true again before the old clock's next tick, so an old clock that looked only at
    // this flag would carry on.
    levelController->timeStarted = false;
    StartClock();
    // 45 to 44 at the first start, no tick in the half second, then 43 at once from the second
    // start. Three more seconds give 40; with the old clock still counting too, it would be 37.
    EXPECT_EQ(levelController->TimeCount, 43);
    runtime_.advance(3.0);
    EXPECT_EQ(levelController->TimeCount, 40);
}

TEST_F(LimitsTest, BoughtTimeAddsToTheRunningClock) {
    Play(TimeLevel(45));
    SetCoins(120);
    StartClock();
    runtime_.advance(5.0);
    // One tick at the start and five in the 5 s: 45 - 6 = 39.
    ASSERT_EQ(levelController->TimeCount, 39);

    OpenShop();
    shop->onClick();
    // 39 + 27 = 66: bought seconds are added, and unlike the video's grant they do not stop the
    // clock.
    EXPECT_EQ(levelController->TimeCount, 66);
    EXPECT_EQ(Label(target->TimeValue), "66");
    EXPECT_TRUE(levelController->timeStarted) << "buying leaves the clock running";
    EXPECT_EQ(GameController::CoinsCount(), 70);
    // Exactly one tick in one second shows that the purchase did not start a second clock beside
    // the first.
    runtime_.advance(1.0);
    EXPECT_EQ(levelController->TimeCount, 65);
}

}  // namespace
}  // namespace game
