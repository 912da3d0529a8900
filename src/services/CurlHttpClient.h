#pragma once
// The game's HTTP client (platform/HttpClient.h) on libcurl's multi interface. Get() only sets a
// transfer up; Poll(), once per frame, lets libcurl do what the sockets allow without waiting and
// completes the transfers that ended, so a frame never waits on the network.
//
// Every transfer is a GET of an http or https address (redirects too, at most 3 of them) or a JSON
// POST (no redirect: its headers may hold a secret meant for that server alone), with the peer's
// certificate and name verified, connect and total time-outs, and its kind's cap on the body: a
// larger body ends the transfer as a failure. A GET sends no header of the game's own.
// What it shares with the browser's client (services/CheckedHttpClient.h): the addresses it takes,
// the caps, the headers it refuses, the log lines and the cache-only mode.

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

class CurlHttpClient final : public CheckedHttpClient {
public:
    static constexpr long kMaxRedirects = 3;

    // `cacheDirectory` holds the response cache file.
    CurlHttpClient(const platform::NetworkSettings& settings, std::filesystem::path cacheDirectory);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Poll() override;
    void AwaitNetwork(double seconds) override;

    std::size_t InFlight() const { return transfers_.size(); }

private:
    struct Transfer;

    void Send(std::shared_ptr<platform::HttpRequest> request, const char* method, std::string jsonBody,
              std::vector<platform::HttpHeader> headers) override;
    void Start(std::unique_ptr<Transfer> transfer);
    void Finish(Transfer& transfer, int result);

    // The system's certificates and the extra CA file together, when one is set.
    std::string caBundle_;
    void* multi_ = nullptr;  // CURLM*, kept out of this header
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace services
