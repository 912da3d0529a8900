/*
 * Registers a quit-remembering application among a runtime's services and finds it again by its
 * type.
 */
#include "app/HeadlessApplication.h"

#include "engine/Runtime.h"

namespace app {

HeadlessApplication& HeadlessApplication::Install(engine::Runtime& runtime) {
    auto application = std::make_unique<HeadlessApplication>();
    // Taken before the move, which leaves the local pointer empty.
    HeadlessApplication& installed = *application;
    runtime.services().Add<platform::Application>(std::move(application));
    return installed;
}

const HeadlessApplication* HeadlessApplication::Of(engine::Runtime& runtime) {
    return dynamic_cast<const HeadlessApplication*>(runtime.services().Get<platform::Application>());
}

}  // namespace app
