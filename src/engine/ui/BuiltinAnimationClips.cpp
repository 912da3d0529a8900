/*
 * Builds a fixed set of animation clips as plain data. Small helpers pack a scale, an alpha or a
 * height into the Vector4 that each key carries, Track gathers keys for one property, and the clip
 * builders join tracks under a trigger name. BuiltinAnimationClips runs the builders in turn and
 * returns a new vector by value, so callers share no state.
 */
#include "engine/ui/BuiltinAnimationClips.h"

#include <string>

namespace engine {

namespace {

// DrawerOpen starts at this height and DrawerClose ends at it, so a drawer that has closed reopens
// from the height it was left at.
constexpr float kDrawerFoldedHeight = 0.3f;

AnimationTrack Track(AnimatedProperty property, std::vector<Keyframe> keys, std::string path = "") {
    AnimationTrack track;
    track.path = std::move(path);
    track.property = property;
    track.keys = std::move(keys);
    return track;
}

Vector4 Uniform(float scale) {
    return Vector4(scale, scale, scale, 0.0f);
}

// A scalar property travels in x alone; the other three components are filled with zeros.
Vector4 Alpha(float alpha) {
    return Vector4(alpha, 0.0f, 0.0f, 0.0f);
}

AnimationClip Pop(std::string name, float fromScale, float duration) {
    return AnimationClip{
        std::move(name),
        {Track(AnimatedProperty::GroupAlpha, {{0.0f, Alpha(0.0f), Ease::OutQuad}, {duration, Alpha(1.0f)}}),
         Track(AnimatedProperty::Scale,
               {{0.0f, Uniform(fromScale), Ease::OutBack}, {duration, Uniform(1.0f)}})},
        false};
}

// The keys are offsets, not positions: relativeToRest makes them count from the element's laid-out
// place. MoveIn runs from -1200 to 0 and so ends exactly on that place, wherever the layout put
// it.
AnimationClip Slide(std::string name, const Vector2& from, const Vector2& to, Ease ease) {
    AnimationTrack track = Track(AnimatedProperty::AnchoredPosition,
                                 {{0.0f, Vector4(from, 0.0f, 0.0f), ease}, {0.5f, Vector4(to, 0.0f, 0.0f)}});
    track.relativeToRest = true;
    return AnimationClip{std::move(name), {track}, false};
}

// Folding runs along the height only: the drawer keeps its width, so its buttons never look
// narrower than the ones beside it.
Vector4 Height(float fraction) {
    return Vector4(1.0f, fraction, 1.0f, 0.0f);
}

AnimationClip DrawerOpen() {
    return AnimationClip{
        std::string(kDrawerOpenClip),
        {Track(AnimatedProperty::GroupAlpha, {{0.0f, Alpha(0.0f), Ease::OutQuad}, {0.15f, Alpha(1.0f)}}),
         Track(AnimatedProperty::Scale,
               {{0.0f, Height(kDrawerFoldedHeight), Ease::OutBack}, {0.25f, Height(1.0f)}})},
        false};
}

AnimationClip DrawerClose() {
    AnimationTrack fade =
        Track(AnimatedProperty::GroupAlpha, {{0.0f, Alpha(1.0f), Ease::InQuad}, {0.15f, Alpha(0.0f)}});
    // Closing starts from the alpha the drawer has at that moment, so one that is still unfolding
    // does not jump to full alpha first. The fold below does the same for height.
    fade.fromCurrent = true;
    AnimationTrack fold = Track(AnimatedProperty::Scale,
                                {{0.0f, Height(1.0f), Ease::InQuad}, {0.15f, Height(kDrawerFoldedHeight)}});
    fold.fromCurrent = true;
    return AnimationClip{std::string(kDrawerCloseClip), {fade, fold}, false};
}

// Each clip carries a track for all five stars, not just the lit ones, so going from a higher
// rating to a lower one also dims the stars in between. With lit = 3, Star1 to Star3 go to
// kStarLit and Star4 and Star5 to kStarDim.
AnimationClip Stars(int lit) {
    AnimationClip clip{"Star" + std::to_string(lit), {}, false};
    for (int star = 1; star <= 5; ++star) {
        const Color target = star <= lit ? kStarLit : kStarDim;
        // Both keys hold the target because the start colour is taken from the star itself through
        // fromCurrent.
        AnimationTrack track =
            Track(AnimatedProperty::GraphicColor, {{0.0f, target, Ease::OutQuad}, {0.15f, target}},
                  "Star" + std::to_string(star));
        track.fromCurrent = true;
        clip.tracks.push_back(track);
    }
    return clip;
}

}  // namespace

std::vector<AnimationClip> BuiltinAnimationClips() {
    std::vector<AnimationClip> clips;
    clips.push_back(Pop("Show", 0.8f, 0.25f));
    AnimationTrack fade =
        Track(AnimatedProperty::GroupAlpha, {{0.0f, Alpha(1.0f), Ease::InQuad}, {0.2f, Alpha(0.0f)}});
    fade.fromCurrent = true;
    AnimationTrack shrink =
        Track(AnimatedProperty::Scale, {{0.0f, Uniform(1.0f), Ease::InQuad}, {0.2f, Uniform(0.8f)}});
    shrink.fromCurrent = true;
    clips.push_back(AnimationClip{"Hide", {fade, shrink}, false});
    clips.push_back(Slide("MoveIn", {-kSlideDistance, 0.0f}, {0.0f, 0.0f}, Ease::OutQuad));
    clips.push_back(Slide("MoveOut", {0.0f, 0.0f}, {kSlideDistance, 0.0f}, Ease::InQuad));
    // This name differs from "Show" above only in case, and the two are separate clips: this one
    // shrinks from 1.3 to 1, the other grows from 0.8.
    clips.push_back(Pop("show", 1.3f, 0.3f));
    clips.push_back(DrawerOpen());
    clips.push_back(DrawerClose());
    // Runs from 0 to 5 inclusive and so adds six clips, the first of which lights no star.
    for (int lit = 0; lit <= 5; ++lit) {
        clips.push_back(Stars(lit));
    }
    return clips;
}

}  // namespace engine
