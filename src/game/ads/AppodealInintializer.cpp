#include "game/ads/AppodealInintializer.h"

#include "engine/StaticResets.h"

namespace game {

AppodealInintializer* AppodealInintializer::instance = nullptr;

void AppodealInintializer::ResetStatics() {
    instance = nullptr;
}

std::string AppodealInintializer::AdiveryBannerID;
std::string AppodealInintializer::AdiveryInterstitialID;
std::string AppodealInintializer::AdiveryRewardedID;

void AppodealInintializer::Awake() {
    instance = this;
    engine::StaticResets::Register(&AppodealInintializer::ResetStatics);
}

void AppodealInintializer::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace game
