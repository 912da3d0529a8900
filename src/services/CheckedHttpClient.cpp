/*
 * Creates a request object for each call, logs it, and passes it to Send() only if the checks
 * before that hold. The caller gets the request back in every case, so a refused or cache-answered
 * one is returned the same way as one that was sent.
 */
#include "services/CheckedHttpClient.h"

#include <utility>

namespace services {

std::shared_ptr<platform::HttpRequest> CheckedHttpClient::Get(std::string_view address,
                                                              platform::HttpRequestKind kind,
                                                              platform::HttpCacheMode mode) {
    auto request = std::make_shared<platform::HttpRequest>(std::string(address), kind, mode);
    LogRequest(request);
    // The order matters: an address that fails the check never reaches the cache, and a request
    // the cache has answered is not sent.
    if (Addressable(*request, "GET") && !cache_.Answer(*request)) {
        Send(request, "GET", {}, {});
    }
    return request;
}

std::shared_ptr<platform::HttpRequest> CheckedHttpClient::PostJson(std::string_view address,
                                                                   std::string jsonBody,
                                                                   std::vector<platform::HttpHeader> headers,
                                                                   platform::HttpRequestKind kind) {
    auto request =
        std::make_shared<platform::HttpRequest>(std::string(address), kind, platform::HttpCacheMode::Network);
    LogRequest(request);
    // The cache is not consulted for a POST, and the body and headers are moved only once both
    // checks have passed.
    if (Addressable(*request, "POST") && HeadersSendable(*request, headers)) {
        Send(request, "POST", std::move(jsonBody), std::move(headers));
    }
    return request;
}

void CheckedHttpClient::ForgetCached(std::string_view address) {
    cache_.Get().Forget(address);
}

CheckedHttpClient::CheckedHttpClient(const platform::NetworkSettings& settings,
                                     std::filesystem::path cacheDirectory)
    : settings_(settings), cache_(std::move(cacheDirectory), settings.cacheSizeLimit) {}

}  // namespace services
