#include "engine/RoutineSlot.h"

#include <utility>

#include "engine/Component.h"

namespace engine {

namespace {

// Marks the slot's claim free when the held routine's frame is destroyed: a by-value parameter
// of the coroutine lives exactly as long as its frame, even one that never took a step.
class ClaimRelease {
public:
    explicit ClaimRelease(std::weak_ptr<bool> claim) : claim_(std::move(claim)) {}
    ClaimRelease(ClaimRelease&& other) noexcept : claim_(std::exchange(other.claim_, {})) {}
    ClaimRelease(const ClaimRelease&) = delete;
    ClaimRelease& operator=(const ClaimRelease&) = delete;
    ClaimRelease& operator=(ClaimRelease&&) = delete;
    ~ClaimRelease() {
        if (const std::shared_ptr<bool> held = claim_.lock()) {
            *held = false;
        }
    }

    bool Dropped() const { return claim_.expired(); }

private:
    std::weak_ptr<bool> claim_;
};

Routine Held(Routine routine, ClaimRelease release) {
    co_await CancelIf(std::move(routine), [&release] { return release.Dropped(); });
}

}  // namespace

void RoutineSlot::Start(Component& owner, Routine routine) {
    Routine held = Hold(std::move(routine));
    owner_ = &owner;
    handle_ = owner.StartRoutine(std::move(held));
}

Routine RoutineSlot::Hold(Routine routine) {
    Stop();
    held_ = std::make_shared<bool>(true);
    return Held(std::move(routine), ClaimRelease(held_));
}

void RoutineSlot::Stop() {
    // Dropped first: the routine's frame, destroyed below, then finds no claim to clear.
    held_.reset();
    if (Component* owner = owner_.Get(); owner != nullptr) {
        owner->StopRoutine(handle_);
    }
    owner_ = {};
    handle_ = {};
}

}  // namespace engine
