/*
 * Turns a source's settings into plays on the runtime's audio backend, which is looked up again on
 * each call that needs it. The source remembers the voice ids it receives, one for its own clip
 * and a list for one-shots. Volume and mute changes reach those voices through ApplyVolume, while
 * pitch and loop are read only when SettingsFor builds a new play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetPitch(float pitch) {
    if (pitch > 0.0f) {
        pitch_ = pitch;
    }
}

void AudioSource::SetClipVolume(float volume) {
    clipVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::Play() {
    AudioBackend* backend = Backend();
    if (backend == nullptr) {
        return;
    }
    // The old voice must stop before its id is overwritten, or nothing here could reach it again.
    // A null clip leaves the id at 0.
    backend->Stop(voice_);
    voice_ = clip_ ? backend->Play(*clip_, SettingsFor(clipVolume_, false)) : 0;
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    AudioBackend* backend = Backend();
    if (backend == nullptr || !clip) {
        return;
    }
    // Ended one-shots are pruned before each new one, so the list does not grow with every play.
    std::erase_if(oneShots_, [backend](const OneShot& shot) { return !backend->IsPlaying(shot.voice); });
    const VoiceId voice = backend->Play(*clip, SettingsFor(volumeScale, true));
    if (voice != 0) {
        // The scale is kept so that ApplyVolume can recompute this voice later: scale 0.5 at
        // source volume 0.8 gives 0.4.
        oneShots_.push_back(OneShot{voice, volumeScale});
    }
}

void AudioSource::Stop() {
    if (AudioBackend* backend = Backend(); backend != nullptr) {
        backend->Stop(voice_);
        for (const OneShot& shot : oneShots_) {
            backend->Stop(shot.voice);
        }
    }
    voice_ = 0;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const AudioBackend* backend = Backend();
    return backend != nullptr && voice_ != 0 && backend->IsPlaying(voice_);
}

void AudioSource::OnDisable() {
    Stop();
}

AudioBackend* AudioSource::Backend() const {
    return runtime().services().Get<AudioBackend>();
}

PlaySettings AudioSource::SettingsFor(float volumeScale, bool oneShot) const {
    PlaySettings settings;
    settings.volume = AudibleVolume(volumeScale);
    settings.pitch = pitch_;
    settings.loop = loop_ && !oneShot;
    settings.oneShot = oneShot;
    return settings;
}

float AudioSource::AudibleVolume(float volumeScale) const {
    return mute_ ? 0.0f : std::clamp(volume_ * volumeScale, 0.0f, 1.0f);
}

void AudioSource::ApplyVolume() {
    AudioBackend* backend = Backend();
    if (backend == nullptr) {
        return;
    }
    backend->SetVolume(voice_, AudibleVolume(clipVolume_));
    for (const OneShot& shot : oneShots_) {
        backend->SetVolume(shot.voice, AudibleVolume(shot.volumeScale));
    }
}

}  // namespace engine
