#pragma once
// The phone screen under the simulated ad networks: what both networks share. It shows one
// full-screen ad at a time (with its countdown, its close button and the viewer who watches it),
// the banner strips, and queues every callback to be delivered between frames, never inside the
// call that caused it. A full-screen ad pauses the application (game time stands still) and
// resumes it after the ad's closed callback, as a phone does. Everything counts frame time
// (Runtime::frameSeconds), which goes on in the background.
//
// It runs as a Device frame system and keeps the runtime's engine::AdOverlay up to date; pointer
// events on the overlay reach it through the input system's filter before the game sees them.
// Every show is recorded (type, network, placement, outcome) for tests and the state report.
//
//     SimulatedAdDevice& device = InstallSimulatedAds(runtime, settings);  // SimulatedAds.h
//     device.settings().fill = false;  // later loads find no ad

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AdOverlay.h"
#include "engine/input/Key.h"
#include "engine/input/RawPointerEvent.h"
#include "services/AdSimulationSettings.h"

namespace engine {
class Runtime;
}

namespace services {

struct AdShowRecord {
    std::string type;     // "rewarded", "interstitial" or "banner"
    std::string network;  // "mediation" or "placement"
    std::string placement;
    // "showing", "watched", "closed early", "closed", "shown", "hidden", "not loaded", "show failed"
    std::string outcome;
    bool operator==(const AdShowRecord&) const = default;
};

class SimulatedAdDevice {
public:
    using BannerId = std::uint64_t;
    enum class BannerWidth { Full, Center, Left, Right };  // a narrow banner stands where it says

    struct FullScreenAd {
        engine::AdOverlay::Kind kind = engine::AdOverlay::Kind::Interstitial;
        std::string network;
        std::string placement;
        double seconds = 0;
        std::function<void()> onFinished;    // queued once the countdown ends (may be empty)
        std::function<void(bool)> onClosed;  // queued when it closes: whether it was finished
        std::string finishedCallbackName;    // for the lost-callback setting
        std::string closedCallbackName;
    };

    SimulatedAdDevice(engine::Runtime& runtime, engine::AdOverlay& overlay, AdSimulationSettings settings);
    SimulatedAdDevice(const SimulatedAdDevice&) = delete;
    SimulatedAdDevice& operator=(const SimulatedAdDevice&) = delete;

    AdSimulationSettings& settings() { return settings_; }
    const engine::AdOverlay& overlay() const { return overlay_; }

    // Delivers `deliver` at the next frame, unless `name` is the lost callback of the settings.
    void Queue(std::string name, std::function<void()> deliver);
    // Queues `deliver` after `seconds` of frame time.
    void After(double seconds, std::string name, std::function<void()> deliver);

    // Pauses the application and shows the ad; false when a full-screen ad is showing already.
    bool StartFullScreen(FullScreenAd ad);
    bool FullScreenShowing() const { return showing_.has_value(); }
    const std::string& FullScreenNetwork() const;
    // Closes the full-screen ad as its close button would.
    void CloseFullScreen() { closeRequested_ = true; }

    // `onClick` hears a press on the banner at once (from the input system's filter).
    BannerId AddBanner(std::string network, bool atTop, BannerWidth width, std::function<void()> onClick);
    void RemoveBanner(BannerId id);

    void Record(AdShowRecord record);
    const std::vector<AdShowRecord>& records() const { return records_; }
    // The records since the previous call.
    std::vector<AdShowRecord> TakeRecords();

    // A token that lives as long as the device, for objects (banners) the game may keep longer.
    std::weak_ptr<const int> AliveToken() const { return alive_; }

    // [Driven by its frame system]
    void Frame();
    // [Driven by the input system's filter] True when the event belongs to the overlay.
    bool TakePointer(const engine::RawPointerEvent& event);
    // [Driven by the input system's key filter] While a full-screen ad shows, every key is its
    // own; the back key closes it once its countdown has ended, as a phone's back does.
    bool TakeKey(engine::Key key);

private:
    struct Pending {
        std::string name;
        std::function<void()> deliver;
    };
    struct Timer {
        double secondsLeft;
        Pending pending;
    };
    struct Showing {
        FullScreenAd ad;
        double secondsLeft = 0;
        double watched = 0;
        bool finished = false;
        bool inBackground = false;  // the game has heard the pause
        std::size_t record = 0;
    };
    struct Banner {
        BannerId id;
        std::string network;
        bool atTop;
        BannerWidth width;
        std::function<void()> onClick;
    };

    void AdvanceTimers(double seconds);
    void AdvanceShowing(double seconds);
    void Close();
    void Deliver();
    void Layout();

    engine::Runtime& runtime_;
    engine::AdOverlay& overlay_;
    AdSimulationSettings settings_;
    std::vector<Pending> queue_;
    std::vector<Timer> timers_;
    std::optional<Showing> showing_;
    bool closeRequested_ = false;
    bool bannerPress_ = false;  // the pointer went down on a banner and is not up yet
    std::vector<Banner> banners_;
    BannerId nextBanner_ = 1;
    std::vector<AdShowRecord> records_;
    std::size_t taken_ = 0;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace services
