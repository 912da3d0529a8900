#include "engine/StaticResets.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::vector<StaticResets::ResetFunction>& Registry() {
    static std::vector<StaticResets::ResetFunction> registry;
    return registry;
}

}  // namespace

void StaticResets::Register(ResetFunction reset) {
    auto& registry = Registry();
    if (reset != nullptr && std::find(registry.begin(), registry.end(), reset) == registry.end()) {
        registry.push_back(reset);
    }
}

void StaticResets::RunAll() {
    // A reset may register another class (it touches it): index, not iterators.
    auto& registry = Registry();
    for (std::size_t i = 0; i < registry.size(); ++i) {
        registry[i]();
    }
}

int StaticResets::Count() {
    return static_cast<int>(Registry().size());
}

}  // namespace engine
