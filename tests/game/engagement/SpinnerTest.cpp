// The prize wheel in the real scene: the lock panel, a spin's counters and where it stops, each
// prize, the reminder, the phone claim as the prize server receives it, and the rules for what
// the written flow leaves open (a second spin, a quit before the prize, lists that do not fit).

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WheelFixture.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "game/engagement/PendingWheelPrize.h"
#include "game/ui/GameUIController.h"
#include "scene/GameScene.h"

namespace game::testing {
namespace {

// Drives the scene's wheel through its button handlers and checks what each step leaves in the
// panels, counters, coins, saved values and log. A test first sets the list the server answers
// with and the spin counters, then calls Open(), which finds the wheel, activates it and waits for
// the list. A click draws the segment and spends the spin at once, while the stop and the grant
// come later as the runtime's clock is advanced. Tests that serve no list of their own get the
// fixture's default, where the coin segment wins 100. The wheel pointer is only set by Open(), so
// it has to be fetched again after a restart or reload.
class Spinner : public WheelFixture {};

TEST_F(Spinner, WithoutASpinTheLockPanelShowsTheWayToTheNextOne) {
    struct Case {
        int counter;
        int cycle;
        float slider;
        std::string spinText;
        std::string spinNumber;
    };
    // The texts count down cycle minus counter, and the slider shows counter over cycle: 3 of 5
    // gives 2 levels left and 0.6. The stored text holds the Persian and the English wording with
    // a bar between them.
    const std::vector<Case> cases = {
        {3, 5, 0.6f, "2 مرحله تا بازشدن گردونه مانده! |2 more levels to unlock the wheel!", "3/5"},
        {0, 30, 0.0f, "30 مرحله تا بازشدن گردونه مانده! |30 more levels to unlock the wheel!", "0/30"},
        // No level earns a spin: nothing is divided by the cycle.
        {4, 0, 0.0f, "گردونه فعلا بسته است|The wheel is closed for now", "4/-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.counter << "/" << c.cycle);
        SetSpins(0, c.counter, c.cycle);
        Open();
        EXPECT_TRUE(Shown(wheel->LockPanel));
        EXPECT_FLOAT_EQ(wheel->slider->value(), c.slider);
        EXPECT_EQ(Stored(wheel->SpinText), c.spinText);
        EXPECT_EQ(Stored(wheel->SpinNumber), c.spinNumber);

        // With no spin in hand the click must draw nothing and leave both counters alone. The
        // second of simulated time would let a wrongly started spin show itself.
        wheel->onSpinClick();
        runtime_.advance(1.0);
        EXPECT_FALSE(wheel->selectedItem.has_value());
        EXPECT_EQ(GameController::SpinnerCount(), 0);
        EXPECT_EQ(GameController::CounterToUnlockSpinner(), c.counter);
        // Open() only sets the wheel active, so it is switched off here to make the next case a
        // fresh opening that reads the new counters.
        wheel->gameObject().SetActive(false);
    }
}

TEST_F(Spinner, ASpinUsesOneSpinAndStopsOnTheDrawnSegment) {
    ServeItems(ItemsWinning(kEmpty));
    // The counter starts above the cycle to show that a spin takes one cycle off it and keeps the
    // remainder: 7 with a cycle of 5 leaves 2.
    SetSpins(1, 7, 5);
    Open();
    EXPECT_FALSE(Shown(wheel->LockPanel));
    EXPECT_TRUE(wheel->SpinButton->interactable());
    EXPECT_FLOAT_EQ(wheel->SumChances, 1.0f);

    wheel->onSpinClick();
    EXPECT_EQ(GameController::SpinnerCount(), 0);
    EXPECT_EQ(GameController::CounterToUnlockSpinner(), 2);
    EXPECT_FALSE(wheel->SpinButton->interactable());
    ASSERT_TRUE(wheel->selectedItem.has_value());
    EXPECT_EQ(wheel->selectedItem->type, "empty");
    // The line is built from the drawn segment's name, type and value, so it also shows that the
    // whole entry was picked and not just its index.
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "پوچ : empty 0"));

    runtime_.advance(4.0);
    EXPECT_FALSE(Shown(wheel->WinText)) << "still turning";
    // The remaining turning time plus a twentieth of a second, which puts the check just after the
    // stop and well before the prize is due.
    runtime_.advance(spinner::kSpinSeconds - 4.0 + 0.05);
    // Adding a full turn before the remainder brings a negative angle into 0 to 360, so the range
    // check below works whichever sign the transform reports.
    const float resting = std::fmod(wheel->Spinner->transform().LocalEulerAngles().z + 360.0f, 360.0f);
    // The end angle for segment 1 without jitter is 3657 degrees, which is ten turns plus 57. A
    // jitter of 29 moves it to 86, the upper bound below.
    EXPECT_GE(resting, 21.0f + 36.0f) << "segment 1 stops between 57 and 86 degrees";
    EXPECT_LE(resting, 50.0f + 36.0f);
    EXPECT_TRUE(Shown(wheel->WinText));
    EXPECT_EQ(Stored(wheel->WinText->GetComponentInChildren<MirelText>(true)), "پوچ!");
}

TEST_F(Spinner, EachPrizeIsGrantedFourSecondsAfterTheWheelStops) {
    struct Case {
        Segment segment;
        int coinsAdded;
        bool adsRemoved;
        bool phoneForm;
    };
    const std::vector<Case> cases = {
        {kCoin, 100, false, false}, {kNoAds, 0, true, false}, {kEmpty, 0, false, false},
        {kCash, 0, false, true},    {kPhone, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        // Both resets undo earlier cases: the no-ads case leaves its saved flag at 1 and the coin
        // case leaves its notice showing, which would fail the cases that expect neither.
        session_.preferences().Save(SaveKeys::kRemoveAds, 0);
        GameUIController::instance->AddedCoin->SetActive(false);
        ServeItems(ItemsWinning(c.segment));
        SetSpins(1, 0, 5);
        Open();
        const int coins = Coins();
        wheel->onSpinClick();
        // The two steps straddle the moment of the grant: with 8 seconds of turning and 4 of
        // delay, the first check is at 11.8 seconds and the second at 12.1.
        runtime_.advance(spinner::kSpinSeconds + spinner::kPrizeDelaySeconds - 0.2);
        EXPECT_EQ(Coins(), coins) << "not before its 4 seconds";
        runtime_.advance(0.3);
        EXPECT_EQ(Coins(), coins + c.coinsAdded);
        EXPECT_EQ(Shown(GameUIController::instance->AddedCoin), c.coinsAdded > 0);
        EXPECT_EQ(session_.preferences().Load(SaveKeys::kRemoveAds) == 1, c.adsRemoved);
        EXPECT_EQ(Shown(wheel->PhoneNumber), c.phoneForm);
        // The order matters. Closing the form gives up a phone or cash prize that is still owed,
        // closing the wheel after a spin brings up the reminder, and only closing the reminder
        // hides the wheel for the next case.
        wheel->onPhoneClose();
        wheel->onCloseButton();
        wheel->onRepeatClose();
    }
}

TEST_F(Spinner, ClosingBeforeASpinHidesTheWheelAndAfterOneShowsTheReminder) {
    SetSpins(1, 0, 5);
    Open();
    wheel->onCloseButton();
    EXPECT_FALSE(Shown(&wheel->gameObject()));

    // The first visit spent nothing, so the single spin set above is still there for this one.
    Open();
    SpinToThePrize();
    wheel->onCloseButton();
    EXPECT_TRUE(Shown(&wheel->gameObject()));
    EXPECT_TRUE(Shown(wheel->Repeat));
    EXPECT_EQ(Stored(wheel->RepeatDesc),
              "راستی! هر 5 مرحله يکبار\nميتوني دوباره گردونه را بچرخوني!|By the way! Every 5 levels\nyou can "
              "spin the wheel again!");
    wheel->onRepeatClose();
    EXPECT_FALSE(Shown(&wheel->gameObject()));
    EXPECT_FALSE(Shown(wheel->Repeat));
}

TEST_F(Spinner, ASecondSpinWhileTheFirstIsOwedIsRefused) {
    SetSpins(2, 0, 5);
    Open();
    const int coins = Coins();
    wheel->onSpinClick();
    runtime_.advance(2.0);
    wheel->onSpinClick();  // turning
    // This brings the clock to 10 seconds after the first click: the wheel stopped at 8 and the
    // prize is due at 12, so the next click falls in between.
    runtime_.advance(spinner::kSpinSeconds);
    wheel->onSpinClick();  // showing the prize
    EXPECT_EQ(GameController::SpinnerCount(), 1);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "a spin is refused"));
    runtime_.advance(spinner::kPrizeDelaySeconds + 0.1);
    EXPECT_EQ(Coins(), coins + 100) << "the prize is paid once";

    // Once the first prize is paid the wheel takes a click again, and the spin the refused clicks
    // did not use is spent here.
    SpinToThePrize();
    EXPECT_EQ(GameController::SpinnerCount(), 0);
    EXPECT_EQ(Coins(), coins + 200);
}

TEST_F(Spinner, AWheelClosedWhileItTurnsPaysWhatItDrewAtOnce) {
    SetSpins(1, 0, 5);
    Open();
    const int coins = Coins();
    wheel->onSpinClick();
    runtime_.advance(1.0);
    wheel->onCloseButton();
    EXPECT_TRUE(Shown(wheel->Repeat));
    // No time is advanced after the close, so the coins below can only come from the closing
    // itself and not from the delayed grant.
    wheel->onRepeatClose();
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_FALSE(PendingPrize().has_value());
}

TEST_F(Spinner, APrizeDrawnBeforeAQuitOrReloadIsSettledAtTheNextStart) {
    SetSpins(2, 0, 5);
    Open();
    const int coins = Coins();
    wheel->onSpinClick();
    runtime_.advance(3.0);
    session_.Close();  // the player quits while the wheel turns
    EXPECT_EQ(Coins(), coins);
    session_.Start();
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_FALSE(PendingPrize().has_value());
    // A second restart checks that settling the prize also cleared its saved record. A record left
    // behind would pay another 100 here.
    session_.Close();
    session_.Start();
    EXPECT_EQ(Coins(), coins + 100) << "granted once";

    // A cash prize in its form when a language reload comes: the form opens again.
    ServeItems(ItemsWinning(kCash));
    // Only the cycle is set, and not through SetSpins(), because that would overwrite the spin
    // count. The spin used below is the one left of the first two, carried over both restarts.
    GameController::instance->ConfSetting.spinnercycle = 5;
    Open();
    SpinToThePrize();
    ASSERT_TRUE(Shown(wheel->PhoneNumber));
    runtime_.scenes().LoadScene(scene::kGameSceneName);
    runtime_.advance(0.1);
    // The reload builds a new scene with its own wheel, so the old pointer must not be used from
    // here on.
    wheel = Wheel();
    EXPECT_TRUE(Shown(&wheel->gameObject()));
    EXPECT_TRUE(Shown(wheel->PhoneNumber));
    ASSERT_TRUE(wheel->selectedItem.has_value());
    EXPECT_EQ(wheel->selectedItem->type, "cash");
    wheel->onPhoneClose();
    EXPECT_FALSE(PendingPrize().has_value()) << "closing the form gives the prize up";
}

TEST_F(Spinner, AListThatCannotBeUsedIsLoggedAndRefusesSpins) {
    struct Case {
        const char* body;
        const char* logLine;
    };
    // One bad entry rejects the whole list, as the chance given as a string shows. The last list
    // parses, but -1 and 0 leave nothing to draw from, so it is refused at the click instead.
    const std::vector<Case> cases = {
        {"not json", "the wheel's items are not a JSON array of segments"},
        {R"({"name": "one"})", "the wheel's items are not a JSON array of segments"},
        {"[]", "a spin is refused: no items list has loaded"},
        {R"([{"name": "x", "type": "coin", "chance": 1}, {"name": "y", "type": "empty", "chance": "a"}])",
         "the wheel's items are not a JSON array of segments"},
        {R"([{"name": "x", "type": "coin", "chance": -1}, {"name": "y", "type": "empty", "chance": 0}])",
         "a spin is refused: no segment has a chance above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        log_.Clear();
        ServeItems(c.body);
        SetSpins(1, 0, 5);
        Open();
        // Emptying the list and opening again makes the spin depend on this body alone. Segments
        // kept from an earlier load could otherwise let it through.
        wheel->SpinnerItems.clear();
        wheel->gameObject().SetActive(false);
        Open();
        wheel->onSpinClick();
        // Either level is accepted because the table mixes messages from loading the list with
        // messages from refusing the click. The unchanged spin count below is the check common to
        // all cases.
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, c.logLine) ||
                    log_.Contains(engine::LogLevel::Error, c.logLine));
        EXPECT_EQ(GameController::SpinnerCount(), 1);
        wheel->gameObject().SetActive(false);
    }

    // No address set: the no-connection popup, and no spin before any list.
    log_.Clear();
    Open();
    wheel->gameObject().SetActive(false);
    wheel->itemsUrl.clear();
    wheel->SpinnerItems.clear();
    Open();
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Cant read json config file"));
    EXPECT_TRUE(Shown(wheel->NoNetPopUp));
    wheel->onSpinClick();
    // The one spin was set by the last case of the loop and is still unspent.
    EXPECT_EQ(GameController::SpinnerCount(), 1);
}

TEST_F(Spinner, AListLongerThanTheWheelIsCutToItsSegments) {
    std::string body = "[";
    for (int i = 0; i < 12; ++i) {
        // Only index 11 gets a chance of 1. The wheel keeps indexes 0 to 9, whose chances add up
        // to 0, so the click has nothing to draw and must not cost a spin.
        body += std::string(i > 0 ? "," : "") + R"({"name": "s)" + std::to_string(i) +
                R"(", "type": "coin", "val": 5, "chance": )" + (i == 11 ? "1" : "0") + "}";
    }
    ServeItems(body + "]");
    SetSpins(1, 0, 5);
    Open();
    EXPECT_EQ(wheel->SpinnerItems.size(), 10u);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "the rest are left out"));
    wheel->onSpinClick();
    EXPECT_EQ(GameController::SpinnerCount(), 1) << "the only winner was past the wheel";
}

TEST_F(Spinner, EverySegmentShowsAllOfItsLabel) {
    ServeItems(ItemsWinning(kCash));
    SetSpins(1, 0, 5);
    Open();
    for (std::size_t i = 0; i < wheel->SpinnerItems.size(); ++i) {
        const auto* label = wheel->ItemsList[i]->GetComponentInChildren<MirelText>(true);
        ASSERT_NE(label, nullptr);
        // The layout lists the characters that were placed, so fewer of them than the text holds
        // means that the label did not fit at its font size.
        const engine::TextLayout layout = label->Layout();
        EXPECT_EQ(layout.characters.size(), layout.text.size())
            << label->storedText() << " at " << label->fontSize() << " is cut off";
    }
}

TEST_F(Spinner, TheClaimCarriesEveryValueQuotedAndPercentEncodedOverHttpsOnly) {
    ServeItems(ItemsWinning(kCash));
    SetSpins(1, 0, 5);
    Open();
    SpinToThePrize();
    ASSERT_TRUE(Shown(wheel->PhoneNumber));
    // These 22 digits exceed the field's limit and must be cut to it. The number set next is short
    // enough to stay whole, and its plus sign and spaces put the encoding to use.
    wheel->PhoneNum->SetText("0912345678901234567890");
    EXPECT_EQ(wheel->PhoneNum->text().size(), static_cast<std::size_t>(spinner::kPhoneNumberLimit));
    wheel->PhoneNum->SetText("+98 912 3456789");

    AnswerClaimsWith(500);
    wheel->onSendToServer();
    EXPECT_TRUE(Shown(wheel->Waiting));
    // The answer comes over a real connection, so frames are stepped until the waiting panel goes
    // instead of advancing a fixed time.
    ASSERT_TRUE(StepUntil([this] { return !Shown(wheel->Waiting); }));
    EXPECT_TRUE(Shown(wheel->PhoneError));
    EXPECT_TRUE(Shown(wheel->PhoneNumber)) << "the form stays for another try";
    wheel->onNoNetClose();

    AnswerClaimsWith(200);
    wheel->onSendToServer();
    ASSERT_TRUE(StepUntil([this] { return !Shown(wheel->Waiting); }));
    EXPECT_FALSE(Shown(wheel->PhoneNumber));
    EXPECT_FALSE(Shown(wheel->PhoneError));
    EXPECT_FALSE(PendingPrize().has_value());
    // The quotes are part of each value and become %22, the plus %2B and a space %20. The gift is
    // the segment's name, a space and its value, 50000.
    const std::string expected =
        "/spinner/"
        "Spin.php?phone=%22%2B98%20912%203456789%22&gift=%22%D8%AA%D9%88%D9%85%D8%A7%D9%86%2050000%22"
        "&game=%22Zelbar%22";
    // The server notes a request before it answers, so the attempt that got a 500 counts too, and
    // the retry must send the very same claim.
    EXPECT_EQ(Claims(), (std::vector<std::string>{expected, expected}));
    for (const engine::LogLine& line : log_.Lines()) {
        // The last seven digits have no character that encoding changes, so this finds the number
        // both as typed and inside a logged address.
        EXPECT_EQ(line.text.find("3456789"), std::string::npos) << "the number was logged: " << line.text;
    }

    // A prize server in the clear never gets the number.
    SetSpins(1, 0, 5);
    wheel->onCloseButton();
    wheel->onRepeatClose();
    Open();
    SpinToThePrize();
    wheel->prizeUrl = "http://127.0.0.1:1/spinner/Spin.php";
    wheel->PhoneNum->SetText("09123456789");
    wheel->onSendToServer();
    ASSERT_TRUE(StepUntil([this] { return !Shown(wheel->Waiting); }));
    EXPECT_TRUE(Shown(wheel->PhoneError));
    // This address does not lead to the test's own server, so the log line is what tells a refusal
    // of the scheme from a connection that merely failed.
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "the prize server is not an https address"));
    EXPECT_EQ(Claims().size(), 2u);
}

}  // namespace
}  // namespace game::testing
