#include "game/ads/AppodealIntrestitialManager.h"

#include "engine/StaticResets.h"

namespace game {

AppodealIntrestitialManager* AppodealIntrestitialManager::instance = nullptr;

void AppodealIntrestitialManager::ResetStatics() {
    instance = nullptr;
}

void AppodealIntrestitialManager::PrepareIntrestitial() {}

void AppodealIntrestitialManager::OnAdsClick() {}

void AppodealIntrestitialManager::Awake() {
    instance = this;
    engine::StaticResets::Register(&AppodealIntrestitialManager::ResetStatics);
}

void AppodealIntrestitialManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace game
