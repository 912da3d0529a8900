#include "engine/audio/HeadlessAudioBackend.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameClock.h"
#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

std::vector<std::string> Names(const std::vector<PlayRecord>& plays) {
    std::vector<std::string> names;
    for (const PlayRecord& play : plays) {
        names.push_back(play.clip);
    }
    return names;
}

// What the recorder keeps is what no reader has taken, and never more than its bound: a run that
// nobody reads stays the same size however long it plays, and a reader hears of what was dropped.
TEST(HeadlessAudioBackend, KeepsOnlyTheUntakenPlaysAndAtMostItsBound) {
    GameClock clock;
    HeadlessAudioBackend recorder(clock, 3);
    const AudioClip loop("music", "music.ogg", 10.0);
    const AudioClip shot("bounce", "bounce.ogg", 0.1);
    PlaySettings looping;
    looping.loop = true;
    const VoiceId music = recorder.Play(loop, looping);
    for (int i = 0; i < 4; ++i) {
        recorder.Play(shot, {});
    }
    EXPECT_EQ(recorder.plays().size(), 3u);

    HeadlessAudioBackend::TakenPlays taken = recorder.TakePlays();
    EXPECT_EQ(Names(taken.plays), (std::vector<std::string>{"bounce", "bounce", "bounce"}));
    EXPECT_EQ(taken.dropped, 2u) << "the loop and the first bounce went, oldest first";
    EXPECT_TRUE(recorder.plays().empty());
    EXPECT_TRUE(recorder.IsPlaying(music)) << "forgetting a play does not stop its voice";

    recorder.Play(shot, {});
    taken = recorder.TakePlays();
    EXPECT_EQ(taken.plays.size(), 1u);
    EXPECT_EQ(taken.dropped, 0u) << "the count starts over at each take";

    // Ten thousand plays nobody takes leave the default bound's worth.
    HeadlessAudioBackend unread(clock);
    for (int i = 0; i < 10000; ++i) {
        unread.Play(shot, {});
    }
    EXPECT_EQ(unread.plays().size(), HeadlessAudioBackend::kKeptPlays);
}

}  // namespace
}  // namespace engine
