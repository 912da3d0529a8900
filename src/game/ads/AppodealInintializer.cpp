#include "game/ads/AppodealInintializer.h"

namespace game {

std::string AppodealInintializer::AdiveryBannerID;
std::string AppodealInintializer::AdiveryInterstitialID;
std::string AppodealInintializer::AdiveryRewardedID;

}  // namespace game
