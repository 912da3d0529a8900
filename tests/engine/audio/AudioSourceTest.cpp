/*
 * Drives an audio source through a runtime whose clock moves by explicit advances, and checks what
 * reaches a headless backend instead of listening to sound. A call on the source becomes a play
 * record holding time, pitch, volume and a voice id; that id is then used to ask whether the voice
 * still sounds and how loud it is now. The record is what was asked for at the start, the voice
 * query is the present state, so tests of later changes use the query. Time has to be advanced
 * before an ending can be seen.
 */
#include "engine/audio/AudioSource.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/audio/HeadlessAudioBackend.h"

namespace engine {
namespace {

// A source on its own object, the headless backend as the runtime's audio, and two clips of
// known length.
class AudioSourceTest : public ::testing::Test {
protected:
    // The runtime takes over the backend and hands back a reference to the interface; the cast
    // recovers the concrete type, which has the recording queries. Sharing the runtime's clock is
    // what makes recorded times and endings follow advance().
    AudioSourceTest()
        : backend(static_cast<HeadlessAudioBackend&>(runtime.services().Add<AudioBackend>(
              std::make_unique<HeadlessAudioBackend>(runtime.clock())))) {}

    // Members are built in this order and destroyed in reverse, so the runtime must stay first:
    // the backend, the object and its source are all obtained from it.
    Runtime runtime;
    HeadlessAudioBackend& backend;
    GameObject& object = runtime.scene().CreateGameObject("speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
    AudioClipPtr music = std::make_shared<const AudioClip>("music", "music.ogg", 10.0);
    AudioClipPtr voice = std::make_shared<const AudioClip>("voice", "voice.ogg", 1.0);
};

TEST_F(AudioSourceTest, PlayRecordsTheClipAtItsGameTimeAndASecondPlayRestartsIt) {
    source.SetClip(music);
    source.SetPitch(1.25f);
    source.SetVolume(0.5f);
    runtime.advance(0.5);
    source.Play();
    runtime.advance(1.0);
    source.Play();

    const auto plays = backend.PlaysOf("music");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_NEAR(plays[0].time, 0.5, 1e-9);
    // The second start falls at 0.5 + 1.0 = 1.5 s, well within the ten-second clip, so it cuts a
    // voice that was still sounding.
    EXPECT_NEAR(plays[1].time, 1.5, 1e-9);
    EXPECT_FLOAT_EQ(plays[1].pitch, 1.25f);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.5f);
    EXPECT_FALSE(plays[1].oneShot);
    EXPECT_FALSE(backend.IsPlaying(plays[0].voice));
    EXPECT_TRUE(backend.IsPlaying(plays[1].voice));
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, AOneShotMixesOverTheLoopAndNeitherCutsTheOtherOff) {
    source.SetClip(music);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(voice, 0.5f);
    source.PlayOneShot(voice);

    ASSERT_EQ(backend.plays().size(), 3u);
    const PlayRecord& firstShot = backend.plays()[1];
    EXPECT_TRUE(firstShot.oneShot);
    EXPECT_FALSE(firstShot.loop);  // a one-shot never loops, whatever the source says
    EXPECT_FLOAT_EQ(firstShot.volume, 0.5f);
    EXPECT_TRUE(backend.IsPlaying(firstShot.voice));
    EXPECT_TRUE(backend.IsPlaying(backend.plays()[2].voice));

    // Restarting the own clip leaves the one-shots sounding; they end after their length.
    source.Play();
    EXPECT_TRUE(backend.IsPlaying(firstShot.voice));
    // Both shots started at time zero and last 1.0 s at the default pitch, so this advance brings
    // them exactly to their end.
    runtime.advance(1.0);
    EXPECT_FALSE(backend.IsPlaying(firstShot.voice));
    runtime.advance(60.0);
    EXPECT_TRUE(source.isPlaying());  // the loop goes on past its length
}

TEST_F(AudioSourceTest, AClipEndsAfterItsLengthDividedByThePitch) {
    source.SetClip(voice);
    source.SetPitch(2.0f);
    source.Play();
    // One second of clip at pitch 2 sounds for 0.5 s: 0.45 s is just before the end, 0.55 s just
    // after.
    runtime.advance(0.45);
    EXPECT_TRUE(source.isPlaying());
    runtime.advance(0.1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachWhatIsSounding) {
    source.SetClip(music);
    source.Play();
    source.PlayOneShot(voice, 0.5f);
    const VoiceId own = backend.plays()[0].voice;
    const VoiceId shot = backend.plays()[1].voice;

    source.SetVolume(0.8f);
    EXPECT_FLOAT_EQ(backend.VolumeOf(own), 0.8f);
    // The shot keeps the scale it was started with and the source volume multiplies it: 0.8 * 0.5
    // = 0.4.
    EXPECT_FLOAT_EQ(backend.VolumeOf(shot), 0.4f);
    source.SetMute(true);
    EXPECT_FLOAT_EQ(backend.VolumeOf(own), 0.0f);
    EXPECT_TRUE(backend.IsPlaying(own));  // muted, not stopped
    source.SetMute(false);
    EXPECT_FLOAT_EQ(backend.VolumeOf(shot), 0.4f);

    // The own clip's share turns the loop down under the one-shots without touching them.
    source.SetClipVolume(0.0f);
    EXPECT_FLOAT_EQ(backend.VolumeOf(own), 0.0f);
    EXPECT_TRUE(backend.IsPlaying(own));
    EXPECT_FLOAT_EQ(backend.VolumeOf(shot), 0.4f);
    source.SetClipVolume(0.5f);
    // Source volume times the clip's share, 0.8 * 0.5 = 0.4; the shot's equal value comes from its
    // own scale.
    EXPECT_FLOAT_EQ(backend.VolumeOf(own), 0.4f);
    source.Play();
    EXPECT_FLOAT_EQ(backend.plays().back().volume, 0.4f) << "a restart keeps the share";
}

TEST_F(AudioSourceTest, StopAndDeactivationSilenceEverything) {
    source.SetClip(music);
    source.Play();
    source.PlayOneShot(voice);
    source.Stop();
    for (const PlayRecord& play : backend.plays()) {
        EXPECT_FALSE(backend.IsPlaying(play.voice)) << play.clip;
    }

    // Start again so that deactivation has voices to silence; the loop below also goes over the
    // records from before the Stop.
    source.Play();
    source.PlayOneShot(voice);
    object.SetActive(false);
    for (const PlayRecord& play : backend.plays()) {
        EXPECT_FALSE(backend.IsPlaying(play.voice)) << play.clip;
    }
}

TEST_F(AudioSourceTest, NullClipsAndAMissingBackendPlayNothing) {
    // No clip has been set yet, so this is the null case for the source's own clip.
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(backend.plays().empty());
    EXPECT_FALSE(source.isPlaying());

    // The services own the backend, so from here on the fixture's reference must not be used; the
    // remaining check asks the source instead.
    runtime.services().Remove<AudioBackend>();
    source.SetClip(music);
    source.Play();
    source.PlayOneShot(voice);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace engine
