#pragma once
// Keeps a copy of the stores' folder in step with its commits when the copy is written back as
// a whole and the writing takes a while (the browser's IndexedDB, app/web/WebStorage). At most one
// write-back is in flight; commits made meanwhile are carried by exactly one more, started as the
// first ends, since each write-back takes everything as it is when it starts.
//
// The counters let a page wait for its progress to be kept: every commit up to CommitsMade() at
// some moment is kept once CommitsWritten() reaches that number. A failed write-back counts
// nothing as written; the next commit's write-back carries its commits too.

#include <cstdint>
#include <functional>
#include <utility>

namespace services {

class WriteBackQueue {
public:
    // `start` begins one write-back; the host calls Finished when it has ended.
    explicit WriteBackQueue(std::function<void()> start) : start_(std::move(start)) {}

    // A commit was made: starts a write-back, or asks for one more after the one in flight.
    void Committed();
    // The write-back in flight has ended, kept (`written`) or not; the one asked for meanwhile
    // starts now.
    void Finished(bool written);

    std::uint64_t CommitsMade() const { return made_; }
    std::uint64_t CommitsWritten() const { return written_; }
    bool InFlight() const { return inFlight_; }

private:
    void Start();

    std::function<void()> start_;
    std::uint64_t made_ = 0;
    std::uint64_t written_ = 0;
    std::uint64_t carried_ = 0;  // the commits the write-back in flight holds
    bool inFlight_ = false;
    bool again_ = false;
};

}  // namespace services
