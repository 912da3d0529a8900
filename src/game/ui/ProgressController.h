#pragma once
// The progress bar toward the next environment skin.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class ProgressController : public engine::Component {
public:
    static ProgressController* instance;
    static void ResetStatics();

    // Scene reference: the fill image.
    engine::GameObject* progressImage = nullptr;
    float Amount = 0.0f;

    void IncreseAmount();
    void UnlockNewScene();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
