#pragma once
// What the device shows over the game: a full-screen ad (a video or an interstitial) with its
// countdown and close button, and the banner strips. The ad networks behind platform/ keep it
// up to date every frame, in the runtime's services; the window's renderer draws it over the
// game, and a press on it goes to the networks before the game's input sees it. Rectangles are
// screen pixels (origin lower-left, y up), laid out for the screen size of the last frame.
//
//     if (const auto* overlay = runtime.services().Get<engine::AdOverlay>(); overlay &&
//     overlay->FullScreen())
//         DrawDarkScreen(overlay->fullScreen.secondsLeft, overlay->fullScreen.closeButton);

#include <string>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

struct AdOverlay {
    enum class Kind { None, Interstitial, RewardedVideo };

    struct FullScreenAd {
        Kind kind = Kind::None;
        std::string network;     // which network shows it ("mediation", "placement")
        double secondsLeft = 0;  // of the countdown, in real (frame) time; 0 once it has ended
        Rect closeButton;        // a press inside closes the ad, watched to its end or not
    };

    struct BannerStrip {
        std::string network;
        Rect rect;  // the full width of the screen, at its bottom or top
    };

    Vector2 screenSize{0.0f};  // of the screen the rectangles are laid out on
    FullScreenAd fullScreen;
    std::vector<BannerStrip> banners;  // every banner on screen; more than one is a fault to see

    bool FullScreen() const { return fullScreen.kind != Kind::None; }
    // The height the banners take at the bottom of the screen, for a layout that keeps it free.
    float BottomBand() const {
        float band = 0.0f;
        for (const BannerStrip& banner : banners) {
            if (banner.rect.min.y <= 0.0f && banner.rect.size.y > band) {
                band = banner.rect.size.y;
            }
        }
        return band;
    }
    // BottomBand on a screen `screenHeight` tall in units of its own (a canvas's, say): the
    // overlay is laid out for the screen of the last frame, which a resize may have changed.
    float BottomBandOn(float screenHeight) const {
        return screenSize.y > 0.0f ? BottomBand() * screenHeight / screenSize.y : 0.0f;
    }
};

}  // namespace engine
