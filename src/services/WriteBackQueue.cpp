/*
 * Counts commits and runs write-backs one after another.
 */
#include "services/WriteBackQueue.h"

namespace services {

void WriteBackQueue::Committed() {
    ++made_;
    if (inFlight_) {
        again_ = true;
    } else {
        Start();
    }
}

void WriteBackQueue::Finished(bool written) {
    if (!inFlight_) {
        return;
    }
    inFlight_ = false;
    if (written) {
        // Not made_: a write-back started at 3 commits counts 3, even if 5 exist now.
        written_ = carried_;
    }
    if (again_) {
        again_ = false;
        Start();
    }
}

void WriteBackQueue::Start() {
    inFlight_ = true;
    carried_ = made_;
    start_();
}

}  // namespace services
