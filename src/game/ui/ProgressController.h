#pragma once
// The HUD's bar toward the next environment skin. It starts a little ahead of the saved fill (the
// head start is shown, never saved) and gains a step at every won level; past kUnlockAbove it
// empties and tells the player a new environment waits: the HUD's store hint shows and the store
// opens on its environment tab next time. The fill survives restarts in "progressAmount".
//
//     ProgressController::instance->IncreseAmount();  // a won level, while "IsActiveProgress"

#include "engine/SingleInstance.h"

namespace engine {
class GameObject;
}

namespace game {

class ProgressController : public engine::SingleInstance<ProgressController> {
public:
    static constexpr float kHeadStart = 0.06f;
    static constexpr float kStepPerLevel = 0.05f;
    static constexpr float kUnlockAbove = 0.95f;

    static inline ProgressController*& instance = singleInstance_;

    // Scene reference: the fill image's object.
    engine::GameObject* progressImage = nullptr;
    // The fill, 0 to 1.
    float Amount = 0.0f;

    void IncreseAmount();
    void UnlockNewScene();

protected:
    void Start() override;

private:
    static float InHundredths(float amount);
    void ShowFill();
};

}  // namespace game
