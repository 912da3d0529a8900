// The settings drawer's sound switches on the real "Game" scene: each press turns its switch
// over in the stores the game reads, shows it, and the choice outlives the scene.

#include "game/ui/SoundSwitches.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/SaveKeys.h"
#include "game/ui/SoundSettings.h"
#include "kit/PrefsSettings.h"
#include "kit/Vibration.h"
#include "support/TestGameSession.h"

namespace game {
namespace {

constexpr const char* kDrawer = "safeAreaPanel/settingpanel/settingItem/";

class SoundSwitchesTest : public ::testing::Test {
protected:
    SoundSwitchesTest()
        : recorder_(static_cast<engine::HeadlessAudioBackend&>(
              session_.runtime().services().Add<engine::AudioBackend>(
                  std::make_unique<engine::HeadlessAudioBackend>(session_.runtime().clock())))) {
        session_.saveData().Save(SaveKeys::kLangSetting, true);
        session_.Start();
    }

    engine::GameObject& Drawer(const std::string& path) {
        return session_.runtime().scene().Find("Canvas")->transform().Find(kDrawer + path)->gameObject();
    }
    void Press(const std::string& button) { Drawer(button).GetComponent<engine::Button>()->Press(); }
    bool ShownOff(const std::string& button) { return Drawer(button + "/Off").activeSelf(); }
    int Plays(const std::string& clip) const { return static_cast<int>(recorder_.PlaysOf(clip).size()); }

    support::TestGameSession session_;
    engine::HeadlessAudioBackend& recorder_;
};

TEST_F(SoundSwitchesTest, EachPressTurnsItsSwitchOverInTheStoresAndShowsIt) {
    struct Case {
        const char* button;
        SoundSwitch which;
    };
    const SoundSettings stored(session_.preferences(), session_.settings());
    for (const Case& c :
         {Case{"onMusicClick", SoundSwitch::Music}, Case{"onEffectsClick", SoundSwitch::Effects},
          Case{"onVoicesClick", SoundSwitch::Voices}, Case{"onVibrationClick", SoundSwitch::Vibration}}) {
        SCOPED_TRACE(c.button);
        const engine::Color onColor = Drawer(c.button).GetComponent<engine::Image>()->color();
        ASSERT_TRUE(stored.IsOn(c.which)) << "on at a first launch";
        EXPECT_FALSE(ShownOff(c.button));
        Press(c.button);
        EXPECT_FALSE(stored.IsOn(c.which));
        EXPECT_TRUE(ShownOff(c.button));
        EXPECT_NE(Drawer(c.button).GetComponent<engine::Image>()->color(), onColor);
        Press(c.button);
        EXPECT_TRUE(stored.IsOn(c.which));
        EXPECT_FALSE(ShownOff(c.button));
    }
    // The kit's own keys carry the effects and vibration, the game's new ones the music and voices.
    Press("onEffectsClick");
    Press("onVibrationClick");
    Press("onMusicClick");
    Press("onVoicesClick");
    EXPECT_EQ(session_.settings().GetFloat(kit::PrefsSettings::Key::Volume), 0.0f);
    EXPECT_EQ(session_.settings().GetInt(kit::PrefsSettings::Key::Vibration), 0);
    EXPECT_EQ(session_.preferences().Load(SaveKeys::kMusicVolume), 0.0f);
    EXPECT_EQ(session_.preferences().Load(SaveKeys::kVoicesVolume), 0.0f);
}

// A press clicks as other buttons do, so only turning the effects on is heard; turning vibration
// on buzzes once so the player feels it took.
TEST_F(SoundSwitchesTest, APressIsHeardOrFeltOnlyWhenItTurnsThatOn) {
    auto* vibration = session_.runtime().services().Get<kit::Vibration>();
    ASSERT_NE(vibration, nullptr);
    Press("onEffectsClick");
    EXPECT_EQ(Plays("effect.button"), 0) << "off: silent";
    Press("onEffectsClick");
    EXPECT_EQ(Plays("effect.button"), 1);

    const int buzzes = vibration->Count();
    Press("onVibrationClick");
    EXPECT_EQ(vibration->Count(), buzzes);
    vibration->Vibrate();
    EXPECT_EQ(vibration->Count(), buzzes) << "off drops a car's buzz";
    Press("onVibrationClick");
    EXPECT_EQ(vibration->Count(), buzzes + 1);
}

// Off in one run, off in the next: the scene reads the stores again, and the music does not start.
TEST_F(SoundSwitchesTest, TheSwitchesOutliveTheScene) {
    Press("onMusicClick");
    Press("onVoicesClick");
    session_.Close();
    recorder_.ClearPlays();
    session_.Start();
    session_.runtime().advance(1.0);
    EXPECT_TRUE(ShownOff("onMusicClick"));
    EXPECT_TRUE(ShownOff("onVoicesClick"));
    EXPECT_FALSE(ShownOff("onEffectsClick"));
    EXPECT_FALSE(ShownOff("onVibrationClick"));
    EXPECT_EQ(Plays("music.main"), 0);

    Press("onMusicClick");
    EXPECT_EQ(Plays("music.main"), 1) << "turned on, the music starts";
}

}  // namespace
}  // namespace game
