#include "platform/HttpClient.h"

#include "engine/FramePhase.h"
#include "engine/Runtime.h"

namespace platform {

namespace {

// Marks a runtime whose HTTP client is already polled, so a second install (a test replacing the
// client) keeps one poll per frame.
struct HttpPolling {};

}  // namespace

std::vector<std::shared_ptr<const HttpRequest>> HttpClient::TakeRequestsMade() {
    std::vector<std::shared_ptr<const HttpRequest>> made(requestLog_.begin(), requestLog_.end());
    requestLog_.clear();
    return made;
}

void HttpClient::LogRequest(std::shared_ptr<const HttpRequest> request) {
    if (requestLog_.size() == kRequestLogSize) {
        requestLog_.pop_front();
    }
    requestLog_.push_back(std::move(request));
}

HttpClient& InstallHttpClient(engine::Runtime& runtime, std::unique_ptr<HttpClient> client) {
    HttpClient& installed = runtime.services().Add<HttpClient>(std::move(client));
    if (runtime.services().Get<HttpPolling>() == nullptr) {
        runtime.services().Emplace<HttpPolling>();
        // Looked up each frame: the service may be replaced after the system was added.
        runtime.AddSystem(engine::FramePhase::BeforeUpdate, 0, "http", [&runtime] {
            if (HttpClient* current = runtime.services().Get<HttpClient>()) {
                current->Poll();
            }
        });
    }
    return installed;
}

}  // namespace platform
