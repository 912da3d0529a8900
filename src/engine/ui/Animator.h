#pragma once
// Plays named UI animations on its object and its children. It knows the built-in clips from the
// start (BuiltinAnimationClips.h) and any the scene adds (AddClip, which replaces a clip of the
// same name). A trigger plays the clip of the same name, or the clip MapTrigger assigned to it;
// Play starts a clip by name. A clip starts over when played again, holds its last pose when it
// ends (or loops), and runs in game time: it freezes with the clock and finishes on the first
// frame at or past its duration.
//
// Triggers also work while the object is inactive: the clip's first pose is set at once and it
// runs once the object is active.
//
//     popup.GetComponent<Animator>()->SetTrigger("Show");
//     EXPECT_EQ(animator.currentState(), "Show");

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/AnimationClip.h"

namespace engine {

class Animator : public Component {
public:
    Animator();

    void AddClip(AnimationClip clip);
    bool HasClip(const std::string& name) const { return clips_.count(name) > 0; }
    void MapTrigger(std::string trigger, std::string clip) {
        triggers_[std::move(trigger)] = std::move(clip);
    }

    // A trigger without a clip logs a warning and changes nothing.
    void SetTrigger(const std::string& trigger);
    void Play(const std::string& clip);

    // "" before anything played.
    const std::string& currentState() const { return state_; }
    // Seconds into the current clip, and that as a fraction of its duration (1 once it ended;
    // loops count whole cycles: 2.5 is halfway through the third).
    float stateTime() const;
    float normalizedTime() const;
    bool isPlaying() const;

protected:
    void Update() override;

private:
    struct Rest {
        std::string path;
        AnimatedProperty property;
        Vector4 value;
    };

    void Sample(float seconds);
    void Apply(const AnimationTrack& track, const Vector4& value);
    Vector4 Read(const AnimationTrack& track) const;
    GameObject* Target(const std::string& path) const;
    const Vector4& RestValue(const AnimationTrack& track);

    std::map<std::string, AnimationClip> clips_;
    std::map<std::string, std::string> triggers_;
    std::string state_;
    AnimationClip playing_;  // the current clip, first keys of "from current" tracks filled in
    double startedAt_ = 0.0;
    std::vector<Rest> rests_;
};

}  // namespace engine
