#pragma once
// The follow-us popup: it invites the player to follow the studio's page for coins. Its words,
// the page and the reward come from the remote configuration ("followtext" with "$" for a line
// break, "followlink", "followreward"), read each time the popup shows. Follow opens the page,
// pays the reward at once (nothing can check the follow) and closes the popup; Close only closes
// it. The rating prompt opens it.

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class InstaPopUp : public engine::Component {
public:
    // Scene reference: the object carrying the invitation's MirelText.
    engine::GameObject* FollowText = nullptr;

    // Buttons.
    void onFollow();
    void onClose();

protected:
    void OnEnable() override;
};

}  // namespace game
