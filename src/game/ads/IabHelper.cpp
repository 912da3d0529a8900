#include "game/ads/IabHelper.h"

namespace game {

}  // namespace game
