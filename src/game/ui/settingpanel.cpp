#include "game/ui/settingpanel.h"

namespace game {

void settingpanel::SettingButtonClick() {}

}  // namespace game
