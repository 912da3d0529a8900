#pragma once
// The gift-code panel: a typed code from the remote configuration's list pays its coins once.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class GiftCodeHandler : public engine::Component {
public:
    // Scene reference: the message line, carrying a MirelText.
    engine::GameObject* ErrorMessage = nullptr;

    void onSubmitClick(engine::GameObject* textElement);
};

}  // namespace game
