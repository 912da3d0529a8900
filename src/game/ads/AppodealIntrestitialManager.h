#pragma once
// What advertising follows a won level: nothing, a full-screen interstitial four seconds later
// (the mediation network first, then the placement network), or a house ad, one entry of the
// studio's catalogue (GameController::IAds) drawn by weight and shown in the house-ad popup once
// its picture has arrived. Also hides the donation button at every level end that is not ad-free.
//
// The cadence by the number n of the level just won (as the HUD shows it): from level 11 on,
// when n is a multiple of the "Parking" entry's Factor (0: never, -1: always), a house ad; else
// an interstitial after 5, 9, 13, 17, 21 and every multiple of 3 from 24 on.
//
// Where the catalogue is damaged, the win shows nothing: no "Parking" entry, no candidate with a
// Count of 1 or more, two entries sharing the drawn Id, or a picture that does not decode. A
// negative Factor other than -1 counts as 0 (never a house ad), with a log line.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/RoutineSlot.h"
#include "engine/SingleInstance.h"
#include "game/core/InternalAds.h"

namespace engine {
class GameObject;
class Random;
}  // namespace engine
namespace platform {
class HttpRequest;
struct AdPlacementListener;
struct PlacementError;
}  // namespace platform

namespace game {

class AppodealIntrestitialManager : public engine::SingleInstance<AppodealIntrestitialManager> {
public:
    static inline AppodealIntrestitialManager*& instance = singleInstance_;

    static constexpr double kInterstitialDelay = 4.0;
    static constexpr double kPlacementPrepareDelay = 2.0;
    static constexpr const char* kControlEntryName = "Parking";
    // A larger remote Count weighs as much as this (the catalogue is not trusted).
    static constexpr int kMaxCount = 10000;

    // What the level-end decision asks for; the cadence without its side effects, for the
    // decision itself and for its tests.
    enum class LevelEndAd { None, Interstitial, HouseAd };
    static LevelEndAd Decide(int levelNumber, const std::vector<InternalAds>& catalogue);
    // The Id drawn among the candidates (every entry but the control entry at `controlIndex`,
    // weighted by its Count); nullopt when none has a Count of 1 or more.
    static std::optional<int> DrawHouseAd(const std::vector<InternalAds>& catalogue, std::size_t controlIndex,
                                          engine::Random& random);

    std::shared_ptr<platform::AdPlacementListener> listener;
    std::optional<InternalAds> selectedAds;  // the house ad drawn last
    // Scene references.
    engine::GameObject* MirelAdsPopUp = nullptr;  // inactive until a picture is ready
    engine::GameObject* AdsImage = nullptr;       // with an engine::Image
    engine::GameObject* AdsBtnText = nullptr;     // with a MirelText
    engine::GameObject* Donate = nullptr;

    void PrepareIntrestitial();
    engine::Routine ShowAdWithDelay(float sec);
    void LoadAds(const platform::HttpRequest& request);
    void OnAdsClick();
    void OnCloseClick();

    void OnInterstitialAdiveryLoaded(const std::string& placementId);
    void OnInterstitialAdiveryClosed(const std::string& placementId);
    void OnErrorAdivery(const platform::PlacementError& error);

protected:
    void Awake() override;

private:
    engine::Routine PrepareAdiveryIntrestitial();
    void ShowHouseAd(const std::vector<InternalAds>& catalogue, std::size_t controlIndex);
    engine::Routine RequestAdsImage(std::string address);

    // A later draw takes the place of a picture still on its way.
    engine::RoutineSlot imageRequest_;
};

}  // namespace game
