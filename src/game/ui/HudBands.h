#pragma once
// Keeps the lot clear of the HUD in every window shape. The HUD lives in two bands, one along
// the top of the screen and one along the bottom; each frame this component measures them on
// screen and gives their heights, in pixels of the main camera's screen, to the kit's camera,
// which frames the lot in what is left.
//
// The HUD has two arrangements. On a narrow canvas (a phone held upright, a square window) the
// top band has two rows and the bottom band is a row of buttons across the screen. On a wide
// one the top band's second row moves up into its first, and the bottom row's buttons stand in
// two columns in the bottom corners, beside the lot: the bottom band gives way to side insets,
// so that a landscape window gives the lot its height. Each element that moves is listed with
// its anchor and anchored position for either arrangement.
//
// A banner at the bottom of the screen (engine::AdOverlay::BottomBand) takes a band of its own
// under the HUD: the pieces the HUD keeps at the bottom move up by its height, and the lot's
// bottom inset grows by it, while the top band stays where it is.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/ui/BannerLift.h"

namespace engine {
class RectTransform;
}

namespace game {

class HudBands : public engine::Component {
public:
    // A canvas at least this many units wide takes the one-row top band.
    static constexpr float kWideCanvas = 900.0f;
    // Canvas units kept between a band and the lot.
    static constexpr float kGap = 6.0f;

    struct Placement {
        engine::RectTransform* rect = nullptr;
        // Anchor and anchored position in two rows, and in one.
        engine::Vector2 narrowAnchor{0.5f};
        engine::Vector2 narrow{0.0f};
        engine::Vector2 wideAnchor{0.5f};
        engine::Vector2 wide{0.0f};
    };

    engine::RectTransform* topBand = nullptr;
    engine::RectTransform* bottomBand = nullptr;
    float narrowTopHeight = 0.0f;
    float wideTopHeight = 0.0f;
    // Canvas units from each side of the screen that the corner columns take when wide.
    float wideSideInset = 0.0f;
    std::vector<Placement> moving;
    // Shown now and then just above the bottom band (the shop hint): while one is shown in the
    // narrow arrangement, the bottom band reaches over it, so it never covers the lot.
    std::vector<engine::RectTransform*> overBottomBand;
    // The HUD's pieces anchored to the bottom of the screen (`raised`), which a bottom banner lifts.
    BannerLift overBanner;

    // Whether the top band stands in one row now.
    bool Wide() const { return wide_; }
    // Arranges the bands for the canvas as it is and passes them to the camera.
    void Apply();

protected:
    void Start() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Arrange(bool wide);
    // The bottom band's top edge on screen, with whatever is shown over it.
    float BottomBandTop() const;
    bool wide_ = false;
    bool arranged_ = false;
};

}  // namespace game
