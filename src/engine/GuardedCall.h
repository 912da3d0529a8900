#pragma once
// The engine calls game code (entry points, contact callbacks, tween callbacks, frame systems)
// through GuardedCall, so that one callee that throws cannot take the frame down: the authoring
// engine logs the exception and goes on with the next callee, and the game relies on that.

#include <exception>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace engine {

// Runs `call`. An exception it throws is logged at error level from `source` as
// "<describe()> threw: <message>"; `describe` is only asked when that happens, so the
// description costs nothing on the path every frame takes.
template <class Call, class Describe>
void GuardedCall(std::string_view source, Describe&& describe, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(source, std::string(describe()) + " threw: " + error.what());
    } catch (...) {
        Log::Error(source, std::string(describe()) + " threw");
    }
}

}  // namespace engine
