#pragma once
// An all-or-nothing change of several values across the two local stores (a gift code's coins
// and its redeemed flag): either every write of the change is kept or none is, also when the
// process is killed half-way. The program that hosts the game adds one to the runtime's
// services, over the same stores the game writes to:
//
//     auto* transaction = runtime().services().Get<platform::StoreTransaction>();
//     const bool kept = transaction->WriteTogether([&] { prefs.SetInt(a, 1); save.SaveBool(b, true); });
//
// Inside `writes` the stores' own set calls join the change; reads see it already. Changes do
// not nest.

#include <functional>

namespace platform {

class StoreTransaction {
public:
    virtual ~StoreTransaction() = default;

    // True when every write of `writes` is durable; false (logged) when one of them failed, and
    // then the stores hold what they held before the call. Memory the caller keeps beside the
    // stores is the caller's to put back.
    virtual bool WriteTogether(const std::function<void()>& writes) = 0;
};

}  // namespace platform
