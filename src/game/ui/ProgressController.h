#pragma once
// The progress bar toward the next environment skin.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/SingleInstance.h"

namespace engine {
class GameObject;
}

namespace game {

class ProgressController : public engine::SingleInstance<ProgressController> {
public:
    static inline ProgressController*& instance = singleInstance_;

    // Scene reference: the fill image.
    engine::GameObject* progressImage = nullptr;
    float Amount = 0.0f;

    void IncreseAmount();
    void UnlockNewScene();
};

}  // namespace game
