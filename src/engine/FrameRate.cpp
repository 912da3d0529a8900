/*
 * Fetches the run's shared frame-rate setting from the services, creating it on first use.
 */
#include "engine/FrameRate.h"

#include "engine/Runtime.h"

namespace engine {

FrameRate& FrameRate::Of(Runtime& runtime) {
    if (auto* rate = runtime.services().Get<FrameRate>()) {
        return *rate;
    }
    return runtime.services().Emplace<FrameRate>();
}

}  // namespace engine
