/*
 * Shows, hides and rewrites the limit readout. setTarget first puts the panel into its hidden
 * state, then for a limited level starts the animation, writes the number and shows either the
 * time pair or the move pair; SetCount only changes the text afterwards.
 */
#include "game/level/Targetpanel.h"

#include "engine/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "game/ui/MirelText.h"

namespace game {

namespace {

constexpr float kShownBackgroundAlpha = 0.3f;

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

}  // namespace

void Targetpanel::setTarget(bool Limited, const std::string& targetval, bool isTime) {
    engine::Image* background = gameObject().GetComponent<engine::Image>();
    if (background != nullptr) {
        background->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    }
    // All four parts go off before any goes on, so a panel reused after a time level does not keep
    // its clock beside the move count.
    SetActive(TimeValue, false);
    SetActive(MoveValue, false);
    SetActive(TimeIcon, false);
    SetActive(MoveIcon, false);
    if (!Limited) {
        return;
    }
    if (engine::Animator* animator = gameObject().GetComponent<engine::Animator>(); animator != nullptr) {
        animator->SetTrigger("show");
    }
    if (background != nullptr) {
        background->SetColor({0.0f, 0.0f, 0.0f, kShownBackgroundAlpha});
    }
    WriteBoth(targetval);
    SetActive(isTime ? TimeValue : MoveValue, true);
    SetActive(isTime ? TimeIcon : MoveIcon, true);
}

void Targetpanel::SetCount(int Count) {
    WriteBoth(std::to_string(Count));
}

void Targetpanel::WriteLabel(engine::GameObject* object, const std::string& text) {
    if (object == nullptr) {
        return;
    }
    if (MirelText* label = object->GetComponentInChildren<MirelText>(true); label != nullptr) {
        label->SetText(text);
    }
}

// Fills both labels, since SetCount is not told which of the two is showing.
void Targetpanel::WriteBoth(const std::string& text) {
    WriteLabel(TimeValue, text);
    WriteLabel(MoveValue, text);
}

}  // namespace game
