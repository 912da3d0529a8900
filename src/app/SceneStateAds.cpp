/*
 * Builds the ad and network members of a state line, partly as a picture of this moment and partly
 * as news since the line before. The banner and full-screen ad are read fresh from the overlay,
 * while AdEvents and Requests carry memory between calls: recordsSeen_ and onScreen_ for ad
 * records, inFlight_ for unfinished requests. One report object must therefore serve the whole
 * run, with one Members call for each line, since a call uses up the news it returns.
 */
#include "app/SceneStateAds.h"

#include "app/SceneStatePlacements.h"
#include "engine/AdOverlay.h"
#include "engine/Runtime.h"
#include "engine/input/ScreenMetrics.h"
#include "platform/HttpClient.h"
#include "platform/MaskedAddress.h"
#include "services/SimulatedAdDevice.h"

#include <cmath>
#include <string>

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// The outcome a full-screen ad's record keeps while the ad is up.
constexpr const char* kShowing = "showing";

bool Closing(const std::string& outcome) {
    return outcome == "watched" || outcome == "closed early" || outcome == "closed" || outcome == "hidden";
}

// The outcome is added for a closing and for a request that was never shown; a shown event goes
// without it, as the ad may still be up.
Json AdEvent(const char* event, const services::AdShowRecord& record, bool withOutcome) {
    Json entry = {{"event", event},
                  {"type", record.type},
                  {"network", record.network},
                  {"placement", record.placement}};
    if (withOutcome) {
        entry["outcome"] = record.outcome;
    }
    return entry;
}

const char* KindName(engine::AdOverlay::Kind kind) {
    return kind == engine::AdOverlay::Kind::RewardedVideo ? "rewarded" : "interstitial";
}

// Returns a copy, with default metrics when the service is not registered, so placements can be
// worked out either way.
engine::ScreenMetrics MetricsOf(engine::Runtime& runtime) {
    const engine::ScreenMetrics* service = runtime.services().Get<engine::ScreenMetrics>();
    return service != nullptr ? *service : engine::ScreenMetrics();
}

// Without a banner this is still an object, with showing false, where FullScreenAd gives null.
Json Banner(const engine::AdOverlay* overlay, const engine::ScreenMetrics& metrics) {
    if (overlay == nullptr || overlay->banners.empty()) {
        return {{"showing", false}};
    }
    // More than one strip is a fault worth seeing, so the count stays in the line.
    const engine::AdOverlay::BannerStrip& strip = overlay->banners.front();
    Json banner = {{"showing", true}, {"count", overlay->banners.size()}, {"network", strip.network}};
    // The placement's members are merged in beside the others, so one named showing, count or
    // network would replace the value set above.
    banner.update(Placement(strip.rect, metrics));
    return banner;
}

Json FullScreenAd(const engine::AdOverlay* overlay, const engine::ScreenMetrics& metrics) {
    if (overlay == nullptr || !overlay->FullScreen()) {
        return nullptr;
    }
    const engine::AdOverlay::FullScreenAd& ad = overlay->fullScreen;
    // The seconds are rounded to thousandths, so 4.98765 is reported as 4.988. The button's
    // placement is nested under its own key, unlike the banner's.
    return {{"type", KindName(ad.kind)},
            {"network", ad.network},
            {"secondsLeft", std::round(ad.secondsLeft * 1000.0) / 1000.0},
            {"closeButton", Placement(ad.closeButton, metrics)}};
}

const char* ModeName(platform::HttpCacheMode mode) {
    return mode == platform::HttpCacheMode::CacheOnly ? "cache-only" : "network";
}

const char* KindName(platform::HttpRequestKind kind) {
    switch (kind) {
        case platform::HttpRequestKind::Catalogue:
            return "catalogue";
        case platform::HttpRequestKind::Image:
            return "image";
        case platform::HttpRequestKind::Configuration:
            // Configuration leaves the switch for the shared return, which also gives a value
            // outside the enumeration a name.
            break;
    }
    return "configuration";
}

Json RequestEntry(const platform::HttpRequest& request) {
    Json entry = {{"address", platform::MaskedAddress(request.Address())},
                  {"kind", KindName(request.Kind())},
                  {"mode", ModeName(request.Mode())}};
    // The status, error and cache flag are read only from a finished request; an unfinished one is
    // listed by address, kind and mode alone.
    if (!request.Ready()) {
        entry["outcome"] = "in flight";
        return entry;
    }
    entry["outcome"] = request.Succeeded() ? "succeeded" : "failed";
    entry["status"] = request.Status();
    if (!request.Succeeded()) {
        entry["error"] = request.Error();
    }
    entry["fromCache"] = request.FromCache();
    return entry;
}

}  // namespace

Json AdAndNetworkReport::Members(engine::Runtime& runtime) {
    const auto* overlay = runtime.services().Get<engine::AdOverlay>();
    const engine::ScreenMetrics metrics = MetricsOf(runtime);
    Json members;
    members["ads"] = AdEvents(runtime);
    members["banner"] = Banner(overlay, metrics);
    members["fullScreenAd"] = FullScreenAd(overlay, metrics);
    members["requests"] = Requests(runtime);
    return members;
}

// Each show call is one record, made when the game asks; a full-screen ad's record says
// "showing" until it closes, when its outcome is written in place. So a record is reported as
// requested (and shown) when it first appears, and as closed once its outcome changes.
Json AdAndNetworkReport::AdEvents(engine::Runtime& runtime) {
    Json events = Json::array();
    const auto* device = runtime.services().Get<services::SimulatedAdDevice>();
    if (device == nullptr) {
        return events;
    }
    const std::vector<services::AdShowRecord>& records = device->records();
    std::vector<std::size_t> stillShowing;
    // Ads left showing by earlier lines come first, so their closing precedes the events of newer
    // records. The indexes kept here stay right only while the device appends to its records and
    // never removes or reorders them.
    for (const std::size_t index : onScreen_) {
        if (records[index].outcome == kShowing) {
            stillShowing.push_back(index);
        } else {
            events.push_back(AdEvent("closed", records[index], true));
        }
    }
    onScreen_ = std::move(stillShowing);
    // If record 4 is new and "showing", this gives requested and shown, puts 4 in onScreen_ and
    // leaves recordsSeen_ at 5; when its outcome is later "watched", the loop above gives the
    // closing. An ad that opened and closed between two lines gives all three events at once.
    for (std::size_t index = recordsSeen_; index < records.size(); ++index) {
        const services::AdShowRecord& record = records[index];
        // A record first seen as hidden stands for a closing by itself, with no requested or shown
        // event before it.
        if (record.outcome == "hidden") {
            events.push_back(AdEvent("closed", record, true));
            continue;
        }
        // An outcome not listed here counts as a request that failed, and its text goes into the
        // requested event.
        const bool shown = record.outcome == kShowing || record.outcome == "shown" || Closing(record.outcome);
        // A request that came to nothing says why ("not loaded", "show failed").
        events.push_back(AdEvent("requested", record, !shown));
        if (!shown) {
            continue;
        }
        events.push_back(AdEvent("shown", record, false));
        if (record.outcome == kShowing) {
            onScreen_.push_back(index);
        } else if (Closing(record.outcome)) {
            events.push_back(AdEvent("closed", record, true));
        }
    }
    recordsSeen_ = records.size();
    return events;
}

Json AdAndNetworkReport::Requests(engine::Runtime& runtime) {
    Json requests = Json::array();
    // Requests carried over from earlier lines come before the new ones, and are reported even if
    // the client service is gone.
    std::vector<std::shared_ptr<const platform::HttpRequest>> reporting = std::move(inFlight_);
    inFlight_.clear();
    if (auto* client = runtime.services().Get<platform::HttpClient>()) {
        for (auto& request : client->TakeRequestsMade()) {
            reporting.push_back(std::move(request));
        }
    }
    for (auto& request : reporting) {
        requests.push_back(RequestEntry(*request));
        // A request not yet ready is kept for the next line, so a slow one appears as "in flight"
        // on several lines. The entry is built first, because the move empties the pointer.
        if (!request->Ready()) {
            inFlight_.push_back(std::move(request));
        }
    }
    return requests;
}

}  // namespace app
