/*
 * Plays the game's music and voice lines through a headless backend that records each play, then
 * checks which clips were heard, when, and how loud. The saved position in each line list, the
 * sound switches and the controller's language decide what a call does, and all three can change
 * between calls. Pay, lose and welcome voices wait before they play, so tests have to advance the
 * clock before looking for them. The fixture already runs one frame, so the music is looping when
 * a test begins.
 */
#include "game/ui/Sound.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "doubles/InMemoryPreferencesStore.h"
#include "doubles/InMemorySaveDataStore.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "game/core/GameController.h"
#include "game/core/SaveKeys.h"
#include "game/ui/SoundSettings.h"
#include "kit/PrefsSettings.h"

namespace game {
namespace {

using platform::LanguageType;

// The name is what the backend's records are searched by, so it must be unique among the clips of
// a test.
engine::AudioClipPtr Clip(const std::string& name) {
    return std::make_shared<engine::AudioClip>(name, name + ".ogg", 1.0);
}

// Names run from zero, so Lines("exit.", 3) gives exit.0, exit.1 and exit.2, matching the saved
// positions.
std::vector<engine::AudioClipPtr> Lines(const std::string& prefix, int count) {
    std::vector<engine::AudioClipPtr> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back(Clip(prefix + std::to_string(i)));
    }
    return lines;
}

// A "Game" scene with a game controller on empty stores, the headless recorder, and the voice
// component with three crash and three exit lines.
class SoundTest : public ::testing::Test {
protected:
    // The backend is registered in the initializer list, ahead of the components, and is built on
    // the runtime's clock so that recorded times compare with it.
    SoundTest()
        : settings_(preferences_, kit::PrefsSettings::BuiltInInitialValues()),
          backend_(static_cast<engine::HeadlessAudioBackend&>(runtime_.services().Add<engine::AudioBackend>(
              std::make_unique<engine::HeadlessAudioBackend>(runtime_.clock())))) {
        GameController::UseServices({preferences_, saveData_, settings_});
        controller_ = &runtime_.scene().CreateGameObject("GameController").AddComponent<GameController>();
        controller_->SetEnabled(false);  // its language only: no start-up of the whole game
        sound_ = &runtime_.scene().CreateGameObject("Sound").AddComponent<Sound>();
        sound_->saveData = &saveData_;
        // Built on the fixture's own stores, so a switch set through the component lands there.
        sound_->soundSettings.emplace(preferences_, settings_);
        sound_->WelcomVoice = Clip("welcome");
        sound_->LoseVoice = Clip("lose");
        sound_->PayVoice = Clip("pay");
        sound_->Music = Clip("music");
        sound_->CrashList = Lines("crash.", 3);
        sound_->ExitList = Lines("exit.", 3);
        sound_->SpinStart = Clip("spin");
        sound_->SpinReward = Clip("spin_reward");
        // The first frame starts the music, so the clips and settings above must be assigned
        // before it.
        runtime_.advance(runtime_.frameTime());
    }

    // Changes the stored switch only. Music that is already playing needs ApplyMusicVolume
    // afterwards.
    void Switch(SoundSwitch which, bool on) { sound_->soundSettings->Set(which, on); }

    // Names of the one-shot clips played so far, in order.
    std::vector<std::string> Voices() const {
        std::vector<std::string> names;
        for (const engine::PlayRecord& play : backend_.plays()) {
            // The music is played as a loop, not as a one-shot, so this keeps it out of the list.
            if (play.oneShot) {
                names.push_back(play.clip);
            }
        }
        return names;
    }

    doubles::InMemoryPreferencesStore preferences_;
    doubles::InMemorySaveDataStore saveData_;
    kit::PrefsSettings settings_;
    // Declared after the stores because the sound component holds a pointer to one of them, and
    // before backend_, which refers into its services.
    engine::Runtime runtime_;
    engine::HeadlessAudioBackend& backend_;
    GameController* controller_ = nullptr;
    Sound* sound_ = nullptr;
};

TEST_F(SoundTest, LoopsTheMusicOnItsOwnSource) {
    EXPECT_EQ(Sound::instance, sound_);
    ASSERT_NE(sound_->source, nullptr);
    EXPECT_EQ(sound_->source, sound_->gameObject().GetComponent<engine::AudioSource>());
    const std::vector<engine::PlayRecord> music = backend_.PlaysOf("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_TRUE(music[0].loop);
    EXPECT_FALSE(music[0].oneShot);
    EXPECT_TRUE(sound_->source->isPlaying());
}

TEST_F(SoundTest, ExitLinesGoInTurnFromTheSavedPositionAndWrap) {
    // Position 2 is the last of three lines: exit.2 plays and the position wraps to 0, then exit.0
    // plays and leaves 1.
    saveData_.SaveInt("onExt", 2);
    sound_->playRandomExitVoice();
    EXPECT_EQ(saveData_.LoadInt("onExt", -1), 0) << "the third line was the last one";
    sound_->playRandomExitVoice();
    EXPECT_EQ(saveData_.LoadInt("onExt", -1), 1);
    EXPECT_EQ(Voices(), (std::vector<std::string>{"exit.2", "exit.0"}));
    EXPECT_TRUE(backend_.IsPlaying(backend_.PlaysOf("exit.2")[0].voice)) << "one line does not cut the other";
}

// The first call plays crash.0 and saves 1, and the store is then set back to 0. A position cached
// in the component would go on with crash.1; reading the store gives crash.0 again, then crash.1,
// and leaves 2.
TEST_F(SoundTest, CrashLinesReadThePositionFromTheStoreAtEveryUse) {
    sound_->playRandomCrashVoice();
    saveData_.SaveInt("onCrash", 0);  // another writer, e.g. a store restored from a backup
    sound_->playRandomCrashVoice();
    sound_->playRandomCrashVoice();
    EXPECT_EQ(Voices(), (std::vector<std::string>{"crash.0", "crash.0", "crash.1"}));
    EXPECT_EQ(sound_->onCrash(), 2);
}

TEST_F(SoundTest, ASavedPositionPastAShortenedListStartsItOver) {
    // Valid positions are 0 to 2. The values are one past the end, far past it, and negative; each
    // one plays the first line and leaves 1.
    for (const int saved : {3, 7, -1}) {
        backend_.ClearPlays();
        saveData_.SaveInt("onCrash", saved);
        sound_->playRandomCrashVoice();
        EXPECT_EQ(Voices(), std::vector<std::string>{"crash.0"}) << saved;
        EXPECT_EQ(sound_->onCrash(), 1) << saved;
    }
}

// A silenced line still takes its turn, so turning the voices back on goes on where a player who
// heard them all along would be.
TEST_F(SoundTest, LinesKeepTheirTurnWithTheVoicesOff) {
    // One list per pass, voices on and then off, each with the exit and crash positions after
    // every round.
    std::vector<std::vector<int>> positions;
    for (const bool voices : {true, false}) {
        SCOPED_TRACE(voices ? "voices on" : "voices off");
        backend_.ClearPlays();
        // Both passes start from the same positions, so their lists can be compared directly.
        saveData_.SaveInt("onExt", 0);
        saveData_.SaveInt("onCrash", 2);
        Switch(SoundSwitch::Voices, voices);
        std::vector<int>& saved = positions.emplace_back();
        for (int i = 0; i < 4; ++i) {
            sound_->playRandomExitVoice();
            sound_->playRandomCrashVoice();
            saved.push_back(sound_->onExt());
            saved.push_back(sound_->onCrash());
        }
        EXPECT_EQ(Voices().size(), voices ? 8u : 0u);
    }
    // Exit positions from 0 run 1, 2, 0, 1 and crash positions from 2 run 0, 1, 2, 0; the list
    // interleaves them.
    EXPECT_EQ(positions[0], (std::vector<int>{1, 0, 2, 1, 0, 2, 1, 0}));
    EXPECT_EQ(positions[1], positions[0]);
}

// Each clip goes by the switch of its kind: the wheel's clips are effects, the rest voices.
TEST_F(SoundTest, ClipsFollowTheSwitchOfTheirKind) {
    struct Case {
        SoundSwitch off;
        std::vector<std::string> heard;
    };
    for (const Case& c :
         {Case{SoundSwitch::Voices, {"spin", "spin_reward"}}, Case{SoundSwitch::Effects, {"pay", "welcome"}},
          Case{SoundSwitch::Music, {"spin", "spin_reward", "pay", "welcome"}}}) {
        SCOPED_TRACE(std::string(SoundSettings::Name(c.off)));
        // Sets every switch in each row, so the one turned off by the previous row comes back on.
        for (SoundSwitch which : SoundSettings::kSwitches) {
            Switch(which, which != c.off);
        }
        backend_.ClearPlays();
        sound_->Play(sound_->SpinStart);
        sound_->Play(sound_->SpinReward);
        sound_->PlayPayVoice();
        sound_->PlayWelcomVoice();
        // One second covers the longest wait, the welcome's. That wait is also why pay comes
        // before welcome in the expected lists.
        runtime_.advance(1.0);
        EXPECT_EQ(Voices(), c.heard);
    }
}

// The music turned off is turned down where it loops and comes back up there; off when the
// scene starts, it does not start until it is turned on.
TEST_F(SoundTest, TheMusicFollowsItsSwitch) {
    // Keeps the id of the voice started in the fixture, so the checks below follow that same
    // playback through the switch.
    const engine::VoiceId music = backend_.PlaysOf("music").at(0).voice;
    Switch(SoundSwitch::Music, false);
    sound_->ApplyMusicVolume();
    // Turned off, the loop goes on at zero volume, so turning it on again needs no restart.
    EXPECT_TRUE(backend_.IsPlaying(music));
    EXPECT_FLOAT_EQ(backend_.VolumeOf(music), 0.0f);
    sound_->PlayLoseVoice();
    // Long enough for the lose voice, which waits a single frame.
    runtime_.advance(0.1);
    EXPECT_EQ(Voices(), std::vector<std::string>{"lose"}) << "the voices are not the music";
    Switch(SoundSwitch::Music, true);
    sound_->ApplyMusicVolume();
    EXPECT_FLOAT_EQ(backend_.VolumeOf(music), 1.0f);
    EXPECT_EQ(backend_.PlaysOf("music").size(), 1u) << "not started over";

    // The second half covers the other path: the switch is already off when a new component has
    // its first frame.
    Switch(SoundSwitch::Music, false);
    runtime_.scene().Destroy(sound_->gameObject());
    backend_.ClearPlays();
    // The next scene's sound: the switches below must reach it, not the one destroyed.
    sound_ = &runtime_.scene().CreateGameObject("Sound").AddComponent<Sound>();
    Sound& again = *sound_;
    // A new component has no settings of its own, and it must get them before its first frame to
    // know that the music is off.
    again.soundSettings.emplace(preferences_, settings_);
    again.Music = Clip("music");
    runtime_.advance(runtime_.frameTime());
    EXPECT_TRUE(backend_.PlaysOf("music").empty());
    Switch(SoundSwitch::Music, true);
    // There is no loop to turn up here, so this call has to start one.
    again.ApplyMusicVolume();
    ASSERT_EQ(backend_.PlaysOf("music").size(), 1u);
    EXPECT_TRUE(backend_.PlaysOf("music")[0].loop);
}

// With English selected, crash and exit lines are skipped before the position is touched: the exit
// position stays 1 and no crash position is written. This differs from voices switched off, where
// the turn still advances.
TEST_F(SoundTest, EnglishHearsNoCrashOrExitLineButEveryOtherVoice) {
    controller_->SetLanguage(LanguageType::English);
    saveData_.SaveInt("onExt", 1);
    sound_->playRandomCrashVoice();
    sound_->playRandomExitVoice();
    EXPECT_TRUE(Voices().empty());
    EXPECT_EQ(saveData_.LoadInt("onExt", -1), 1);
    EXPECT_FALSE(saveData_.HasKey("onCrash"));

    sound_->PlayWelcomVoice();
    sound_->PlayPayVoice();
    sound_->PlayLoseVoice();
    runtime_.advance(1.0);
    // The welcome was asked for first but is heard last because of its longer wait.
    EXPECT_EQ(Voices(), (std::vector<std::string>{"pay", "lose", "welcome"}));
}

TEST_F(SoundTest, TheWelcomeWaitsEightTenthsOfASecondThePayAndLoseVoicesAFrame) {
    // Taken before the requests, so the waits below are measured from the moment of asking.
    const double askedAt = runtime_.clock().time();
    sound_->PlayWelcomVoice();
    sound_->PlayPayVoice();
    sound_->PlayLoseVoice();
    EXPECT_TRUE(Voices().empty()) << "nothing plays in the frame it is asked for";
    runtime_.advance(1.5);
    const double frame = runtime_.frameTime();
    const std::vector<engine::PlayRecord> welcome = backend_.PlaysOf("welcome");
    ASSERT_EQ(welcome.size(), 1u);
    // A voice can only start on a frame, so the welcome falls in the first frame at or after its
    // delay, less than one frame late. The small tolerance absorbs rounding in the summed frame
    // times.
    EXPECT_GE(welcome[0].time - askedAt, Sound::kWelcomeDelay - 1e-9);
    EXPECT_LT(welcome[0].time - askedAt, Sound::kWelcomeDelay + frame);
    for (const char* name : {"pay", "lose"}) {
        const std::vector<engine::PlayRecord> plays = backend_.PlaysOf(name);
        ASSERT_EQ(plays.size(), 1u) << name;
        EXPECT_NEAR(plays[0].time - askedAt, frame, 1e-9) << name;
        EXPECT_TRUE(plays[0].oneShot) << name;
    }
    EXPECT_TRUE(sound_->source->isPlaying()) << "the voices mix over the music";
}

TEST(SoundStartUp, AWelcomeAskedForBeforeTheVoicesFirstFrameStillPlays) {
    engine::Runtime runtime;
    auto& backend = static_cast<engine::HeadlessAudioBackend&>(runtime.services().Add<engine::AudioBackend>(
        std::make_unique<engine::HeadlessAudioBackend>(runtime.clock())));
    // No controller, stores or settings are given here, so the voice must also play without them.
    Sound& sound = runtime.scene().CreateGameObject("Sound").AddComponent<Sound>();
    sound.WelcomVoice = Clip("welcome");
    ASSERT_EQ(Sound::instance, &sound) << "reachable as soon as it exists";
    Sound::instance->PlayWelcomVoice();  // the game controller's first frame, run before this one's
    runtime.advance(1.0);
    EXPECT_EQ(backend.PlaysOf("welcome").size(), 1u);
}

TEST_F(SoundTest, WaitingVoicesAreDroppedWithTheComponent) {
    sound_->PlayWelcomVoice();
    runtime_.scene().Destroy(sound_->gameObject());
    // Longer than the welcome's wait, so a request that outlived its component would be heard
    // here.
    runtime_.advance(1.0);
    EXPECT_TRUE(Voices().empty());
    // The shared pointer is cleared on destruction, so callers cannot reach the destroyed
    // component.
    EXPECT_EQ(Sound::instance, nullptr);
}

// Loads the real clip list and not test clips, so a name missing from the shipped assets fails
// here.
TEST(SoundClips, LoadFromTheShippedClipListByLanguage) {
    const engine::ClipLibrary clips = engine::ClipLibrary::Load(ZELBAR_ASSETS_DIR "/audio/clips.json");
    engine::Runtime runtime;
    Sound& sound = runtime.scene().CreateGameObject("Sound").AddComponent<Sound>();
    // Starts before the first load, so the warning check at the end covers both languages.
    engine::CaptureLog log;
    sound.LoadClips(clips, LanguageType::English);
    EXPECT_EQ(sound.WelcomVoice->name(), "voice.en.welcome");
    EXPECT_EQ(sound.PayVoice->name(), "voice.en.pay");
    // A second load on the same component must replace the first language's clips.
    sound.LoadClips(clips, LanguageType::Persian);
    EXPECT_EQ(sound.LoseVoice->name(), "voice.fa.lose");
    // Asserted before indexing, since reading entry 3 of a shorter list would be undefined.
    ASSERT_EQ(sound.CrashList.size(), 4u);
    EXPECT_EQ(sound.CrashList[3]->name(), "voice.fa.crash.3");
    ASSERT_EQ(sound.ExitList.size(), 4u);
    EXPECT_EQ(sound.Music->name(), "music.main");
    EXPECT_EQ(sound.SpinStart->name(), "effect.spin");
    EXPECT_EQ(sound.SpinReward->name(), "effect.spin_reward");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "every name is in the list";
}

}  // namespace
}  // namespace game
