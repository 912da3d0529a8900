#pragma once
// Decides when the rating and follow popups open; keeps the saved "Rated" and "Insta" flags.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/Component.h"

namespace game {

class ActiveRate : public engine::Component {
public:
    static ActiveRate* instance;
    static void ResetStatics();

    static bool IsRated();
    static bool IsFollowedInsta();
    static void SetIsFollowedInsta(bool followed);
    static void ActivatePop();
    static void ActivateInstaPop();
    void StartCheck();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
