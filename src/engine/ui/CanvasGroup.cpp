/*
 * Works out what the canvas groups above an object do to it by walking from the object to the root
 * on each query. The three queries share that walk and differ in when they stop: alpha needs every
 * enabled group, the two permissions end at the first refusal.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine {

namespace {

// Calls `visit` with every enabled group from `object` up to the root; stops when it says so.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        for (const CanvasGroup* group : at->gameObject().GetComponents<CanvasGroup>()) {
            if (group->enabled() && !visit(*group)) {
                return;
            }
        }
    }
}

}  // namespace

float CanvasGroup::GroupAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // Two nested groups of alpha 0.5 give 0.25.
    ForEachGroup(object, [&alpha](const CanvasGroup& group) {
        alpha *= group.alpha_;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allows = true;
    ForEachGroup(object, [&allows](const CanvasGroup& group) {
        allows = group.blocksRaycasts_;
        return allows;
    });
    // The product is tested, so one group at alpha 0 anywhere above is enough to refuse presses.
    return allows && GroupAlpha(object) > 0.0f;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allows = true;
    ForEachGroup(object, [&allows](const CanvasGroup& group) {
        allows = group.interactable_;
        return allows;
    });
    return allows;
}

}  // namespace engine
