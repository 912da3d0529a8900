/*
 * Finds a clip's length and evaluates a track at a given time, blending between the two keys
 * around it.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>

namespace engine {

float AnimationClip::Duration() const {
    float duration = 0.0f;
    for (const AnimationTrack& track : tracks) {
        if (!track.keys.empty()) {
            duration = std::max(duration, track.keys.back().time);
        }
    }
    return duration;
}

Vector4 SampleTrack(const AnimationTrack& track, float seconds) {
    const std::vector<Keyframe>& keys = track.keys;
    if (keys.empty()) {
        return Vector4(0.0f);
    }
    if (seconds <= keys.front().time) {
        return keys.front().value;
    }
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const Keyframe& from = keys[i];
        const Keyframe& to = keys[i + 1];
        // The strict comparison makes the later of two keys at the same time win from that moment,
        // giving a jump. Between keys at 1 s and 2 s, 1.25 s passes 0.25 to the easing curve.
        if (seconds < to.time) {
            const float span = to.time - from.time;
            const float progress = span > 0.0f ? Evaluate(from.ease, (seconds - from.time) / span) : 1.0f;
            return from.value + (to.value - from.value) * progress;
        }
    }
    return keys.back().value;
}

}  // namespace engine
