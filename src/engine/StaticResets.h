#pragma once
// Class-wide state must not leak from one scene into the next, nor from one test into the next.
// Each class with such state registers reset functions, by how long its values live:
//
//   Lifetime::Scene  the single `instance` pointers (engine/SingleInstance.h) and the class-wide
//                    game flow that points into a scene: reset after every scene teardown, so a
//                    reload (the language change) starts them over;
//   Lifetime::Run    values that live for the whole run of the game and survive a reload (the
//                    rating popup's exit flags, for instance): reset only when a new run starts,
//                    which inside one process means between tests.
//
// Register a scene reset from the class's Awake or from the scene builder; registering the same
// function again does nothing. (A static initialiser is not reliable for those: a static library
// drops object files nobody references, and their initialisers with them.) A run reset registers
// beside the definition of the values it resets, with a `Registration` at namespace scope: the
// object file that defines the values is linked wherever they are used, and its initialiser with it.

namespace engine {

class StaticResets {
public:
    using ResetFunction = void (*)();
    enum class Lifetime { Scene, Run };

    struct Registration {
        Registration(ResetFunction reset, Lifetime lifetime) { Register(reset, lifetime); }
    };

    static void Register(ResetFunction reset, Lifetime lifetime = Lifetime::Scene);
    // Runs every scene reset in registration order (a scene teardown).
    static void RunAll();
    // Runs every reset, the run resets after the scene resets (a new run; between tests).
    static void RunAllForNewRun();
};

}  // namespace engine
