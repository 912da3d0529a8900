#pragma once
// The audio backend of tests and headless runs: it plays nothing and records every play with
// the game time it started at, so a test can assert "the welcome voice started 0.8 s later".
//
// A voice counts as playing from its start until the clip's length (divided by its pitch) has
// passed in game time, or for ever when it loops, unless stopped. Clip lengths come from the
// files' headers (ClipLibrary); a clip of unknown length is over at once.
//
// The record holds only what no reader has taken yet: a reader (the scripted run's `state` line)
// takes the plays with TakePlays, and at most kKeptPlays wait to be taken, the oldest dropped
// first and counted. A run that nobody reads, thousands of levels of autoplay, so keeps its
// memory flat instead of growing by every bounce and horn.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class GameClock;

struct PlayRecord {
    VoiceId voice = 0;
    std::string clip;
    double time = 0.0;  // game time of the start
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
};

class HeadlessAudioBackend final : public AudioBackend {
public:
    // Far more than a scripted run plays between two `state` lines (a level plays about a
    // hundred sounds), small enough to be nothing beside the scene.
    static constexpr std::size_t kKeptPlays = 4096;

    struct TakenPlays {
        std::vector<PlayRecord> plays;  // in order
        std::size_t dropped = 0;        // older plays since the previous take that were not kept
    };

    explicit HeadlessAudioBackend(const GameClock& clock, std::size_t keptPlays = kKeptPlays)
        : clock_(clock), keptPlays_(keptPlays) {}

    VoiceId Play(const AudioClip& clip, const PlaySettings& settings) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    float masterVolume() const override { return masterVolume_; }

    // The plays not yet taken, in order.
    const std::deque<PlayRecord>& plays() const { return plays_; }
    std::vector<PlayRecord> PlaysOf(std::string_view clip) const;
    // Hands over the plays not yet taken and forgets them.
    TakenPlays TakePlays();
    // The voice's volume now (after SetVolume), or 0 for a voice that is not playing.
    float VolumeOf(VoiceId voice) const;
    void ClearPlays() { TakePlays(); }

private:
    struct Voice {
        double start = 0.0;
        double duration = 0.0;
        float volume = 1.0f;
        bool loop = false;
    };

    const GameClock& clock_;
    std::size_t keptPlays_;
    std::unordered_map<VoiceId, Voice> voices_;  // started and not stopped
    std::deque<PlayRecord> plays_;
    std::size_t dropped_ = 0;
    VoiceId nextVoice_ = 1;
    float masterVolume_ = 1.0f;
};

}  // namespace engine
