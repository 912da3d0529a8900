#pragma once
// The game's HTTP client (platform/HttpClient.h) on libcurl's multi interface. Get() only sets a
// transfer up; Poll(), once per frame, lets libcurl do what the sockets allow without waiting and
// completes the transfers that ended, so a frame never waits on the network.
//
// Every transfer is a GET of an http or https address (redirects too, at most 3 of them) or a JSON
// POST (no redirect: its headers may hold a secret meant for that server alone), with the peer's
// certificate and name verified, connect and total time-outs, and its kind's cap on the body: a
// larger body ends the transfer as a failure. A GET sends no header of the game's own.
// Cache-only requests go through the response cache (services/HttpResponseCache.h), which is
// opened at the first of them, so a game that never makes one never creates the file.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "services/HttpResponseCache.h"

namespace services {

class CurlHttpClient final : public platform::HttpClient {
public:
    static constexpr long kMaxRedirects = 3;

    // `cacheDirectory` holds the response cache file.
    CurlHttpClient(const platform::NetworkSettings& settings, std::filesystem::path cacheDirectory);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<platform::HttpRequest> Get(
        std::string_view address, platform::HttpRequestKind kind,
        platform::HttpCacheMode mode = platform::HttpCacheMode::Network) override;
    std::shared_ptr<platform::HttpRequest> PostJson(std::string_view address, std::string jsonBody,
                                                    std::vector<platform::HttpHeader> headers,
                                                    platform::HttpRequestKind kind) override;
    void Poll() override;
    void AwaitNetwork(double seconds) override;
    void ForgetCached(std::string_view address) override;

    std::size_t InFlight() const { return transfers_.size(); }

private:
    struct Transfer;

    std::size_t BodyCap(platform::HttpRequestKind kind) const;
    HttpResponseCache& Cache();
    // False (and `request` failed) when the address is empty or not http(s).
    static bool Addressable(platform::HttpRequest& request, const char* method);
    void Start(std::unique_ptr<Transfer> transfer);
    void Finish(Transfer& transfer, int result);

    platform::NetworkSettings settings_;
    std::filesystem::path cacheDirectory_;
    std::optional<HttpResponseCache> cache_;
    // The system's certificates and the extra CA file together, when one is set.
    std::string caBundle_;
    void* multi_ = nullptr;  // CURLM*, kept out of this header
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace services
