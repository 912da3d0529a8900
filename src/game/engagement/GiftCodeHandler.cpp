#include "game/engagement/GiftCodeHandler.h"

namespace game {

void GiftCodeHandler::onSubmitClick(engine::GameObject* /*textElement*/) {}

}  // namespace game
