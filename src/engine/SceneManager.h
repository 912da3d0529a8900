#pragma once
// Scenes by name. Each name is registered with a builder that fills a fresh Scene. Loading
// tears the old scene down (OnDisable and OnDestroy of every component), drops every tween and
// routine, runs every class-wide reset (StaticResets), then builds the new scene.
//
// A load asked for during a frame happens at the end of that frame; outside a frame, at once.
// A load asked for while a scene is being built or torn down waits for the end of the next frame.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Scene.h"

namespace engine {

class Runtime;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Runtime& runtime);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(std::string name, Builder builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }

    // An unregistered name logs an error and leaves the current scene as it is.
    // (By value: ReloadScene passes the name of the scene this very call destroys.)
    void LoadScene(std::string name);
    void ReloadScene() { LoadScene(ActiveScene().name()); }
    bool LoadPending() const { return pending_.has_value(); }

    // Before any load: an empty scene named "".
    Scene& ActiveScene() const { return *active_; }

    // [Driven by the runtime]
    void ProcessPendingLoad();
    // Tears the scene down for good (the end of a run): routines, tweens and the scene resets go too.
    void Shutdown();

private:
    void LoadNow(const std::string& name);

    Runtime& runtime_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::unique_ptr<Scene> active_;
    std::optional<std::string> pending_;
    bool loading_ = false;
};

}  // namespace engine
