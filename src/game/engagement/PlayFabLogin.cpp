#include "game/engagement/PlayFabLogin.h"

namespace game {

}  // namespace game
