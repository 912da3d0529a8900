/*
 * Chooses and shows the advertising after a won level. PrepareIntrestitial asks Decide, which only
 * reads the level number and the catalogue, and then starts one of two paths. The interstitial
 * path waits in ShowAdWithDelay and tries the two networks in turn. The house-ad path draws an
 * entry, keeps it in selectedAds, requests its picture and lets LoadAds open the popup; OnAdsClick
 * later reads the link from selectedAds. Separately, Awake starts a routine that prepares the
 * placement network's interstitial and listens to its events.
 */
#include "game/ads/AppodealIntrestitialManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/ServiceRegistry.h"
#include "engine/ui/Image.h"
#include "game/ads/AppodealInintializer.h"
#include "game/ads/IabHelper.h"
#include "game/core/GameController.h"
#include "game/ui/MirelText.h"
#include "platform/AdMediationSdk.h"
#include "platform/AdPlacementSdk.h"
#include "platform/HttpClient.h"
#include "platform/ImageDecoder.h"
#include "platform/UrlOpener.h"

namespace game {

namespace {

constexpr const char* kLogSource = "AppodealIntrestitialManager";
constexpr int kFirstHouseAdLevel = 11;
constexpr int kFirstInterstitialLevel = 5;
constexpr int kFirstEveryThirdLevel = 22;

// Returns the position rather than the entry, so that the draw can leave out exactly this one.
// With several entries of that name the first is the control entry and the others count as
// ordinary candidates.
std::optional<std::size_t> FindControlEntry(const std::vector<InternalAds>& catalogue) {
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (catalogue[i].Name == AppodealIntrestitialManager::kControlEntryName) {
            return i;
        }
    }
    return std::nullopt;
}

// n modulo the Factor, with the control entry's two special values: 0 never gives a house ad,
// -1 gives one after every win. Any other negative Factor is a damaged catalogue and counts as 0.
bool IsHouseAdLevel(int levelNumber, int factor) {
    if (factor == -1) {
        return true;
    }
    if (factor < -1) {
        engine::Log::Warning(kLogSource, "the \"Parking\" entry's Factor " + std::to_string(factor) +
                                             " is negative; no house ads");
        return false;
    }
    // The test for 0 must come first, as a modulo by 0 is undefined. With a Factor of 4, level 12
    // gives a house ad and level 13 does not.
    return factor != 0 && levelNumber % factor == 0;
}

bool IsInterstitialLevel(int levelNumber) {
    if (levelNumber < kFirstInterstitialLevel) {
        return false;
    }
    // The early levels lie four apart. The multiples of 3 take over from 22, so 22 and 23 give
    // nothing and 24 is the next.
    constexpr int kEarlyLevels[] = {5, 9, 13, 17, 21};
    return std::find(std::begin(kEarlyLevels), std::end(kEarlyLevels), levelNumber) !=
               std::end(kEarlyLevels) ||
           (levelNumber >= kFirstEveryThirdLevel && levelNumber % 3 == 0);
}

}  // namespace

// The house ad is tested first and wins where both cadences meet. With a Factor of 4, level 24
// gives a house ad although it is a multiple of 3, level 13 falls through to an interstitial, and
// level 14 gives nothing. An empty catalogue still allows interstitials, unlike a filled one
// without its control entry.
AppodealIntrestitialManager::LevelEndAd AppodealIntrestitialManager::Decide(
    int levelNumber, const std::vector<InternalAds>& catalogue) {
    if (levelNumber >= kFirstHouseAdLevel && !catalogue.empty()) {
        const std::optional<std::size_t> control = FindControlEntry(catalogue);
        if (!control) {
            engine::Log::Warning(kLogSource,
                                 "no \"Parking\" entry in the house-ad catalogue; no ad after this win");
            return LevelEndAd::None;
        }
        if (IsHouseAdLevel(levelNumber, catalogue[*control].Factor)) {
            return LevelEndAd::HouseAd;
        }
    }
    return IsInterstitialLevel(levelNumber) ? LevelEndAd::Interstitial : LevelEndAd::None;
}

std::optional<int> AppodealIntrestitialManager::DrawHouseAd(const std::vector<InternalAds>& catalogue,
                                                            std::size_t controlIndex,
                                                            engine::Random& random) {
    // A uniform position in the list where each candidate's Id stands Count times, found by
    // walking the weights instead of building the list: a remote Count can be absurdly large.
    // (Shuffling that list first would not change what a uniform position picks.)
    std::int64_t total = 0;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        // The filter and the cap here must stay the same as in the second loop; otherwise the
        // weights walked would no longer add up to total.
        if (i != controlIndex && catalogue[i].Count >= 1) {
            total += std::min(catalogue[i].Count, kMaxCount);
        }
    }
    if (total == 0) {
        return std::nullopt;
    }
    // The sum is 64 bits wide and is cut to fit an int. With each weight capped at 10000, that
    // takes more than 214,000 candidates.
    std::int64_t position = random.Range(0, static_cast<int>(std::min<std::int64_t>(total, INT_MAX)));
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (i != controlIndex && catalogue[i].Count >= 1) {
            // Each candidate takes up as many positions as its weight. With Counts 2, 0 and 3 the
            // total is 5: positions 0 and 1 pick the first, 2 to 4 the third. Position 3 becomes 1
            // after the first and -2 after the third, which is returned.
            position -= std::min(catalogue[i].Count, kMaxCount);
            if (position < 0) {
                return catalogue[i].Id;
            }
        }
    }
    return std::nullopt;
}

void AppodealIntrestitialManager::PrepareIntrestitial() {
    // Leaves before the donation button is touched, so an ad-free game keeps it as it was.
    if (GameController::IsAdRemoved()) {
        return;
    }
    if (Donate != nullptr) {
        Donate->SetActive(false);
    }
    // Stands in when there is no game controller, which leaves only the interstitial cadence. It
    // is static so that the reference below stays valid.
    static const std::vector<InternalAds> kNoCatalogue;
    const std::vector<InternalAds>& catalogue =
        GameController::instance != nullptr ? GameController::instance->IAds : kNoCatalogue;
    switch (Decide(GameController::CurrentLevelId() + 1, catalogue)) {
        case LevelEndAd::HouseAd:
            // The dereference holds because Decide answers HouseAd only after finding the control
            // entry in this same catalogue.
            ShowHouseAd(catalogue, *FindControlEntry(catalogue));
            break;
        case LevelEndAd::Interstitial:
            StartRoutine(ShowAdWithDelay(static_cast<float>(kInterstitialDelay)));
            break;
        case LevelEndAd::None:
            break;
    }
}

engine::Routine AppodealIntrestitialManager::ShowAdWithDelay(float sec) {
    co_await engine::WaitSeconds(sec);
    // Looked up and asked after the wait, so the choice of network depends on what is loaded at
    // the moment of showing.
    if (auto* mediation = runtime().services().Get<platform::AdMediationSdk>();
        mediation != nullptr && mediation->IsLoaded(platform::AdType::Interstitial)) {
        mediation->Show(platform::AdType::Interstitial);
        co_return;
    }
    auto* placement = runtime().services().Get<platform::AdPlacementSdk>();
    const std::string& placementId = AppodealInintializer::AdiveryInterstitialID;
    if (placement != nullptr) {
        placement->PrepareInterstitialAd(placementId);
    }
    engine::Log::Error(kLogSource, "Adivery Interstitial");
    // An ad that is not ready at this point is not waited for; the win then passes with a log line
    // only.
    if (placement != nullptr && placement->IsLoaded(placementId)) {
        placement->Show(placementId);
    } else {
        engine::Log::Error(kLogSource, "Adivery Interstitial Not Loaded");
    }
}

// Opening the popup is the last step, so each early return leaves it as it was, and it opens only
// after the new picture has been set.
void AppodealIntrestitialManager::LoadAds(const platform::HttpRequest& request) {
    if (!request.Succeeded()) {
        return;  // the client has logged why; the popup stays closed
    }
    const auto* decoder = runtime().services().Get<platform::ImageDecoder>();
    if (decoder == nullptr) {
        engine::Log::Error(kLogSource, "no image decoder; the house ad stays closed");
        return;
    }
    std::string error;
    std::shared_ptr<const engine::ImagePixels> pixels = decoder->Decode(request.Body(), error);
    if (pixels == nullptr) {
        engine::Log::Warning(kLogSource, "house ad picture not shown: " + error);
        // Asked for again next time rather than failing from the cache on every launch.
        if (auto* client = runtime().services().Get<platform::HttpClient>()) {
            client->ForgetCached(request.Address());
        }
        return;
    }
    if (engine::Image* image = AdsImage != nullptr ? AdsImage->GetComponent<engine::Image>() : nullptr) {
        image->SetPixels(std::move(pixels));
        image->SetType(engine::ImageType::Simple);
        image->SetColor(engine::Color(1.0f));
    }
    if (MirelAdsPopUp != nullptr) {
        MirelAdsPopUp->SetActive(true);
    }
}

void AppodealIntrestitialManager::OnAdsClick() {
    // Empty until a house ad has been drawn, so there is no link to open yet.
    if (!selectedAds) {
        return;
    }
    const bool googlePlay =
        IabHelper::Instance != nullptr && IabHelper::Instance->IabMarket == IabHelper::MarketType::GooglePlay;
    // Without an IabHelper the CafeLink is used, as it is for every market other than GooglePlay.
    const std::string& link = googlePlay ? selectedAds->PlayLink : selectedAds->CafeLink;
    if (auto* opener = runtime().services().Get<platform::UrlOpener>(); opener != nullptr) {
        opener->Open(link);
    }
}

void AppodealIntrestitialManager::OnCloseClick() {
    if (MirelAdsPopUp != nullptr) {
        // Only hides the popup; selectedAds keeps its entry until the next draw replaces it.
        MirelAdsPopUp->SetActive(false);
    }
}

void AppodealIntrestitialManager::OnInterstitialAdiveryLoaded(const std::string& /*placementId*/) {
    engine::Log::Info(kLogSource, "Adivey interstitial loaded");
}

void AppodealIntrestitialManager::OnInterstitialAdiveryClosed(const std::string& /*placementId*/) {
    engine::Log::Info(kLogSource, "Adivery interstitial Closed");
}

void AppodealIntrestitialManager::OnErrorAdivery(const platform::PlacementError& error) {
    // Errors are not filtered by placement here, so the line names the one concerned. Nothing else
    // changes.
    engine::Log::Info(kLogSource, "placement: " + error.PlacementId + " error: " + error.Reason);
}

void AppodealIntrestitialManager::Awake() {
    StartRoutine(PrepareAdiveryIntrestitial());
}

engine::Routine AppodealIntrestitialManager::PrepareAdiveryIntrestitial() {
    // The placement id is read after this wait, not in Awake, where AppodealInintializer may not
    // have filled it yet.
    co_await engine::WaitSeconds(kPlacementPrepareDelay);
    auto* placement = runtime().services().Get<platform::AdPlacementSdk>();
    if (placement == nullptr) {
        co_return;
    }
    placement->PrepareInterstitialAd(AppodealInintializer::AdiveryInterstitialID);
    listener = std::make_shared<platform::AdPlacementListener>();
    // The listener is held weakly by the network and owned here, so `this` outlives every call.
    listener->OnError.Add([this](const platform::PlacementError& error) { OnErrorAdivery(error); });
    listener->OnInterstitialAdLoaded.Add([this](const std::string& id) { OnInterstitialAdiveryLoaded(id); });
    listener->OnInterstitialAdClosed.Add([this](const std::string& id) { OnInterstitialAdiveryClosed(id); });
    // Added last, with its handlers already in place, so no event can reach a half-filled
    // listener.
    placement->AddListener(listener);
}

void AppodealIntrestitialManager::ShowHouseAd(const std::vector<InternalAds>& catalogue,
                                              std::size_t controlIndex) {
    // The runtime's one random source stands in for a freshly seeded generator per draw, so a
    // seeded run draws the same house ads again.
    const std::optional<int> drawn = DrawHouseAd(catalogue, controlIndex, runtime().random());
    if (!drawn) {
        engine::Log::Warning(kLogSource, "no house ad has a Count of 1 or more; no ad after this win");
        return;
    }
    const auto sameId = [&](const InternalAds& entry) { return entry.Id == *drawn; };
    // The draw yields an Id, not a position, so a shared Id cannot tell which entry was meant. The
    // count covers the whole catalogue, so a candidate with the control entry's Id is refused as
    // well.
    if (std::count_if(catalogue.begin(), catalogue.end(), sameId) != 1) {
        engine::Log::Warning(kLogSource, "house ads share the Id " + std::to_string(*drawn) + "; none shown");
        return;
    }
    // A copy, so the button's link stays usable even if the catalogue changes while the popup is
    // open.
    selectedAds = *std::find_if(catalogue.begin(), catalogue.end(), sameId);
    if (auto* label = AdsBtnText != nullptr ? AdsBtnText->GetComponent<MirelText>() : nullptr) {
        label->SetText(selectedAds->CtaTitle);
    }
    imageRequest_.Start(*this, RequestAdsImage(selectedAds->ImageAddress));
}

// The address is taken by value because the routine outlives the call: its own copy stays valid if
// a later draw replaces selectedAds during the wait.
engine::Routine AppodealIntrestitialManager::RequestAdsImage(std::string address) {
    auto* client = runtime().services().Get<platform::HttpClient>();
    if (client == nullptr) {
        co_return;
    }
    // The same mode as the start-up's pre-fetch, so the picture usually comes from the cache.
    const std::shared_ptr<platform::HttpRequest> request =
        client->Get(address, platform::HttpRequestKind::Image, platform::HttpCacheMode::CacheOnly);
    // The request is held by the routine until it is done. A failed one also goes on to LoadAds,
    // which sorts that case out.
    co_await *request;
    LoadAds(*request);
}

}  // namespace game
