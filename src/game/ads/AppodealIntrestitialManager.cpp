#include "game/ads/AppodealIntrestitialManager.h"

namespace game {

void AppodealIntrestitialManager::PrepareIntrestitial() {}

void AppodealIntrestitialManager::OnAdsClick() {}

}  // namespace game
