#pragma once
// The desktop game's sound: engine::AudioBackend on SDL2_mixer. Each play gets a mixer channel
// of its own (more are allocated when all are busy, up to kMaxChannels); a clip is decoded the
// first time it plays and kept. Pitch is a playback rate, which the mixer does not offer: a
// pitched play gets a band-limited resampled copy of the clip (PitchShift.h), kept per pitch step
// (the bounce sounds ask for a handful of pitches, over and over).
//
// Without an audio device the backend only logs it and stays silent: Play returns 0 and nothing
// counts as playing, so the game goes on unchanged. With SDL_AUDIODRIVER=disk the mixed sound is
// written to the file SDL_DISKAUDIOFILE names, which is how tests hear it.
//
// Main thread only, like the rest of the game.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace render {

class MixerAudioBackend final : public engine::AudioBackend {
public:
    static constexpr int kFirstChannels = 16;
    static constexpr int kMaxChannels = 64;

    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    // False when no device could be opened (the backend is then silent).
    bool HasDevice() const { return open_; }

    engine::VoiceId Play(const engine::AudioClip& clip, const engine::PlaySettings& settings) override;
    void Stop(engine::VoiceId voice) override;
    bool IsPlaying(engine::VoiceId voice) const override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override;
    float masterVolume() const override { return masterVolume_; }

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    struct Channel {
        engine::VoiceId voice = 0;
        float volume = 1.0f;
    };

    // nullptr (logged once) when the file cannot be decoded.
    Mix_Chunk* Chunk(const std::string& path, float pitch);
    ChunkPtr Resample(const Mix_Chunk& source, float pitch) const;
    int FindChannel(engine::VoiceId voice) const;
    void ApplyVolume(int channel) const;

    bool open_ = false;
    bool sixteenBit_ = false;
    int frequency_ = 0;
    int channelsPerFrame_ = 0;
    float masterVolume_ = 1.0f;
    std::map<std::string, ChunkPtr> chunks_;  // by path and pitch step; nullptr: cannot be decoded
    std::vector<Channel> channels_;
    engine::VoiceId nextVoice_ = 1;
};

}  // namespace render
