#pragma once
// The game's HTTP client (platform/HttpClient.h) in the browser, on emscripten_fetch: each
// request is the browser's own XMLHttpRequest, started at once and never waited on; its ending
// arrives between frames and is handed to the request at the next Poll, so a routine sees it in a
// frame as on the desktop. It keeps the rules the desktop client keeps (services/HttpRequestRules.h):
// http and https only, each kind's cap on the body (a larger one is aborted as it comes, or as soon
// as its length is announced), a status outside 2xx is a failure, POST headers never logged,
// masked addresses in log lines, cache-only requests answered from the response cache (all of it
// in services/CheckedHttpClient.h).
//
// What the browser decides for itself:
// - it follows redirects (up to its own limit) and the client cannot stop it. A POST that was
//   redirected is failed, so the game never takes another server's answer for its own; but on a
//   307 or 308 the browser has sent the body and headers on to the new address by then (to another
//   origin only with that server's CORS consent);
// - there is one time-out for the whole request (the settings' total one): the page cannot see the
//   connection being made;
// - certificates are the browser's to check, and a request the server's CORS headers do not allow
//   (or http from an https page) fails like an unreachable server, with status 0.
//
// Main thread only; no threads of its own.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "services/CheckedHttpClient.h"

namespace services {

class FetchHttpClient final : public CheckedHttpClient {
public:
    // `cacheDirectory` holds the response cache file.
    FetchHttpClient(const platform::NetworkSettings& settings, std::filesystem::path cacheDirectory);
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    void Poll() override;

private:
    struct Transfer;

    void Send(std::shared_ptr<platform::HttpRequest> request, const char* method, std::string jsonBody,
              std::vector<platform::HttpHeader> headers) override;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace services
