#pragma once
// The bottom banner, refreshed at every level start.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/SingleInstance.h"

namespace game {

class AppodealBanner : public engine::SingleInstance<AppodealBanner> {
public:
    static inline AppodealBanner*& instance = singleInstance_;

    void LoadBanner();
    void LoadAppoBanner();
    void InitAdiveryBanner();
};

}  // namespace game
