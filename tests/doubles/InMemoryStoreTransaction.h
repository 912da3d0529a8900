#pragma once
// Test double: the all-or-nothing change over the in-memory stores, whose writes cannot fail, so
// every change is kept whole.

#include "platform/StoreTransaction.h"

namespace doubles {

class InMemoryStoreTransaction final : public platform::StoreTransaction {
public:
    bool WriteTogether(const std::function<void()>& writes) override {
        writes();
        return true;
    }
};

}  // namespace doubles
