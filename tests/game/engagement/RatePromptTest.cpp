// The rating prompt on the real "Game" scene: the star row by touch and by slide with real
// pointer events, the faces and comments, the Yes button by stars, the store page by market, and
// the exit the prompt arms when the back key opened it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "doubles/RecordingUrlOpener.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/BuiltinAnimationClips.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/IabHelper.h"
#include "game/core/GameController.h"
#include "game/core/SaveKeys.h"
#include "game/engagement/ActiveRate.h"
#include "game/engagement/RateHelper.h"
#include "game/ui/MirelText.h"
#include "platform/LanguageType.h"
#include "platform/StoreLauncher.h"
#include "platform/UrlOpener.h"
#include "services/RecordingStoreLauncher.h"
#include "support/TestGameSession.h"

namespace game {
namespace {

using Market = IabHelper::MarketType;
using platform::StoreIntent;

// Each test plays the prompt inside a full session. ActiveRate opens the popup, pointer events or
// direct calls reach RateHelper, and the outcome is read from the scene, the save data and a
// launcher that records store intents. A press on a star sets the count, the release brings the
// face, the comment and the Yes button, and Yes or close then fades the popup out. Opening and
// closing take time, so the runtime is advanced after each before the popup is looked at.
constexpr const char* kGameId = "ir.example.parking";

class RatePrompt : public ::testing::Test {
protected:
    RatePrompt()
        : stores_(static_cast<services::RecordingStoreLauncher&>(
              session_.runtime().services().Add<platform::StoreLauncher>(
                  std::make_unique<services::RecordingStoreLauncher>(kGameId)))) {
        // Saved before Start, so the scene comes up with English already chosen; the tests compare
        // the comments with their English texts.
        session_.saveData().Save(SaveKeys::kLangSetting, true);
        session_.saveData().Save(SaveKeys::kLanguage, platform::LanguageType::English);
        session_.Start();
    }

    // Opens through the trigger's static call and allows half a second for the popup to appear
    // before input is sent to it. The helper returned is the same object at each showing, so a
    // test may keep its reference across a close and a second opening.
    RateHelper& Open() {
        ActiveRate::ActivatePop();
        Advance(0.5);
        EXPECT_TRUE(Popup().activeInHierarchy());
        return *RateHelper::Instance;
    }

    // Looked up anew at each call, and also while the popup is hidden: tests ask it for activeSelf
    // after a close.
    engine::GameObject& Popup() { return *Scene().Find("RatePopup"); }
    // The centre of a part in screen coordinates, the space pointer events are given in. The path
    // starts below the popup, so a star needs the "animator/" prefix.
    engine::Vector2 Middle(const std::string& path) {
        return Popup()
            .transform()
            .Find(path)
            ->gameObject()
            .GetComponent<engine::RectTransform>()
            ->ScreenRect()
            .center();
    }
    // Runs one frame after each event, so that a press and the release after it are handled in
    // separate frames.
    void Send(engine::PointerPhase phase, const engine::Vector2& at) {
        session_.runtime().services().Get<engine::InputSystem>()->Inject({phase, at});
        Advance(1.0 / 60.0);
    }
    void Advance(double seconds) { session_.runtime().advance(seconds); }
    engine::Scene& Scene() { return session_.runtime().scene(); }

    // Which faces show, by number ("" when none), and the comment as displayed ("" when hidden).
    std::string Faces() {
        // Faces showing together would be joined, as in "23", so a match with a single digit also
        // proves that the other four are hidden.
        std::string shown;
        for (int face = 1; face <= 5; ++face) {
            if (Popup().transform().Find("Emoji" + std::to_string(face))->gameObject().activeSelf()) {
                shown += std::to_string(face);
            }
        }
        return shown;
    }
    // Reads the text as displayed, unlike the question's test below, which reads the stored text.
    std::string Comment() {
        engine::GameObject& comment = Popup().transform().Find("Comment")->gameObject();
        return comment.activeSelf() ? comment.GetComponent<MirelText>()->text() : "";
    }
    bool YesShown() { return Popup().transform().Find("YesButton")->gameObject().activeSelf(); }

    // Must stay above stores_: members are initialised in this order, and stores_ refers to a
    // service inside the session's runtime.
    support::TestGameSession session_;
    services::RecordingStoreLauncher& stores_;
};

TEST_F(RatePrompt, TouchingAStarShowsItsFaceCommentAndYesAtTheRelease) {
    RateHelper& rate = Open();
    EXPECT_EQ(Faces(), "");
    EXPECT_FALSE(YesShown());
    Send(engine::PointerPhase::Down, Middle("animator/Star3"));
    EXPECT_EQ(rate.starCount, 3);
    EXPECT_EQ(Faces(), "") << "the face follows at the release";
    Send(engine::PointerPhase::Up, Middle("animator/Star3"));
    EXPECT_EQ(Faces(), "3");
    EXPECT_EQ(Comment(), "It was all right");
    EXPECT_TRUE(YesShown());
}

TEST_F(RatePrompt, SlidingAHeldPointerAcrossTheRowLightsStarByStarAndEndsOnTheLastFace) {
    RateHelper& rate = Open();
    Send(engine::PointerPhase::Down, Middle("animator/Star1"));
    std::vector<int> counts;
    std::vector<std::string> faces;
    for (int star = 2; star <= 5; ++star) {
        // A plain press keeps its face back until the release, but moving a held pointer onto
        // another star changes the face at once: after the move to star 2 the row already reads
        // "2".
        Send(engine::PointerPhase::Move, Middle("animator/Star" + std::to_string(star)));
        counts.push_back(rate.starCount);
        faces.push_back(Faces());
    }
    EXPECT_EQ(counts, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(faces, (std::vector<std::string>{"2", "3", "4", "5"}));
    Send(engine::PointerPhase::Up, Middle("animator/Star5"));
    // The star's colour is compared exactly, so the row gets 0.3 seconds to settle on it.
    Advance(0.3);
    EXPECT_EQ(Faces(), "5");
    EXPECT_EQ(Comment(), "Loved it, it is great!");
    const auto* fifth =
        Popup().transform().Find("animator/Star5")->gameObject().GetComponent<engine::Image>();
    EXPECT_EQ(fifth->color(), engine::kStarLit);
}

// A pointer that is not held sets nothing, and a release on the row before any star was touched
// shows no face, no comment and no Yes button.
TEST_F(RatePrompt, APressBetweenTheStarsChoosesNothing) {
    RateHelper& rate = Open();
    // Half the sum of the two centres is the point midway between stars 2 and 3: on the row, but
    // on no star.
    const engine::Vector2 gap = (Middle("animator/Star2") + Middle("animator/Star3")) * 0.5f;
    Send(engine::PointerPhase::Down, gap);
    Send(engine::PointerPhase::Up, gap);
    EXPECT_EQ(rate.starCount, 0);
    EXPECT_EQ(Faces(), "");
    EXPECT_EQ(Comment(), "");
    EXPECT_FALSE(YesShown());
}

TEST_F(RatePrompt, YesRatesForGoodAndOpensTheStoreFromFourStars) {
    const struct {
        // Rows 3 and 4 stand on either side of the limit for the store page.
        int stars;
        bool store;
    } cases[] = {{1, false}, {3, false}, {4, true}, {5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars");
        // Undoes what Yes did in the row before: it saved the game as rated and hid the trigger,
        // and a rated game does not open the prompt.
        session_.saveData().Save(SaveKeys::kRated, false);
        ActiveRate::instance->gameObject().SetActive(true);
        // The launcher's list grows over all the rows, so only the difference counts: at 5 stars
        // it goes from 1 to 2, which is one launch for that row.
        const std::size_t before = stores_.launched().size();
        RateHelper& rate = Open();
        // The order a real touch has: the press on the row, the star under it, then the release
        // that brings up the Yes button.
        rate.onTouchDown();
        rate.onTouchDownStar(c.stars);
        rate.onTouchUp();
        rate.onYesButtonClick();
        Advance(0.5);
        EXPECT_TRUE(session_.saveData().Load(SaveKeys::kRated));
        EXPECT_FALSE(ActiveRate::instance->gameObject().activeSelf()) << "the trigger hides itself";
        EXPECT_FALSE(Popup().activeSelf());
        EXPECT_EQ(stores_.launched().size() - before, c.store ? 1u : 0u);
    }
    // Rated: the prompt never opens again.
    ActiveRate::ActivatePop();
    Advance(0.5);
    EXPECT_FALSE(Popup().activeSelf());
}

// The trigger stands exactly while the game is not rated: checked again when the application
// comes back (a rating saved meanwhile hides it).
TEST_F(RatePrompt, TheTriggerFollowsTheSavedFlagWhenTheApplicationComesBack) {
    ASSERT_TRUE(ActiveRate::instance->gameObject().activeSelf());
    session_.runtime().SetApplicationPaused(true);
    Advance(0.1);
    // Written straight to the save data while paused, so the trigger can notice it only through
    // its check on resuming.
    session_.saveData().Save(SaveKeys::kRated, true);
    session_.runtime().SetApplicationPaused(false);
    Advance(0.1);
    EXPECT_FALSE(ActiveRate::instance->gameObject().activeSelf());
}

// Presses that land on the popup while it fades out (a second Yes, the close button, as a quick
// finger or the bot would) answer nothing: one store page, and the popup goes on time.
TEST_F(RatePrompt, AClosingPopupTakesNoSecondAnswer) {
    RateHelper& rate = Open();
    Send(engine::PointerPhase::Down, Middle("animator/Star5"));
    Send(engine::PointerPhase::Up, Middle("animator/Star5"));
    rate.onYesButtonClick();
    // Ten rounds of 0.02 seconds put the extra presses into the first 0.2 seconds of the fade that
    // the first Yes began.
    for (int press = 0; press < 10; ++press) {
        Advance(0.02);
        rate.onYesButtonClick();
        rate.onClose();
    }
    EXPECT_EQ(stores_.launched().size(), 1u);
    // 0.3 seconds after the first Yes, but only 0.1 after the last press: a fade begun again by
    // each press would have had just that tenth of a second.
    Advance(0.1);
    EXPECT_FALSE(Popup().activeSelf());
}

TEST_F(RatePrompt, TheStorePageIsTheBuildsMarket) {
    const std::string id = kGameId;
    const struct {
        Market market;
        // Each intent lists action, address and package. Myket's leaves the first and last empty,
        // and the Apple store expects no launch at all.
        std::vector<StoreIntent> intents;
    } cases[] = {
        {Market::CafeBazaar,
         {{"android.intent.action.EDIT", "bazaar://details?id=" + id, "com.farsitel.bazaar"}}},
        {Market::Myket, {{"", "myket://comment?id=" + id, ""}}},
        {Market::GooglePlay,
         {{"android.intent.action.VIEW", "market://details?id=" + id, "com.android.vending"}}},
        {Market::AppleStore, {}},
    };
    RateHelper& rate = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.market));
        // Changed on the running helper while the popup is open, so the market has to be read at
        // the moment Rate is called.
        IabHelper::Instance->IabMarket = c.market;
        const std::size_t before = stores_.launched().size();
        rate.Rate();
        // Compares only the intents added by this row; the offset is cast because iterator
        // arithmetic takes a signed number.
        EXPECT_EQ(std::vector<StoreIntent>(stores_.launched().begin() + static_cast<long>(before),
                                           stores_.launched().end()),
                  c.intents);
    }
}

// Closed without rating, it may ask again; each showing starts with an empty row, whatever the
// last one chose.
TEST_F(RatePrompt, ClosingLeavesTheGameUnratedAndTheNextShowingStartsOver) {
    RateHelper& rate = Open();
    Send(engine::PointerPhase::Down, Middle("animator/Star4"));
    Send(engine::PointerPhase::Up, Middle("animator/Star4"));
    // Four stars would open the store through Yes; closing with the same choice must neither
    // launch anything nor save a rating.
    rate.onClose();
    Advance(0.5);
    EXPECT_FALSE(Popup().activeSelf());
    EXPECT_FALSE(session_.saveData().Load(SaveKeys::kRated));
    EXPECT_TRUE(stores_.launched().empty());

    Open();
    EXPECT_EQ(rate.starCount, 0);
    EXPECT_EQ(Faces(), "");
    EXPECT_FALSE(YesShown());
    // The choice of four stars had lit the first star too, so a dim one here shows that the row
    // was reset.
    const auto* first =
        Popup().transform().Find("animator/Star1")->gameObject().GetComponent<engine::Image>();
    EXPECT_EQ(first->color(), engine::kStarDim);
}

TEST_F(RatePrompt, TheFollowPopupOpensThroughTheSameTriggerAndItsLinkThroughThePopup) {
    ActiveRate::ActivateInstaPop();
    EXPECT_TRUE(Scene().Find("InstaPopUp")->activeSelf());
    // Added long after the scene started, so the link is recorded only if the opener is looked up
    // when it is used.
    auto& browser =
        static_cast<doubles::RecordingUrlOpener&>(session_.runtime().services().Add<platform::UrlOpener>(
            std::make_unique<doubles::RecordingUrlOpener>()));
    Open().FollowIns();
    EXPECT_EQ(browser.opened, std::vector<std::string>{GameController::instance->ConfSetting.followlink});
}

TEST_F(RatePrompt, OpenedForTheBackKeyItArmsTheDirectExit) {
    Open();
    EXPECT_FALSE(RateHelper::DirectExit);
    RateHelper::Instance->onClose();
    Advance(0.5);
    // Set while the popup is closed, because DirectExit is armed as the prompt opens; the first
    // showing, without this flag, left it false.
    RateHelper::ExitMode = true;
    Open();
    EXPECT_TRUE(RateHelper::DirectExit);
}

TEST_F(RatePrompt, TheQuestionIsChosenByLanguage) {
    EXPECT_EQ(Open().RatingDesc->storedText(), "Would you like to rate us?\nThanks for your support!");
    // Changes only the saved language. The question is chosen at each showing, so the popup is
    // closed and opened again before the Persian text is expected.
    session_.saveData().Save(SaveKeys::kLanguage, platform::LanguageType::Persian);
    RateHelper::Instance->onClose();
    Advance(0.5);
    EXPECT_EQ(Open().RatingDesc->storedText(), "لطفا با امتیاز دادن به\nبازی از ما حمایت کن!");
}

}  // namespace
}  // namespace game
