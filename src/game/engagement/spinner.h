#pragma once
// The prize wheel (Persian only): spins, segments from the studio's list, prize claims.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/SingleInstance.h"

namespace engine {
class GameObject;
}

namespace game {

class spinner : public engine::SingleInstance<spinner> {
public:
    static inline spinner*& instance = singleInstance_;

    // Scene reference: the wheel's panel.
    engine::GameObject* SpinnerPanel = nullptr;

    void onSpinClick();
    void onClose();
};

}  // namespace game
