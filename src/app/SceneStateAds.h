#pragma once
// The advertising and network part of the `state` line, for scripts and bug reports about ads:
// what happened to ads since the previous line (each request, show and close once), the banner
// on the screen, the full-screen ad now up, and the HTTP requests made since the previous line.
// It reads the simulated phone's records (services/SimulatedAdDevice.h) and the HTTP client's
// request log (platform/HttpClient.h); addresses are shown masked (platform/MaskedAddress.h).

#include <cstddef>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

namespace platform {
class HttpRequest;
}

namespace app {

class AdAndNetworkReport {
public:
    // "ads", "banner", "fullScreenAd" and "requests", to merge into the state line; forgets the
    // events and finished requests it reported.
    nlohmann::ordered_json Members(engine::Runtime& runtime);

private:
    nlohmann::ordered_json AdEvents(engine::Runtime& runtime);
    nlohmann::ordered_json Requests(engine::Runtime& runtime);

    std::size_t recordsSeen_ = 0;
    // Records of ads reported as shown and not yet as closed.
    std::vector<std::size_t> onScreen_;
    // Requests reported while in flight, to be reported again once they end.
    std::vector<std::shared_ptr<const platform::HttpRequest>> inFlight_;
};

}  // namespace app
