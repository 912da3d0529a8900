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
// Opening the device (loading the sound server's libraries and connecting to it, tens of
// milliseconds) is kept off the path to the first frame: the window calls StartOpening once its
// first frame is on the screen, which opens it on a thread of its own (a thread from the start
// would still slow the frame, its library loading queued with the GL driver's). The first play
// waits for it, or opens it then where nothing started it. A volume set before is applied then.
//
// Main thread only, like the rest of the game.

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

    // Begins opening the device on a thread (once; later calls do nothing).
    void StartOpening();
    // False when no device could be opened (the backend is then silent). Waits for the opening.
    bool HasDevice();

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
    enum class Device { NotStarted, Opening, Ready };

    // Sets the device's fields and leaves its log lines in `said_` (on the opening thread).
    void OpenDevice();
    // Opens the device or joins the opening thread, then logs what it said; every use of the
    // mixer comes after it.
    void WaitForDevice();
    // Until the device is ready nothing plays, and while it opens the mixer is the thread's.
    bool Ready() const { return device_ == Device::Ready; }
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
    Device device_ = Device::NotStarted;
    std::thread opener_;
};

}  // namespace render
