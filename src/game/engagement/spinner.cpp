#include "game/engagement/spinner.h"

namespace game {

void spinner::onSpinClick() {}

void spinner::onClose() {}

}  // namespace game
