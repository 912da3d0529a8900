#pragma once
// Class-wide state (the single `instance` members and the static game flow) must not leak from
// one scene into the next, nor from one test into the next. Each class that has such state
// registers one reset function; loading a scene runs them all after the old scene is torn down.
//
// Register from the class's Awake or from the scene builder: registering the same function again
// does nothing. (Registration from a static initialiser is not reliable: a static library drops
// object files nobody references, and their initialisers with them.)

namespace engine {

class StaticResets {
public:
    using ResetFunction = void (*)();

    static void Register(ResetFunction reset);
    // Runs every registered reset in registration order.
    static void RunAll();
    static int Count();
};

}  // namespace engine
