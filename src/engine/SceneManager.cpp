/*
 * Replaces the active scene with a newly built one, at once or later. LoadScene checks the name,
 * then either calls LoadNow or stores the name in pending_ for ProcessPendingLoad. loading_ is set
 * while a scene is torn down or built, so a load requested by that code is stored instead of
 * nesting.
 */
#include "engine/SceneManager.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/StaticResets.h"

namespace engine {

// The Runtime is still being constructed here, so the first scene may only keep the reference.
SceneManager::SceneManager(Runtime& runtime)
    : runtime_(runtime), active_(std::make_unique<Scene>(runtime, "")) {}

SceneManager::~SceneManager() {
    Shutdown();
}

void SceneManager::Register(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

void SceneManager::LoadScene(std::string name) {
    if (!HasScene(name)) {
        Log::Error("SceneManager", "there is no scene named \"" + name + "\"");
        return;
    }
    if (runtime_.inFrame() || loading_) {
        // Only one request is kept: a later one replaces it.
        pending_ = std::move(name);
        return;
    }
    LoadNow(name);
}

void SceneManager::ProcessPendingLoad() {
    if (!pending_ || loading_) {
        return;
    }
    const std::string name = *pending_;
    // Cleared before loading, so a load requested while LoadNow runs stays pending.
    pending_.reset();
    LoadNow(name);
}

void SceneManager::Shutdown() {
    if (active_ != nullptr) {
        loading_ = true;
        active_->Teardown();
        runtime_.tweens().KillAll();
        runtime_.routines().StopAll();
        StaticResets::RunAll();
        loading_ = false;
    }
}

void SceneManager::LoadNow(const std::string& name) {
    loading_ = true;
    // The old scene stays the active one while its components hear OnDisable and OnDestroy.
    active_->Teardown();
    // Tweens and delayed calls may hold pointers into the old scene that no target tracks.
    runtime_.tweens().KillAll();
    runtime_.routines().StopAll();
    // Frees the old scene, after the tweens and routines that may point into it are gone.
    active_ = std::make_unique<Scene>(runtime_, name);
    StaticResets::RunAll();
    // A builder that throws leaves its partly filled scene active.
    try {
        builders_.find(name)->second(*active_);
    } catch (const std::exception& error) {
        Log::Error("SceneManager", "building scene \"" + name + "\" failed: " + error.what());
    } catch (...) {
        Log::Error("SceneManager", "building scene \"" + name + "\" failed");
    }
    loading_ = false;
}

}  // namespace engine
