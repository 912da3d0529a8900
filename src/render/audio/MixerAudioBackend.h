#pragma once
// The desktop game's sound: engine::AudioBackend on SDL2_mixer. Each play gets a mixer channel
// of its own (more are allocated when all are busy, up to kMaxChannels); a clip is decoded the
// first time it plays and kept. Pitch is a playback rate, which the mixer does not offer: a
// pitched play gets a resampled copy of the clip, kept per pitch step (the bounce sounds ask for
// a handful of pitches, over and over).
//
// Without an audio device the backend only logs it and stays silent: Play returns 0 and nothing
// counts as playing, so the game goes on unchanged. With SDL_AUDIODRIVER=disk the mixed sound is
// written to the file SDL_DISKAUDIOFILE names, which is how tests hear it.
//
// Opening the device (connecting to the sound server, often a wait of tens of milliseconds)
// runs on a thread of its own from construction, off the path to the first frame; the first
// call that needs the device waits for it. The volume set before then is applied when it opens.
//
// Main thread only, like the rest of the game.

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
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

    // False when no device could be opened (the backend is then silent). Waits for the opening.
    bool HasDevice() const;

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
    // Runs on the opening thread: sets the device's fields and leaves its log lines in `said_`.
    void OpenDevice();
    // Joins the opening thread once and logs what it said; every use of the mixer comes after it.
    void WaitForDevice() const;
    // Whether the device is still being opened: then nothing plays yet and the mixer is the thread's.
    bool Opening() const { return opener_.joinable(); }
    Mix_Chunk* Chunk(const std::string& path, float pitch);
    ChunkPtr Resample(const Mix_Chunk& source, float pitch) const;
    int FindChannel(engine::VoiceId voice) const;
    void ApplyVolume(int channel) const;

    std::vector<std::pair<bool, std::string>> said_;  // (a warning?, text), logged on the main thread
    bool open_ = false;
    bool sixteenBit_ = false;
    int frequency_ = 0;
    int channelsPerFrame_ = 0;
    float masterVolume_ = 1.0f;
    std::map<std::string, ChunkPtr> chunks_;  // by path and pitch step; nullptr: cannot be decoded
    std::vector<Channel> channels_;
    engine::VoiceId nextVoice_ = 1;
    // Last, so that it starts once every field it writes exists.
    mutable std::thread opener_;
};

}  // namespace render
