/*
 * Turns one GET into a call of either `success` or `error`, unless the component's routines end
 * first. CheckNet() looks up the services and issues the request, and checkInternetConnection()
 * waits for it on the component. With no HTTP client `error` runs synchronously, before CheckNet()
 * returns.
 */
#include "game/engagement/CheckNetUtil.h"

#include <utility>

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"

namespace game {

void CheckNetUtil::CheckNet(engine::Component& component, std::function<void()> success,
                            std::function<void()> error) {
    auto* http = component.runtime().services().Get<platform::HttpClient>();
    if (http == nullptr) {
        error();
        return;
    }
    const auto* settings = component.runtime().services().Get<platform::BuildSettings>();
    // An empty address fails at once: a build without a probe page counts as offline.
    auto request = http->Get(settings != nullptr ? settings->addresses.probePage : std::string(),
                             platform::HttpRequestKind::Configuration);
    component.StartRoutine(checkInternetConnection(std::move(request), std::move(success), std::move(error)));
}

// The parameters are taken by value so that the request and both callbacks live in the coroutine's
// frame across the wait.
engine::Routine CheckNetUtil::checkInternetConnection(std::shared_ptr<platform::HttpRequest> request,
                                                      std::function<void()> success,
                                                      std::function<void()> error) {
    co_await *request;
    if (request->Succeeded()) {
        success();
    } else {
        error();
    }
}

}  // namespace game
