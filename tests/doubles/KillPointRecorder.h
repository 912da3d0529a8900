#pragma once
// Test double: the all-or-nothing change over the in-memory stores that also keeps every state
// a kill could leave them in. The real store makes each write alone durable at once and a change
// durable only whole, so the states are: one after each write made alone, one after each change
// (none inside it). A test then launches the game again on each state, as after a kill there.
//
//     auto& recorder = runtime.services().Add<platform::StoreTransaction>(
//         std::make_unique<doubles::KillPointRecorder>(preferences, saveData));
//     ... play ...
//     for (const doubles::StoredState& state : recorder.states()) { ... }

#include <vector>

#include "doubles/InMemoryPreferencesStore.h"
#include "doubles/InMemorySaveDataStore.h"
#include "platform/StoreTransaction.h"

namespace doubles {

struct StoredState {
    InMemoryPreferencesStore preferences;
    InMemorySaveDataStore saveData;
};

class KillPointRecorder final : public platform::StoreTransaction {
public:
    // Both stores must outlive the recorder; it listens to their writes until it goes.
    KillPointRecorder(InMemoryPreferencesStore& preferences, InMemorySaveDataStore& saveData)
        : preferences_(preferences), saveData_(saveData) {
        preferences_.afterWrite = [this] { WriteMade(); };
        saveData_.afterWrite = [this] { WriteMade(); };
        Keep();
    }
    ~KillPointRecorder() override {
        preferences_.afterWrite = nullptr;
        saveData_.afterWrite = nullptr;
    }
    KillPointRecorder(const KillPointRecorder&) = delete;
    KillPointRecorder& operator=(const KillPointRecorder&) = delete;

    bool WriteTogether(const std::function<void()>& writes) override {
        inChange_ = true;
        writes();
        inChange_ = false;
        Keep();
        return true;
    }

    // Every state so far, the stores as they were when the recorder came first.
    const std::vector<StoredState>& states() const { return states_; }

private:
    void WriteMade() {
        if (!inChange_) {
            Keep();
        }
    }
    void Keep() {
        StoredState state{preferences_, saveData_};
        state.preferences.afterWrite = nullptr;
        state.saveData.afterWrite = nullptr;
        states_.push_back(std::move(state));
    }

    InMemoryPreferencesStore& preferences_;
    InMemorySaveDataStore& saveData_;
    bool inChange_ = false;
    std::vector<StoredState> states_;
};

}  // namespace doubles
