#include "game/ui/InstaPopUp.h"

namespace game {

void InstaPopUp::onFollow() {}

void InstaPopUp::onClose() {}

}  // namespace game
