/*
 * Simulates playback against the game clock and keeps a bounded log of what was started. Play
 * creates both a voice, which answers IsPlaying and VolumeOf until it ends or is stopped, and a
 * separate record, which stays until it is taken or pushed out by newer ones. Stopping a voice
 * therefore leaves its record in place.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include "engine/GameClock.h"
#include "engine/audio/AudioClip.h"

#include <iterator>

namespace engine {

VoiceId HeadlessAudioBackend::Play(const AudioClip& clip, const PlaySettings& settings) {
    // Forget voices that have ended, so a long run keeps only what still plays.
    std::erase_if(voices_, [this](const auto& entry) { return !IsPlaying(entry.first); });
    const VoiceId voice = nextVoice_++;
    // A pitch of 0 or below counts as 1 here, which avoids dividing by zero; a 2 s clip at pitch 2
    // lasts 1 s. The record below keeps the pitch as requested.
    const double pitch = settings.pitch > 0.0f ? settings.pitch : 1.0;
    voices_[voice] = Voice{clock_.time(), clip.length() / pitch, settings.volume, settings.loop};
    plays_.push_back(PlayRecord{voice, clip.name(), clock_.time(), settings.volume, settings.pitch,
                                settings.loop, settings.oneShot});
    while (plays_.size() > keptPlays_) {
        plays_.pop_front();
        ++dropped_;
    }
    return voice;
}

void HeadlessAudioBackend::Stop(VoiceId voice) {
    voices_.erase(voice);
}

bool HeadlessAudioBackend::IsPlaying(VoiceId voice) const {
    const auto found = voices_.find(voice);
    if (found == voices_.end()) {
        return false;
    }
    const Voice& playing = found->second;
    // The comparison is strict, so a clip of length 0 is already over at its start time.
    return playing.loop || clock_.time() < playing.start + playing.duration;
}

void HeadlessAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (const auto found = voices_.find(voice); found != voices_.end()) {
        found->second.volume = volume;
    }
}

std::vector<PlayRecord> HeadlessAudioBackend::PlaysOf(std::string_view clip) const {
    std::vector<PlayRecord> matching;
    for (const PlayRecord& record : plays_) {
        if (record.clip == clip) {
            matching.push_back(record);
        }
    }
    return matching;
}

HeadlessAudioBackend::TakenPlays HeadlessAudioBackend::TakePlays() {
    TakenPlays taken{{std::make_move_iterator(plays_.begin()), std::make_move_iterator(plays_.end())},
                     dropped_};
    // Moving the elements out leaves emptied records in the deque, so it must be cleared. The drop
    // count restarts with it.
    plays_.clear();
    dropped_ = 0;
    return taken;
}

float HeadlessAudioBackend::VolumeOf(VoiceId voice) const {
    // The IsPlaying check also guarantees that the entry exists, so at() cannot throw.
    return IsPlaying(voice) ? voices_.at(voice).volume : 0.0f;
}

}  // namespace engine
