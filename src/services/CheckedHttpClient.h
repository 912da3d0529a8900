#pragma once
// The half of an HTTP client that needs no network: it makes the request objects, refuses what is
// never sent (services/HttpRequestRules.h) and answers cache-only requests from the response cache.
// A client on it (libcurl's, the browser's) only sends what reaches Send, and ends each request
// through FinishRequest with cache().

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "services/HttpRequestRules.h"

namespace services {

class CheckedHttpClient : public platform::HttpClient {
public:
    std::shared_ptr<platform::HttpRequest> Get(
        std::string_view address, platform::HttpRequestKind kind,
        platform::HttpCacheMode mode = platform::HttpCacheMode::Network) final;
    std::shared_ptr<platform::HttpRequest> PostJson(std::string_view address, std::string jsonBody,
                                                    std::vector<platform::HttpHeader> headers,
                                                    platform::HttpRequestKind kind) final;
    void ForgetCached(std::string_view address) final;

protected:
    // `cacheDirectory` holds the response cache file.
    CheckedHttpClient(const platform::NetworkSettings& settings, std::filesystem::path cacheDirectory);

    // Sends `request`, whose address is an http(s) one: a GET (`method` "GET", no body, no
    // headers) or a POST of `jsonBody` with `headers`, which are sendable.
    virtual void Send(std::shared_ptr<platform::HttpRequest> request, const char* method,
                      std::string jsonBody, std::vector<platform::HttpHeader> headers) = 0;

    const platform::NetworkSettings& settings() const { return settings_; }
    OnDemandResponseCache& cache() { return cache_; }

private:
    platform::NetworkSettings settings_;
    OnDemandResponseCache cache_;
};

}  // namespace services
