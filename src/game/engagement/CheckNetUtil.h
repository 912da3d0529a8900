#pragma once
// The reachability probe: a GET of a large public site's home page (the build's probe page) tells
// whether the internet can be reached. Only the outcome counts; the page is not looked at.

#include <functional>
#include <memory>

#include "engine/Routine.h"

namespace engine {
class Component;
}
namespace platform {
class HttpRequest;
}

namespace game {

struct CheckNetUtil {
    // Probes on `component`'s routines: its end (or its object's deactivation) ends the probe
    // with no callback. Without a probe page or an HTTP client the probe fails.
    static void CheckNet(engine::Component& component, std::function<void()> success,
                         std::function<void()> error);

    // Waits for the probe `request`, then calls `error` if it failed and `success` otherwise.
    static engine::Routine checkInternetConnection(std::shared_ptr<platform::HttpRequest> request,
                                                   std::function<void()> success,
                                                   std::function<void()> error);
};

}  // namespace game
