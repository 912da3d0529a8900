/*
 * Keeps two lists of function pointers, one per lifetime, which Register fills and the run
 * functions call front to back. Running a list does not empty it, so one registration serves every
 * later teardown.
 */
#include "engine/StaticResets.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Function-local statics are built on first use, so a Registration at namespace scope can register
// before main, in whatever order the initialisers run.
std::vector<StaticResets::ResetFunction>& Registry(StaticResets::Lifetime lifetime) {
    static std::vector<StaticResets::ResetFunction> scene;
    static std::vector<StaticResets::ResetFunction> run;
    return lifetime == StaticResets::Lifetime::Scene ? scene : run;
}

void RunEach(StaticResets::Lifetime lifetime) {
    // A reset may register another class (it touches it): index, not iterators.
    auto& registry = Registry(lifetime);
    for (std::size_t i = 0; i < registry.size(); ++i) {
        registry[i]();
    }
}

}  // namespace

void StaticResets::Register(ResetFunction reset, Lifetime lifetime) {
    auto& registry = Registry(lifetime);
    if (reset != nullptr && std::find(registry.begin(), registry.end(), reset) == registry.end()) {
        registry.push_back(reset);
    }
}

void StaticResets::RunAll() {
    RunEach(Lifetime::Scene);
}

void StaticResets::RunAllForNewRun() {
    RunEach(Lifetime::Scene);
    RunEach(Lifetime::Run);
}

}  // namespace engine
