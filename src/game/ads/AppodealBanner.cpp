#include "game/ads/AppodealBanner.h"

namespace game {

void AppodealBanner::LoadBanner() {}

void AppodealBanner::LoadAppoBanner() {}

void AppodealBanner::InitAdiveryBanner() {}

}  // namespace game
