#pragma once
// A component that plays clips through the runtime's AudioBackend (none: it is silent).
//
//   Play()                 plays `clip` on the source's own voice; a second Play restarts it.
//   PlayOneShot(c, scale)  plays `c` once on a voice of its own, mixed over whatever plays;
//                          it interrupts nothing and Play does not cut it off.
//   Stop()                 stops the own clip and every one-shot still sounding.
//   isPlaying()            the own clip is sounding (one-shots do not count).
//
// The own clip plays at `clipVolume` times the source's volume, one-shots at their own scale, so
// one source can carry a loop and clips of other kinds at volumes of their own (the music under
// the voices). Volume, clip volume and mute apply at once to what is sounding; pitch and loop apply from the
// next play (the mixer resamples a clip when it starts). A source on an object that goes inactive, or that is
// disabled or destroyed, falls silent.

#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource : public Component {
public:
    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    // A pitch of 0 or below is ignored: it would never finish.
    void SetPitch(float pitch);
    float clipVolume() const { return clipVolume_; }
    // Clamped to 0..1.
    void SetClipVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    void Play();
    // A null clip plays nothing. `volumeScale` multiplies the source's volume.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    void Stop();
    bool isPlaying() const;

protected:
    void OnDisable() override;

private:
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };

    AudioBackend* Backend() const;
    PlaySettings SettingsFor(float volumeScale, bool oneShot) const;
    float AudibleVolume(float volumeScale) const;
    void ApplyVolume();

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float clipVolume_ = 1.0f;
    bool mute_ = false;
    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;  // may hold ended ones until the next PlayOneShot
};

}  // namespace engine
