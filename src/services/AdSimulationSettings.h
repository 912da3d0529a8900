#pragma once
// How the simulated ad networks behave: whether they have ads, whether a show fails, how the
// viewer closes a full-screen ad and which callback goes missing. Tests set them directly;
// scripts through the `ads` command (docs/scripting.md). Durations are real (frame) seconds.

#include <string>

namespace services {

struct AdSimulationSettings {
    enum class Close {
        AtEnd,     // the viewer closes the ad as soon as its countdown ends (headless runs)
        Early,     // the viewer closes it `earlyCloseSeconds` after it appeared, unfinished (or at its end)
        ByPlayer,  // only a press on the close button closes it (the window)
    };

    bool fill = true;        // a load finds an ad; off: every load fails (checked when it completes)
    bool showFails = false;  // a loaded ad fails to show
    Close close = Close::AtEnd;
    double earlyCloseSeconds = 2.0;
    // A callback or event of this name (such as "onRewardedVideoClosed" or "OnRewardedAdClosed")
    // is never delivered, as a network sometimes loses one; empty: none is lost.
    std::string lostCallback;

    double loadSeconds = 1.0;
    double retrySeconds = 10.0;  // a failed load with auto-cache on tries again after this
    double videoSeconds = 15.0;
    double interstitialSeconds = 5.0;
};

}  // namespace services
