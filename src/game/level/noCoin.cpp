/*
 * Closing the popup switches off the game object that carries it.
 */
#include "game/level/noCoin.h"

#include "engine/GameObject.h"

namespace game {

void noCoin::onclose() {
    gameObject().SetActive(false);
}

}  // namespace game
