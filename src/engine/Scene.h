#pragma once
// One loaded scene: it owns its GameObjects and drives their components. Scenes are made by the
// SceneManager from a registered builder; each reaches the running game's services (clock,
// tweens, random, subsystems) through runtime().
//
// Destroy takes effect at the end of the frame: until then the object still answers, updates and
// can be found, as in the authoring engine. Teardown (loading another scene) disables and
// destroys every component.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Tracked.h"

namespace engine {

class Runtime;

class Scene {
public:
    Scene(Runtime& runtime, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Runtime& runtime() const { return runtime_; }

    // A new active object at the origin, under `parent` (nullptr: at the root).
    GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);

    // The first object (in creation order) with this name, or the object at a path such as
    // "Canvas/WinPanel/Collect": the first segment names any object, each later one a child of
    // the previous. Inactive objects are found too (the game looks up hidden panels).
    GameObject* Find(std::string_view nameOrPath) const;
    std::vector<GameObject*> RootObjects() const;
    int ObjectCount() const { return static_cast<int>(objects_.size()); }

    // The first component of type T on any object of the scene (active ones unless told).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (includeInactive || object->activeInHierarchy()) {
                if (T* found = object->GetComponent<T>(); found != nullptr) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // [Driven by the runtime]
    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void SendApplicationPause(bool paused);
    // Carries out the Destroy calls of this frame.
    void ProcessDestroyed();
    // Disables and destroys every component, then every object. Idempotent.
    void Teardown();

private:
    friend class GameObject;
    friend class Component;

    void Register(Component& component);
    void QueueStart(Component& component);
    // OnDisable for the live components of `object` and its descendants, then OnDestroy.
    void TearDownObject(GameObject& object);
    void TearDownComponent(Component& component);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) const;
    void RemoveDeadComponents();
    GameObject* FindByName(std::string_view name) const;
    void Rename(GameObject& object, std::string name);
    void Unlist(GameObject& object);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    Runtime& runtime_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // The objects of each name, in creation order: the game looks its panels up by name every
    // frame, among thousands of objects.
    std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> byName_;
    std::vector<Component*> components_;  // every component, creation order: the update list
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    bool tornDown_ = false;
};

}  // namespace engine
