#pragma once
// The scene's handle on the reachability probe (game/engagement/CheckNetUtil.h): CheckInternet()
// probes once and, when the probe page answers, invokes the handlers bound to OnNetAvailable; a
// failure does nothing.

#include "engine/Component.h"
#include "engine/ui/UIEvent.h"

namespace game {

class CheckNet : public engine::Component {
public:
    engine::UIEvent<> OnNetAvailable;

    void CheckInternet();
};

}  // namespace game
