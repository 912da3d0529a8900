/*
 * Turns a successful reachability probe into an event and drops failures.
 */
#include "game/engagement/CheckNet.h"

#include "game/engagement/CheckNetUtil.h"

namespace game {

void CheckNet::CheckInternet() {
    CheckNetUtil::CheckNet(
        *this, [this] { OnNetAvailable.Invoke(); }, [] {});
}

}  // namespace game
