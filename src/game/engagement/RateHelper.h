#pragma once
// The rating popup routed to the build's store.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/SingleInstance.h"

namespace game {

class RateHelper : public engine::SingleInstance<RateHelper> {
public:
    static inline RateHelper*& Instance = singleInstance_;

    // They live for the run: a scene reload (the language change) keeps them.
    static bool DirectExit;
    static bool ExitMode;

    void ShowRatePop();
    void onYesButtonClick();
    void onNoButtonClick();
};

}  // namespace game
