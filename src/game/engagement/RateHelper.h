#pragma once
// The rating popup routed to the build's store.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/Component.h"

namespace game {

class RateHelper : public engine::Component {
public:
    static RateHelper* Instance;
    static void ResetStatics();

    static bool DirectExit;
    static bool ExitMode;

    void ShowRatePop();
    void onYesButtonClick();
    void onNoButtonClick();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
