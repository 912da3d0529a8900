#pragma once
// Keeps a canvas's bottom pieces clear of a banner along the bottom of the screen, which the ad
// network draws over the game: the pieces anchored to the bottom rise by the banner's height, and
// stretched areas whose bottom edge meets them give up as much height. Applied by the change
// since the last call only, so the pieces' own slides and arrangements stay theirs.
//
//     lift.raised = {bottomRow};
//     lift.Apply(overlay.BottomBandOn(canvas.RootSize().y));  // every frame, in canvas units

#include <vector>

namespace engine {
class RectTransform;
}

namespace game {

class BannerLift {
public:
    std::vector<engine::RectTransform*> raised;
    std::vector<engine::RectTransform*> shortened;

    void Apply(float band);
    // Canvas units the pieces stand lifted by now.
    float band() const { return band_; }
    bool Raises(const engine::RectTransform* rect) const;

private:
    float band_ = 0.0f;
};

}  // namespace game
