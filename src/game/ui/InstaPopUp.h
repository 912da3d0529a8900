#pragma once
// The follow-us popup: a coin reward for following the studio's page.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class InstaPopUp : public engine::Component {
public:
    // Scene reference: the object carrying the invitation's MirelText.
    engine::GameObject* FollowText = nullptr;

    void onFollow();
    void onClose();
};

}  // namespace game
