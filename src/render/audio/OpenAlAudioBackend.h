#pragma once
// The browser build's sound: engine::AudioBackend on emscripten's OpenAL, which plays through the
// page's Web Audio. Each play gets an OpenAL source of its own (more are made when all are busy,
// up to kMaxSources); a clip is decoded from its OGG file by stb_vorbis the first time it plays
// and kept as a buffer. Pitch is OpenAL's own playback rate (AL_PITCH), so no resampled copies are
// made; the master volume is the listener's gain.
//
// A phone's browser plays nothing before the player's first touch, click or key: the page's
// AudioContext starts suspended and is resumed inside that gesture (a listener of our own, since
// emscripten's waits for touchstart, which a browser does not count as a gesture). Until then a
// loop (the music) is started and heard from the gesture on, while one-shots are dropped (Play
// returns 0, as without a device): played later they would all sound at once.
//
// Without an audio device the backend logs it once and stays silent. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace render {

class OpenAlAudioBackend final : public engine::AudioBackend {
public:
    static constexpr int kFirstSources = 16;
    static constexpr int kMaxSources = 64;

    OpenAlAudioBackend();
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    // False when no device could be opened (the backend is then silent).
    bool HasDevice() const { return context_ != nullptr; }

    engine::VoiceId Play(const engine::AudioClip& clip, const engine::PlaySettings& settings) override;
    void Stop(engine::VoiceId voice) override;
    bool IsPlaying(engine::VoiceId voice) const override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override;
    float masterVolume() const override { return masterVolume_; }

private:
    struct Source {
        unsigned id = 0;  // the OpenAL source
        engine::VoiceId voice = 0;
    };

    // The clip's buffer, decoded at its first play; 0 (logged once) when it cannot be decoded.
    unsigned Buffer(const std::string& path);
    // A source that plays nothing, made when none is free; nullptr when kMaxSources all play.
    Source* FreeSource();
    const Source* Find(engine::VoiceId voice) const;
    bool Playing(unsigned source) const;

    void* device_ = nullptr;   // ALCdevice*, kept out of this header
    void* context_ = nullptr;  // ALCcontext*
    float masterVolume_ = 1.0f;
    std::map<std::string, unsigned> buffers_;
    std::vector<Source> sources_;
    engine::VoiceId nextVoice_ = 1;
};

}  // namespace render
