#include "game/ui/OpenURL.h"

namespace game {

void OpenURL::OpenLink() {}

}  // namespace game
