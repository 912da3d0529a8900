#include "game/engagement/spinner.h"

#include "engine/StaticResets.h"

namespace game {

spinner* spinner::instance = nullptr;

void spinner::ResetStatics() {
    instance = nullptr;
}

void spinner::onSpinClick() {}

void spinner::onClose() {}

void spinner::Awake() {
    instance = this;
    engine::StaticResets::Register(&spinner::ResetStatics);
}

void spinner::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace game
