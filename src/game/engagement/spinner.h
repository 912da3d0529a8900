#pragma once
// The prize wheel (Persian only): spins, segments from the studio's list, prize claims.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class spinner : public engine::Component {
public:
    static spinner* instance;
    static void ResetStatics();

    // Scene reference: the wheel's panel.
    engine::GameObject* SpinnerPanel = nullptr;

    void onSpinClick();
    void onClose();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
