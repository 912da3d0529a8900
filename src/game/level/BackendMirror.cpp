#include "game/level/BackendMirror.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/Runtime.h"

namespace game {

namespace {

int Balance(const platform::GameBackend::Balances& balances, const char* code) {
    const auto found = balances.find(code);
    return found != balances.end() ? found->second : 0;
}

// An addition is a 32-bit amount: a difference past it (a damaged balance on either side) moves
// the balance as far as one addition can.
int ClampedAmount(long long difference) {
    return static_cast<int>(
        std::clamp<long long>(difference, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

BackendMirror& BackendMirror::Of(engine::Runtime& runtime) {
    if (auto* mirror = runtime.services().Get<BackendMirror>()) {
        return *mirror;
    }
    return runtime.services().Emplace<BackendMirror>(runtime);
}

void BackendMirror::Mirror(Target target, Handlers handlers) {
    auto* backend = runtime_.services().Get<platform::GameBackend>();
    if (backend == nullptr) {
        return;
    }
    Run run{target, std::move(handlers), backend, 0};
    // A backend that was replaced drops the answers of its calls: its run would never end.
    if (current_ && current_->backend != backend) {
        current_.reset();
    }
    if (current_) {
        waiting_ = std::move(run);
        return;
    }
    Begin(std::move(run));
}

void BackendMirror::Begin(Run run) {
    current_ = std::move(run);
    current_->backend->GetUserInventory(
        [this](const platform::GameBackend::Balances& balances) { OnInventory(balances); },
        // An unread inventory mirrors nothing; the next win tries again.
        [this](const platform::BackendError&) { Finish(); });
}

void BackendMirror::OnInventory(const platform::GameBackend::Balances& balances) {
    const int cn = Balance(balances, "CN");
    const int lv = Balance(balances, "LV");
    const Target target = current_->target;
    // A profile that has never been given a level is not mirrored past the first two levels.
    if (target.currentLevelId >= 2 && lv == 0) {
        Finish();
        return;
    }
    current_->additionsDue = 2;
    const auto answered = [this](auto handler) {
        return [this, handler](const auto&... answer) {
            if (handler) {
                handler(answer...);
            }
            AdditionAnswered();
        };
    };
    // Copies: an answer that came inside the call would end this run under them.
    platform::GameBackend& backend = *current_->backend;
    const Handlers handlers = current_->handlers;
    // Both are sent at once; the mirror ends when both have answered.
    backend.AddUserVirtualCurrency("CN", ClampedAmount(target.coins - cn), answered(handlers.onAdded),
                                   answered(handlers.onError));
    backend.AddUserVirtualCurrency("LV",
                                   ClampedAmount(static_cast<long long>(target.currentLevelId) - lv + 1),
                                   answered(handlers.onAdded), answered(handlers.onError));
}

void BackendMirror::AdditionAnswered() {
    if (current_ && --current_->additionsDue == 0) {
        Finish();
    }
}

void BackendMirror::Finish() {
    current_.reset();
    if (waiting_) {
        Run next = std::move(*waiting_);
        waiting_.reset();
        Begin(std::move(next));
    }
}

}  // namespace game
