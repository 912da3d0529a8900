#pragma once
// The ad SDKs' set-up at its first frame, and the application key and placement ids.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include <string>

#include "engine/SingleInstance.h"

namespace game {

class AppodealInintializer : public engine::SingleInstance<AppodealInintializer> {
public:
    static inline AppodealInintializer*& instance = singleInstance_;

    std::string AppodealKey;
    std::string AdiveryKey;
    static std::string AdiveryBannerID;
    static std::string AdiveryInterstitialID;
    static std::string AdiveryRewardedID;
};

}  // namespace game
