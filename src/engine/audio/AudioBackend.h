#pragma once
// What plays sound: the SDL2_mixer backend in the desktop game, the headless recorder in tests
// and in `--headless` runs. It is a runtime service, added under this interface:
//
//     runtime.services().Add<engine::AudioBackend>(std::make_unique<engine::HeadlessAudioBackend>(
//         runtime.clock()));
//
// and AudioSource components reach it there (no backend: every source is silent). Each play
// gets a voice of its own, named by a VoiceId, so one-shots mix over whatever already plays.

#include <cstdint>

namespace engine {

class AudioClip;

// 0 names no voice: what Play returns when nothing could play.
using VoiceId = std::uint64_t;

struct PlaySettings {
    float volume = 1.0f;  // 0..1, before the master volume
    float pitch = 1.0f;   // playback rate: 2 plays an octave up in half the time
    bool loop = false;
    bool oneShot = false;  // mixed over the source's own clip (AudioSource::PlayOneShot)
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual VoiceId Play(const AudioClip& clip, const PlaySettings& settings) = 0;
    // Stopping a voice that ended, or 0, does nothing.
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Scales every voice, 0..1.
    virtual void SetMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;
};

}  // namespace engine
