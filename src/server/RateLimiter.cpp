/*
 * Gives each client a bucket that starts full, refills at perSecond_ tokens a second up to that
 * same number, and pays one token per allowed request.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace server {

bool RateLimiter::Allow(const std::string& client, Clock::time_point now) {
    if (perSecond_ <= 0) {
        return true;
    }
    const std::lock_guard lock(mutex_);
    // The sweep visits every bucket, hence the interval.
    if (now - lastSweep_ > std::chrono::seconds(10)) {
        DropFullBuckets(now);
        lastSweep_ = now;
    }
    const double capacity = perSecond_;
    auto [entry, created] = buckets_.try_emplace(client, Bucket{capacity, now});
    Bucket& bucket = entry->second;
    if (!created) {
        const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
        bucket.tokens = std::min(capacity, bucket.tokens + elapsed * perSecond_);
        bucket.updated = now;
    }
    if (bucket.tokens < 1.0) {
        return false;
    }
    bucket.tokens -= 1.0;
    return true;
}

void RateLimiter::DropFullBuckets(Clock::time_point now) {
    const double capacity = perSecond_;
    std::erase_if(buckets_, [&](const auto& entry) {
        const double elapsed = std::chrono::duration<double>(now - entry.second.updated).count();
        // A full bucket equals the one a new client gets, so dropping it changes no answer and
        // keeps idle clients from piling up.
        return entry.second.tokens + elapsed * perSecond_ >= capacity;
    });
}

}  // namespace server
