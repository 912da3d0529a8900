// The follow popup, the progress bar toward a new environment, the language picture and the
// privacy button, on the real "Game" scene.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "doubles/RecordingUrlOpener.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameController.h"
#include "game/core/RemoteData.h"
#include "game/core/SaveKeys.h"
#include "game/engagement/ActiveRate.h"
#include "game/ui/GameUIController.h"
#include "game/ui/MirelText.h"
#include "game/ui/ProgressController.h"
#include "kit/PrefsSettings.h"
#include "kit/StoreUIController.h"
#include "platform/BuildSettings.h"
#include "platform/LanguageType.h"
#include "platform/UrlOpener.h"
#include "support/TestGameSession.h"

namespace game {
namespace {

// Holds a game session that the constructor leaves unstarted, so a test can write saved values
// first and then call Start to have the scene read them.
class SmallPanels : public ::testing::Test {
protected:
    // The recording opener is registered in the session's services, and the reference that Add
    // returns is cast back to the concrete type so tests can read what was opened. This needs
    // session_ to be declared before browser_.
    SmallPanels()
        : browser_(static_cast<doubles::RecordingUrlOpener&>(
              session_.runtime().services().Add<platform::UrlOpener>(
                  std::make_unique<doubles::RecordingUrlOpener>()))) {
        session_.saveData().Save(SaveKeys::kLangSetting, true);
        Speak(platform::LanguageType::English);
    }

    // Writes the saved language only; a scene started afterwards picks it up.
    void Speak(platform::LanguageType language) { session_.saveData().Save(SaveKeys::kLanguage, language); }
    void Start() { session_.Start(); }
    engine::Scene& Scene() { return session_.runtime().scene(); }
    // The path is relative to the Canvas and must name an existing object.
    engine::GameObject& Hud(const std::string& path) {
        return Scene().Find("Canvas")->transform().Find(path)->gameObject();
    }
    // Calls the button's own press, so no pointer position or frame is involved.
    void Press(engine::GameObject& root, const std::string& path) {
        root.transform().Find(path)->gameObject().GetComponent<engine::Button>()->Press();
    }
    // Writes the balance straight to the settings, past the game's own coin handling, so a test
    // can start from any amount.
    void SetCoins(int coins) { session_.settings().SetInt(kit::PrefsSettings::Key::CoinsCountID, coins); }

    support::TestGameSession session_;
    doubles::RecordingUrlOpener& browser_;
};

// [SECTION] The follow popup

TEST_F(SmallPanels, TheFollowPopupShowsTheConfiguredTextWithLineBreaks) {
    Start();
    // Each dollar sign in the configured text stands for a line break: two of them give the three
    // lines expected below.
    GameController::instance->ConfSetting.followtext = "Follow us$for 100 coins$!";
    ActiveRate::ActivateInstaPop();
    engine::GameObject& popup = *Scene().Find("InstaPopUp");
    ASSERT_TRUE(popup.activeSelf());
    // Compares the stored text, which is independent of language choice and shaping.
    EXPECT_EQ(popup.transform().Find("FollowText")->gameObject().GetComponent<MirelText>()->storedText(),
              "Follow us\nfor 100 coins\n!");
}

TEST_F(SmallPanels, FollowOpensTheLinkPaysTheClampedRewardOnceAndCloses) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int balance;
        int reward;
        int expected;
    } const cases[] = {
        {10, 100, 110},
        {10, -50, 10},                              // a negative reward takes nothing away
        {10, 2'000'000'000, 10 + kMaxRemoteCoins},  // a remote number is capped
        {kMax - 5, 100, kMax},                      // and the balance saturates
    };
    Start();
    // All rows share one started scene, so the balance, the link, the reward and the recorded
    // pages are set again for each.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        SetCoins(c.balance);
        GameController::instance->ConfSetting.followlink = "https://social.example.test/studio";
        GameController::instance->ConfSetting.followreward = c.reward;
        browser_.opened.clear();
        // Activated before the lookup, since the previous row left the popup closed.
        ActiveRate::ActivateInstaPop();
        engine::GameObject& popup = *Scene().Find("InstaPopUp");
        Press(popup, "onFollow");
        EXPECT_FALSE(popup.activeSelf());
        EXPECT_EQ(GameController::CoinsCount(), c.expected);
        // The coin label on screen must agree with the balance right after the press, with no
        // frame in between.
        EXPECT_EQ(Hud("safeAreaPanel/CoinsPanel/coinsAmountText").GetComponent<MirelText>()->storedText(),
                  std::to_string(c.expected));
        // Comparing the whole list also proves that the page was opened exactly once.
        EXPECT_EQ(browser_.opened, std::vector<std::string>{"https://social.example.test/studio"});
    }
}

TEST_F(SmallPanels, CloseHidesTheFollowPopupWithoutRewardOrPage) {
    Start();
    SetCoins(10);
    ActiveRate::ActivateInstaPop();
    engine::GameObject& popup = *Scene().Find("InstaPopUp");
    Press(popup, "onClose");
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_EQ(GameController::CoinsCount(), 10);
    // The balance check alone would miss a close that still opened the page.
    EXPECT_TRUE(browser_.opened.empty());
}

// [SECTION] The progress bar

float Fill() {
    // Reads the drawn fill, which the tests compare with the controller's own amount so that the
    // two cannot drift apart.
    return ProgressController::instance->progressImage->GetComponent<engine::Image>()->fillAmount();
}

TEST_F(SmallPanels, TheBarStartsAheadOfTheSavedFillAndUnlocksPastTheTop) {
    struct Case {
        float saved;
        float start;
        float afterWin;
        bool unlocks;
    } const cases[] = {
        {0.85f, 0.91f, 0.0f, true},    // 0.96 is past 0.95: unlocked, and the bar starts over
        {0.80f, 0.86f, 0.91f, false},  // 0.91 stays, and only it is saved (not the head start)
        {0.0f, 0.06f, 0.11f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // The saved fill is read at start, so the scene is closed, the value written, and the
        // scene started again.
        session_.Close();
        session_.saveData().Save(SaveKeys::kProgressAmount, c.saved);
        Start();
        ProgressController& bar = *ProgressController::instance;
        EXPECT_NEAR(bar.Amount, c.start, 1e-5f);
        EXPECT_NEAR(Fill(), c.start, 1e-5f);

        bar.IncreseAmount();
        EXPECT_NEAR(bar.Amount, c.afterWin, 1e-5f);
        EXPECT_NEAR(Fill(), c.afterWin, 1e-5f);
        // After an unlock the saved value must be zero too, or the next start would bring the full
        // bar back.
        EXPECT_NEAR(session_.saveData().Load(SaveKeys::kProgressAmount), c.afterWin, 1e-5f);
        // The unlock shows in two places, the tutorial object and the store's flag, and both must
        // follow the row.
        EXPECT_EQ(GameUIController::instance->EnvTuto->activeSelf(), c.unlocks);
        EXPECT_EQ(kit::StoreUIController::instance->UnlockNewScene, c.unlocks);
    }
}

TEST_F(SmallPanels, AnEmptiedBarTakesTwentyWinsToUnlockAgain) {
    session_.saveData().Save(SaveKeys::kProgressAmount, 0.85f);
    Start();
    ProgressController& bar = *ProgressController::instance;
    bar.IncreseAmount();
    ASSERT_EQ(bar.Amount, 0.0f);
    // The first unlock left this object active; it is hidden so that the second unlock can be
    // seen.
    GameUIController::instance->EnvTuto->SetActive(false);
    // Nineteen wins of 0.05 from zero give 0.95, exactly the top. The comparison is strict, so it
    // takes the twentieth win to pass it. Rounding in the repeated addition must not tip the
    // nineteenth over.
    for (int win = 1; win <= 19; ++win) {
        bar.IncreseAmount();
    }
    EXPECT_FALSE(GameUIController::instance->EnvTuto->activeSelf()) << "0.95 is not past the top";
    EXPECT_NEAR(bar.Amount, 0.95f, 1e-6f);
    bar.IncreseAmount();
    EXPECT_TRUE(GameUIController::instance->EnvTuto->activeSelf());
    EXPECT_EQ(bar.Amount, 0.0f);
}

TEST_F(SmallPanels, ADamagedSavedFillStartsTheBarOver) {
    // NaN needs its own row because it compares false with everything, so a plain range check can
    // let it through.
    for (const float saved : {std::numeric_limits<float>::quiet_NaN(), -0.5f, 7.0f}) {
        SCOPED_TRACE(saved);
        session_.Close();
        session_.saveData().Save(SaveKeys::kProgressAmount, saved);
        Start();
        // A value outside the range counts as an empty bar, so what remains is the head start
        // alone.
        EXPECT_NEAR(ProgressController::instance->Amount, ProgressController::kHeadStart, 1e-5f);
    }
}

// [SECTION] The language picture and the privacy page

TEST_F(SmallPanels, TheLanguageButtonShowsTheBadgeOfTheLanguage) {
    for (const auto& [language, sprite] : {std::pair{platform::LanguageType::Persian, "icon:langFa"},
                                           std::pair{platform::LanguageType::English, "icon:langEn"}}) {
        // The language is written between closing and starting, so the badge is checked as the
        // scene first shows it.
        session_.Close();
        Speak(language);
        Start();
        EXPECT_EQ(Hud("safeAreaPanel/settingpanel/settingItem/LanguageButton/LanguageBadge")
                      .GetComponent<engine::Image>()
                      ->sprite(),
                  sprite);
    }
}

TEST_F(SmallPanels, ThePrivacyButtonOpensThePolicyOnTheDownloadServerWhenOneIsSet) {
    for (const auto& [server, expected] :
         {std::pair<std::string, std::vector<std::string>>{
              "https://dl.example.test", {"https://dl.example.test/download/parking_privacy_policy.html"}},
          std::pair<std::string, std::vector<std::string>>{"", {}}}) {
        SCOPED_TRACE(server);
        session_.Close();
        // The settings are registered after the old scene closes and before the new one starts, so
        // the new scene runs with this row's server.
        platform::BuildSettings settings;
        settings.servers.configuration = server;
        session_.runtime().services().Add<platform::BuildSettings>(
            std::make_unique<platform::BuildSettings>(settings));
        Start();
        // Dropped so that the list holds just the pages opened by the press below.
        browser_.opened.clear();
        Press(*Scene().Find("Canvas"), "safeAreaPanel/settingpanel/settingItem/PrivacyButton");
        // The first row expects the policy's path appended to the server address; the second
        // expects no page at all.
        EXPECT_EQ(browser_.opened, expected);
    }
}

}  // namespace
}  // namespace game
