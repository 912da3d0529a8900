#pragma once
// Test double: an HTTP client that answers from the test's own table and records every request
// (address, kind, mode; a POST's body and headers too) in the order made. A request is answered at the next
// Poll, as the real client answers a frame or more later, never inside Get; an address missing from the table
// gets a failure, as an unreachable server would. The cache-only mode is served from a cache of its own,
// filled by the cache-only answers that succeeded.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/HttpClient.h"

namespace doubles {

class RecordingHttpClient final : public platform::HttpClient {
public:
    struct Made {
        std::string address;
        platform::HttpRequestKind kind;
        platform::HttpCacheMode mode;
        std::string postBody = {};
        std::vector<platform::HttpHeader> postHeaders = {};
    };

    // What `address` answers from now on; a default response (succeeded false) fails it.
    void Answer(std::string address, platform::HttpResponse response) {
        answers_[std::move(address)] = std::move(response);
    }
    void Answer(std::string address, std::string body) {
        Answer(std::move(address), platform::HttpResponse{true, 200, std::move(body), {}, false});
    }

    std::shared_ptr<platform::HttpRequest> Get(std::string_view address, platform::HttpRequestKind kind,
                                               platform::HttpCacheMode mode) override {
        made_.push_back(Made{std::string(address), kind, mode});
        auto request = std::make_shared<platform::HttpRequest>(std::string(address), kind, mode);
        LogRequest(request);
        pending_.push_back(request);
        return request;
    }

    std::shared_ptr<platform::HttpRequest> PostJson(std::string_view address, std::string jsonBody,
                                                    std::vector<platform::HttpHeader> headers,
                                                    platform::HttpRequestKind kind) override {
        const auto mode = platform::HttpCacheMode::Network;
        made_.push_back(Made{std::string(address), kind, mode, std::move(jsonBody), std::move(headers)});
        auto request = std::make_shared<platform::HttpRequest>(std::string(address), kind, mode);
        pending_.push_back(request);
        return request;
    }

    void Poll() override {
        ++polls_;
        std::vector<std::shared_ptr<platform::HttpRequest>> due = std::move(pending_);
        pending_.clear();
        for (const auto& request : due) {
            request->Complete(ResponseTo(*request));
        }
    }

    const std::vector<Made>& Requests() const { return made_; }
    int Polls() const { return polls_; }

private:
    platform::HttpResponse ResponseTo(const platform::HttpRequest& request) {
        const bool cacheOnly = request.Mode() == platform::HttpCacheMode::CacheOnly;
        if (cacheOnly) {
            if (auto cached = cache_.find(request.Address()); cached != cache_.end()) {
                platform::HttpResponse response = cached->second;
                response.fromCache = true;
                return response;
            }
        }
        const auto answer = answers_.find(request.Address());
        if (answer == answers_.end()) {
            return platform::HttpResponse{false, 0, {}, "no answer for this address", false};
        }
        if (cacheOnly && answer->second.succeeded) {
            cache_[request.Address()] = answer->second;
        }
        return answer->second;
    }

    std::map<std::string, platform::HttpResponse> answers_;
    std::map<std::string, platform::HttpResponse> cache_;
    std::vector<std::shared_ptr<platform::HttpRequest>> pending_;
    std::vector<Made> made_;
    int polls_ = 0;
};

}  // namespace doubles
