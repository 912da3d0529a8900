#pragma once
// Fades, locks or lets through a whole piece of UI at once. Groups multiply down the hierarchy:
// an element's alpha is its colour's alpha times the alpha of every enabled group at or above
// it, and it takes presses only while none of them has blocksRaycasts off. A group with
// interactable off makes every button, slider and field under it refuse input (they still
// swallow the presses they receive).
//
// A group whose effective alpha is 0 takes no presses either: a popup faded out by its "Hide"
// animation must not block the game beneath it.

#include "engine/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    // The product of the alphas of the enabled groups on `object` and its parents.
    static float GroupAlpha(const GameObject& object);
    // False when an enabled group on `object` or above blocks no raycasts or is fully faded.
    static bool AllowsRaycasts(const GameObject& object);
    // False when an enabled group on `object` or above is not interactable.
    static bool AllowsInteraction(const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
