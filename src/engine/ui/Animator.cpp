/*
 * Runs one clip at a time by writing sampled values into the target objects. Play copies the
 * chosen clip into playing_, fills in the first keys that depend on current values, records the
 * start time and applies the first pose; Update then samples at the elapsed clock time. Sample
 * turns that time into a position in the clip, and Apply writes each track's value to its
 * property. Read is the counterpart of Apply, and RestValue keeps what it read as the base for
 * relative tracks.
 */
#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/BuiltinAnimationClips.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Animator::Animator() {
    for (AnimationClip& clip : BuiltinAnimationClips()) {
        AddClip(std::move(clip));
    }
}

void Animator::AddClip(AnimationClip clip) {
    // The name is copied first because moving the clip also empties the string that serves as its
    // key.
    const std::string name = clip.name;
    clips_[name] = std::move(clip);
}

void Animator::SetTrigger(const std::string& trigger) {
    const auto mapped = triggers_.find(trigger);
    const std::string& clip = mapped != triggers_.end() ? mapped->second : trigger;
    // Checked here as well as in Play so that the warning names the trigger, not the clip it maps
    // to.
    if (!HasClip(clip)) {
        Log::Warning("Animator", gameObject().name() + " has no animation for trigger " + trigger);
        return;
    }
    Play(clip);
}

void Animator::Play(const std::string& clip) {
    const auto found = clips_.find(clip);
    if (found == clips_.end()) {
        Log::Warning("Animator", gameObject().name() + " has no animation " + clip);
        return;
    }
    state_ = clip;
    // Playing a copy keeps the stored clip unchanged when first keys are overwritten below, so
    // each new start reads current values afresh. It also means AddClip does not alter a clip
    // already running.
    playing_ = found->second;
    for (AnimationTrack& track : playing_.tracks) {
        // The missing child is reported once per start; Sample skips such tracks silently on each
        // frame.
        if (Target(track.path) == nullptr) {
            Log::Warning("Animator",
                         "animation " + clip + " of " + gameObject().name() + " finds no " + track.path);
            continue;
        }
        if (track.fromCurrent && !track.keys.empty()) {
            const Vector4 current = Read(track);
            // Sample adds the rest value to relative tracks, so it is subtracted here. With a rest
            // x of 100 and a current x of 130, the key becomes 30 and the first pose lands on 130
            // again.
            track.keys.front().value = track.relativeToRest ? current - RestValue(track) : current;
        }
    }
    startedAt_ = runtime().clock().time();
    Sample(0.0f);
}

float Animator::stateTime() const {
    // The subtraction is done in double and only the difference is narrowed, which keeps precision
    // when the clock has run for long.
    return state_.empty() ? 0.0f : static_cast<float>(runtime().clock().time() - startedAt_);
}

float Animator::normalizedTime() const {
    const float duration = playing_.Duration();
    if (state_.empty()) {
        return 0.0f;
    }
    if (duration <= 0.0f) {
        return 1.0f;
    }
    const float cycles = stateTime() / duration;
    return playing_.loop ? cycles : std::fmin(cycles, 1.0f);
}

bool Animator::isPlaying() const {
    // Uses the same tolerance as Sample, so a clip counts as finished at the time its pose snaps
    // to the end.
    return !state_.empty() &&
           (playing_.loop || stateTime() + GameClock::kTimeTolerance < playing_.Duration());
}

void Animator::Update() {
    // state_ is not cleared when a clip ends, so the last pose is written again on each update and
    // overrides changes made elsewhere to the same properties.
    if (!state_.empty()) {
        Sample(stateTime());
    }
}

void Animator::Sample(float seconds) {
    const float duration = playing_.Duration();
    float at = seconds;
    if (playing_.loop && duration > 0.0f) {
        // A 2 s loop at 5 s samples at 1 s. At exactly 2 s it is back at 0, so the end pose itself
        // is not sampled.
        at = std::fmod(seconds, duration);
    } else if (seconds + GameClock::kTimeTolerance >= duration) {
        at = duration;
    }
    for (const AnimationTrack& track : playing_.tracks) {
        if (Target(track.path) != nullptr) {
            const Vector4 value = SampleTrack(track, at);
            Apply(track, track.relativeToRest ? RestValue(track) + value : value);
        }
    }
}

// The path must resolve, since the target is dereferenced unchecked; Sample tests it just before.
// Read expects the same of its callers.
void Animator::Apply(const AnimationTrack& track, const Vector4& value) {
    GameObject& target = *Target(track.path);
    switch (track.property) {
        case AnimatedProperty::AnchoredPosition:
            if (RectTransform* rect = target.GetComponent<RectTransform>()) {
                rect->SetAnchoredPosition({value.x, value.y});
            }
            break;
        case AnimatedProperty::Scale:
            target.transform().SetLocalScale({value.x, value.y, value.z});
            break;
        case AnimatedProperty::GroupAlpha: {
            CanvasGroup* group = target.GetComponent<CanvasGroup>();
            (group != nullptr ? *group : target.AddComponent<CanvasGroup>()).SetAlpha(value.x);
            break;
        }
        case AnimatedProperty::GraphicColor:
            // Colours every Graphic on the target, while Read takes the colour of a single one.
            for (Graphic* graphic : target.GetComponents<Graphic>()) {
                graphic->SetColor(value);
            }
            break;
    }
}

// Components are laid out as Apply expects them, with unused ones at 0. A target without a
// CanvasGroup reads as alpha 1, and none is added here.
Vector4 Animator::Read(const AnimationTrack& track) const {
    const GameObject& target = *Target(track.path);
    switch (track.property) {
        case AnimatedProperty::AnchoredPosition:
            if (const RectTransform* rect = target.GetComponent<RectTransform>()) {
                return Vector4(rect->anchoredPosition(), 0.0f, 0.0f);
            }
            return Vector4(0.0f);
        case AnimatedProperty::Scale:
            return Vector4(target.transform().LocalScale(), 0.0f);
        case AnimatedProperty::GroupAlpha: {
            const CanvasGroup* group = target.GetComponent<CanvasGroup>();
            return Vector4(group != nullptr ? group->alpha() : 1.0f, 0.0f, 0.0f, 0.0f);
        }
        case AnimatedProperty::GraphicColor: {
            const Graphic* graphic = target.GetComponent<Graphic>();
            return graphic != nullptr ? graphic->color() : Color(1.0f);
        }
    }
    return Vector4(0.0f);
}

GameObject* Animator::Target(const std::string& path) const {
    if (path.empty()) {
        return &gameObject();
    }
    Transform* found = transform().Find(path);
    return found != nullptr ? &found->gameObject() : nullptr;
}

// The first request for a path and property stores the value found at that moment, and later ones
// return it even after the property has moved. The reference holds only until another rest value
// is added, as the vector may reallocate.
const Vector4& Animator::RestValue(const AnimationTrack& track) {
    for (const Rest& rest : rests_) {
        if (rest.path == track.path && rest.property == track.property) {
            return rest.value;
        }
    }
    rests_.push_back(Rest{track.path, track.property, Read(track)});
    return rests_.back().value;
}

}  // namespace engine
