#pragma once
// The store apps on the device (Cafe Bazaar, Myket, Google Play), reached the Android way: an
// intent with an action, a data address and the store's package, started from the current
// activity, or a store address the system hands to whichever app takes it. The program that hosts
// the game adds one to the runtime's services; the game looks it up when it sends the player to a
// store page:
//
//     if (auto* stores = runtime().services().Get<platform::StoreLauncher>()) stores->Launch(intent);
//
// The game builds the intent; an implementation starts it as given, never through a shell.

#include <string>

namespace platform {

// The action constants of android.content.Intent, by their values.
inline constexpr const char* kIntentActionEdit = "android.intent.action.EDIT";
inline constexpr const char* kIntentActionView = "android.intent.action.VIEW";

struct StoreIntent {
    // The intent's action; empty: no intent is built, the system opens `data` as an address.
    std::string action;
    std::string data;     // the parsed address: "bazaar://details?id=ir.example.game"
    std::string package;  // the app that must take it: "com.farsitel.bazaar"; empty: any

    bool operator==(const StoreIntent&) const = default;
};

class StoreLauncher {
public:
    virtual ~StoreLauncher() = default;

    // The installed package name of the game, which the stores address its pages by.
    virtual const std::string& ApplicationId() const = 0;

    // False when nothing could take the intent (the store is not installed).
    virtual bool Launch(const StoreIntent& intent) = 0;
};

}  // namespace platform
