#pragma once
// A token bucket per client address: each client may make `perSecond` requests a second, in
// bursts of up to as many. Buckets that have refilled are dropped now and then, so a stream of
// one-off clients cannot grow the table without bound. Thread-safe: the server's workers share it.

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(int perSecond) : perSecond_(perSecond) {}

    // True when the client may go on; always true when the limit is 0 (off).
    bool Allow(const std::string& client, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens = 0.0;
        Clock::time_point updated;
    };
    void DropFullBuckets(Clock::time_point now);

    int perSecond_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point lastSweep_{};
};

}  // namespace server
