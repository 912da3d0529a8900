#pragma once
// What the game's HTTP clients share, whatever carries their requests (libcurl on the desktop,
// the browser's fetch on the web): which addresses are fetched at all, each kind's cap on the
// body, which headers may be sent, what counts as a success, and the one log line a failure
// leaves, with the address's query values masked and no header ever in it. A client checks a
// request with Addressable (and HeadersSendable for a POST) before it sends anything, and ends
// every request it sent through FinishRequest.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "services/HttpResponseCache.h"

namespace services {

inline constexpr const char* kHttpLogSource = "HttpClient";

// The response cache, opened at the first cache-only request, so a game that never makes one
// never creates the file.
class OnDemandResponseCache {
public:
    OnDemandResponseCache(std::filesystem::path directory, std::int64_t sizeLimit)
        : directory_(std::move(directory)), sizeLimit_(sizeLimit) {}

    HttpResponseCache& Get();
    // Completes `request` from the cache when it is cache-only and the cache holds its address.
    bool Answer(platform::HttpRequest& request);

private:
    std::filesystem::path directory_;
    std::int64_t sizeLimit_;
    std::optional<HttpResponseCache> cache_;
};

// An address starting with http:// or https://, in any case.
bool IsWebAddress(std::string_view address);

// The largest body a request of `kind` takes.
std::size_t BodyCap(const platform::NetworkSettings& settings, platform::HttpRequestKind kind);

// False (and `request` completed as failed, logged) when the address is empty (no server set:
// offline, an info line) or not http(s).
bool Addressable(platform::HttpRequest& request, const char* method);

// False (and `request` completed as failed, logged) when a header's name holds a colon or a line
// break, or its value a line break: it would write headers, or a request, of its own.
bool HeadersSendable(platform::HttpRequest& request, const std::vector<platform::HttpHeader>& headers);

// Completes `request` as failed with `error` before anything was sent, with its log line.
void FailAtOnce(platform::HttpRequest& request, const char* method, std::string error);

// The failure a status names: empty for 2xx, "HTTP status N" otherwise.
std::string StatusError(int status);

// Ends a request that was sent: `response.error` empty means it succeeded. A failure leaves one
// warning; a cache-only success is stored in `cache`.
void FinishRequest(platform::HttpRequest& request, const char* method, platform::HttpResponse response,
                   OnDemandResponseCache& cache);

}  // namespace services
