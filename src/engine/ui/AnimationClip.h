#pragma once
// A small UI animation as data: tracks that drive one property of the animator's object or of a
// child named by path ("Star3"), each through keyframes in seconds. Between two keys the value
// moves along the earlier key's easing curve; before the first key it holds the first value,
// after the last the last one.
//
// Values are Vector4s read per property: AnchoredPosition (x, y), Scale (x, y, z of the local
// scale), GroupAlpha (x; a CanvasGroup is added to the target if it has none) and GraphicColor
// (r, g, b, a of the target's Image or Text). A track relative to rest adds its values to the
// property's value before the animator first moved it (a slide "from 1200 units to the left of
// where the panel was laid out"); a track from current replaces its first key's value with the
// property's value when the clip starts (a fade out from whatever alpha it has).

#include <string>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace engine {

enum class AnimatedProperty { AnchoredPosition, Scale, GroupAlpha, GraphicColor };

struct Keyframe {
    float time = 0.0f;
    Vector4 value{0.0f};
    Ease ease = Ease::Linear;  // toward the next key
};

struct AnimationTrack {
    std::string path;  // "" is the animator's own object
    AnimatedProperty property = AnimatedProperty::Scale;
    std::vector<Keyframe> keys;  // by ascending time
    bool relativeToRest = false;
    bool fromCurrent = false;
};

struct AnimationClip {
    std::string name;
    std::vector<AnimationTrack> tracks;
    bool loop = false;

    // The time of the last key of any track.
    float Duration() const;
};

// The value of `track` at `seconds` into its clip.
Vector4 SampleTrack(const AnimationTrack& track, float seconds);

}  // namespace engine
