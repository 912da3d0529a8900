/*
 * Decides before sending whether a request may go out, and settles it once it has ended.
 * Addressable and HeadersSendable return false only after completing the request themselves, so a
 * caller that gets false just drops it. The cache stands at both ends: Answer can settle a
 * cache-only request without any sending, and FinishRequest fills the cache from the ones that
 * succeed.
 */
#include "services/HttpRequestRules.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/Log.h"
#include "platform/MaskedAddress.h"

namespace services {

namespace {

// Only `text` is lowered, so `prefix` must be given in lower case. The size test comes first
// because std::equal reads as many characters of `text` as the prefix has.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

HttpResponseCache& OnDemandResponseCache::Get() {
    if (!cache_) {
        cache_.emplace(directory_, sizeLimit_);
    }
    return *cache_;
}

bool OnDemandResponseCache::Answer(platform::HttpRequest& request) {
    // Tested before Get, so that a request of another mode does not open the cache and create its
    // file.
    if (request.Mode() != platform::HttpCacheMode::CacheOnly) {
        return false;
    }
    std::optional<HttpResponseCache::Entry> cached = Get().Find(request.Address());
    if (!cached) {
        return false;
    }
    request.Complete(platform::HttpResponse{true, cached->status, std::move(cached->body), {}, true});
    return true;
}

bool IsWebAddress(std::string_view address) {
    return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

std::size_t BodyCap(const platform::NetworkSettings& settings, platform::HttpRequestKind kind) {
    switch (kind) {
        case platform::HttpRequestKind::Configuration:
            return static_cast<std::size_t>(settings.configurationBodyLimit);
        case platform::HttpRequestKind::Catalogue:
            return static_cast<std::size_t>(settings.catalogueBodyLimit);
        case platform::HttpRequestKind::Image:
            return static_cast<std::size_t>(settings.imageBodyLimit);
    }
    // Reached only by a value outside the enumerators. The switch has no default label, which lets
    // the compiler warn when a new kind has no cap.
    return static_cast<std::size_t>(settings.configurationBodyLimit);
}

bool Addressable(platform::HttpRequest& request, const char* method) {
    // Must precede the scheme test: an empty address would fail that too, and being offline would
    // then be logged as a warning.
    if (request.Address().empty()) {
        // Not a fault: the build names no server for this, so the game is offline here.
        engine::Log::Info(kHttpLogSource,
                          std::string(method) + " not made: no server is set for it (offline)");
        request.Complete(platform::HttpResponse{false, 0, {}, "no server is set", false});
        return false;
    }
    if (!IsWebAddress(request.Address())) {
        FailAtOnce(request, method, "only http and https addresses are fetched");
        return false;
    }
    return true;
}

bool HeadersSendable(platform::HttpRequest& request, const std::vector<platform::HttpHeader>& headers) {
    const bool sendable =
        std::none_of(headers.begin(), headers.end(), [](const platform::HttpHeader& header) {
            return header.name.find_first_of(":\r\n") != std::string::npos ||
                   header.value.find_first_of("\r\n") != std::string::npos;
        });
    if (!sendable) {
        FailAtOnce(request, "POST", "a header name or value holds a line break or a colon");
    }
    return sendable;
}

void FailAtOnce(platform::HttpRequest& request, const char* method, std::string error) {
    engine::Log::Warning(
        kHttpLogSource,
        std::string(method) + " " + platform::MaskedAddress(request.Address()) + " not made: " + error);
    platform::HttpResponse response;
    response.error = std::move(error);
    request.Complete(std::move(response));
}

// For example, 204 gives an empty string and so counts as success, while 304 gives "HTTP status
// 304".
std::string StatusError(int status) {
    return status >= 200 && status <= 299 ? std::string() : "HTTP status " + std::to_string(status);
}

void FinishRequest(platform::HttpRequest& request, const char* method, platform::HttpResponse response,
                   OnDemandResponseCache& cache) {
    // Success rests on the error text alone, and whatever the caller put in `succeeded` is
    // overwritten. The status is not looked at here, so a 404 fails only if the caller has already
    // put StatusError's text in `error`.
    response.succeeded = response.error.empty();
    if (!response.succeeded) {
        engine::Log::Warning(kHttpLogSource, std::string(method) + " " +
                                                 platform::MaskedAddress(request.Address()) +
                                                 " failed: " + response.error);
    } else if (request.Mode() == platform::HttpCacheMode::CacheOnly) {
        // Stored before Complete, because the response is moved away there.
        cache.Get().Store(request.Address(), response.status, response.body);
    }
    request.Complete(std::move(response));
}

}  // namespace services
