#pragma once
// The mirror of the player's coin balance and level number to the game backend ("CN" and "LV"),
// which only ever sets the backend to the device's numbers: it reads the backend's balances and
// adds the differences.
//
// The numbers to mirror are taken when the win is declared (the coins with the win's payout
// counted once, while it is still raining), never when the backend answers: by then the rain may
// have credited the payout, and the player may be on another level. One mirror runs at a time: a
// second one asked for while the first is in flight would read the balances before the first's
// additions land and add the same differences again, so it waits, and a newer one takes the place
// of a waiting one (its numbers are the later truth).
//
// The mirror belongs to the runtime, not the scene, so that a language reload neither forgets one
// in flight nor starts a second beside it.

#include <functional>
#include <optional>

#include "platform/GameBackend.h"

namespace engine {
class Runtime;
}

namespace game {

class BackendMirror {
public:
    struct Target {
        long long coins = 0;     // the balance to mirror, this win's payout included (past an int at the top)
        int currentLevelId = 0;  // CurrentLevelID when the win was declared
    };
    struct Handlers {
        std::function<void()> onAdded;
        platform::GameBackend::ErrorHandler onError;
    };

    // The runtime's mirror, made at the first call.
    static BackendMirror& Of(engine::Runtime& runtime);

    explicit BackendMirror(engine::Runtime& runtime) : runtime_(runtime) {}

    // Mirrors `target` now, or after the mirror in flight. Each addition's answer goes to
    // `handlers`. Without a backend nothing happens.
    void Mirror(Target target, Handlers handlers);

    bool InFlight() const { return current_.has_value(); }

private:
    struct Run {
        Target target;
        Handlers handlers;
        platform::GameBackend* backend = nullptr;
        int additionsDue = 0;
    };

    void Begin(Run run);
    void OnInventory(const platform::GameBackend::Balances& balances);
    void AdditionAnswered();
    void Finish();

    engine::Runtime& runtime_;
    std::optional<Run> current_;
    std::optional<Run> waiting_;
};

}  // namespace game
