/*
 * Keeps the handlers in a map by name; Find returns pointers into it, which stay valid while more
 * are added.
 */
#include "scene/UiHandlers.h"

#include "engine/Log.h"

#include <cassert>

namespace scene {

void UiHandlers::Add(const std::string& name, Handler handler) {
    // A taken name keeps its first handler. The attribute covers builds where NDEBUG removes the
    // assert.
    [[maybe_unused]] const bool added = handlers_.emplace(name, std::move(handler)).second;
    assert(added && "two handlers registered under one name");
}

const UiHandlers::Handler* UiHandlers::Find(const std::string& name) const {
    const auto found = handlers_.find(name);
    return found != handlers_.end() ? &found->second : nullptr;
}

void UiHandlers::ReportMissing(const engine::GameObject& panel, const char* component) {
    engine::Log::Error("UiHandlers", panel.name() + " has no " + component + " to answer its button");
}

}  // namespace scene
