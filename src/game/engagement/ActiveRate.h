#pragma once
// Decides when the rating and follow popups open; keeps the saved "Rated" and "Insta" flags.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/SingleInstance.h"

namespace game {

class ActiveRate : public engine::SingleInstance<ActiveRate> {
public:
    static inline ActiveRate*& instance = singleInstance_;

    static bool IsRated();
    static bool IsFollowedInsta();
    static void SetIsFollowedInsta(bool followed);
    static void ActivatePop();
    static void ActivateInstaPop();
    void StartCheck();
};

}  // namespace game
