#include "game/ui/SetFPS.h"

#include "engine/FrameRate.h"

namespace game {

void SetFPS::Start() {
    engine::FrameRate& rate = engine::FrameRate::Of(runtime());
    rate.SetVSyncCount(0);
    // A negative setting is as much a slip of the scene as 0: both get the fallback rather than
    // the display's uncapped pace.
    rate.SetTargetFrameRate(CustomFrames > 0 ? CustomFrames : kFallbackFrames);
}

}  // namespace game
