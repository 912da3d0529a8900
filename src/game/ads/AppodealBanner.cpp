#include "game/ads/AppodealBanner.h"

#include "engine/StaticResets.h"

namespace game {

AppodealBanner* AppodealBanner::instance = nullptr;

void AppodealBanner::ResetStatics() {
    instance = nullptr;
}

void AppodealBanner::LoadBanner() {}

void AppodealBanner::LoadAppoBanner() {}

void AppodealBanner::InitAdiveryBanner() {}

void AppodealBanner::Awake() {
    instance = this;
    engine::StaticResets::Register(&AppodealBanner::ResetStatics);
}

void AppodealBanner::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace game
