/*
 * Creates, finds, updates and destroys the objects of one scene. objects_ owns them, while
 * components_ and byName_ hold plain pointers, so entries leave those lists before the memory they
 * point to is freed. Destroy only queues its target; ProcessDestroyed later tears the queued
 * targets down and has RemoveDeadComponents free them. Because Destroy itself frees nothing, the
 * update loops can call code that destroys components while they walk the list.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

Scene::~Scene() {
    Teardown();
}

GameObject& Scene::CreateGameObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    GameObject& created = *object;
    objects_.push_back(std::move(object));
    // Keyed by the object's own name, since the parameter was moved from above.
    byName_[created.name()].push_back(&created);
    if (parent != nullptr) {
        // A refused parent is only logged: the object still exists, without a parent, and is
        // returned.
        if (&parent->scene() != this || !parent->IsAlive()) {
            Log::Error("Scene", "cannot put " + created.name() +
                                    " under an object of another scene or a destroyed one");
        } else {
            created.transform_.parent_ = &parent->transform_;
            parent->transform_.children_.push_back(&created.transform_);
            // A child made under an inactive parent starts out inactive in the hierarchy.
            created.activeInHierarchy_ = parent->activeInHierarchy_;
        }
    }
    return created;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    // A leading slash is dropped and does not limit the search to root objects: "/Canvas" and
    // "Canvas" give the same result.
    if (!nameOrPath.empty() && nameOrPath.front() == '/') {
        nameOrPath.remove_prefix(1);
    }
    const std::size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        return FindByName(nameOrPath);
    }
    const std::string_view head = nameOrPath.substr(0, slash);
    const std::string_view rest = nameOrPath.substr(slash + 1);
    // For "Canvas/WinPanel/Collect" the head is "Canvas" and the rest "WinPanel/Collect". Each
    // live object named Canvas is tried until one has that path below it, so a namesake without it
    // does not end the search.
    if (const auto named = byName_.find(head); named != byName_.end()) {
        for (GameObject* object : named->second) {
            if (object->IsAlive()) {
                if (Transform* found = object->transform_.Find(rest); found != nullptr) {
                    return &found->gameObject();
                }
            }
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (object->IsAlive() && object->transform_.parent() == nullptr) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

void Scene::Destroy(GameObject& object) {
    // destroyPending_ keeps a second call from queueing the same object twice.
    if (&object.scene() != this || object.destroyPending_ || !object.IsAlive()) {
        return;
    }
    object.destroyPending_ = true;
    destroyObjects_.emplace_back(object);
}

void Scene::Destroy(Component& component) {
    if (&component.scene() != this || component.removed_) {
        return;
    }
    destroyComponents_.emplace_back(component);
}

void Scene::RunPendingStarts() {
    // Starts may add components, which queue their own Start: run until the queue is dry.
    while (!pendingStart_.empty()) {
        std::vector<Ref<Component>> batch;
        // Swapped out so that a Start queued during the loop goes into the emptied pendingStart_
        // and cannot reallocate the vector being walked.
        batch.swap(pendingStart_);
        for (const Ref<Component>& pending : batch) {
            if (Component* component = pending.Get(); component != nullptr) {
                component->RunStart();
            }
        }
    }
}

void Scene::FixedUpdate() {
    // Walks by index and rereads the size, because a callback may add components and reallocate
    // the list.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i];
        if (component->live_ && component->started_) {
            component->RunFixedUpdate();
        }
    }
}

void Scene::Update() {
    // A component added during this loop joins the end of the list but has not started: it
    // gets its Start (and first Update) next frame.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i];
        if (component->live_ && component->started_) {
            component->RunUpdate();
        }
    }
}

void Scene::SendApplicationPause(bool paused) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i];
        // Unlike the updates, this does not ask for started_, so a component still waiting for its
        // Start hears the pause as well.
        if (!component->removed_ && component->awoken_ && component->gameObject().activeInHierarchy()) {
            component->RunApplicationPause(paused);
        }
    }
}

void Scene::ProcessDestroyed() {
    // OnDestroy may destroy more: repeat until nothing is queued.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<GameObject>> objects;
        std::vector<Ref<Component>> components;
        objects.swap(destroyObjects_);
        components.swap(destroyComponents_);
        // Single components go before whole objects. The null checks skip targets that are gone by
        // the time their turn comes.
        for (const Ref<Component>& doomed : components) {
            if (Component* component = doomed.Get(); component != nullptr) {
                TearDownComponent(*component);
            }
        }
        for (const Ref<GameObject>& doomed : objects) {
            if (GameObject* object = doomed.Get(); object != nullptr) {
                TearDownObject(*object);
            }
        }
        // Freeing waits until the whole batch is torn down, so the pointers used by the teardown
        // loops stay valid through the callbacks.
        RemoveDeadComponents();
    }
}

void Scene::Teardown() {
    if (tornDown_) {
        return;
    }
    // Set before any callback runs, so a nested Teardown returns at once.
    tornDown_ = true;
    // An OnDestroy may create objects; they are torn down in the next round.
    for (std::vector<GameObject*> roots = RootObjects(); !roots.empty(); roots = RootObjects()) {
        for (GameObject* root : roots) {
            if (root->IsAlive()) {
                TearDownObject(*root);
            }
        }
    }
    pendingStart_.clear();
    destroyObjects_.clear();
    destroyComponents_.clear();
    // components_ and byName_ point to what the objects own or are, so they are emptied before
    // objects_ frees it.
    components_.clear();
    byName_.clear();
    objects_.clear();
}

void Scene::Register(Component& component) {
    components_.push_back(&component);
}

void Scene::QueueStart(Component& component) {
    pendingStart_.emplace_back(component);
}

void Scene::TearDownObject(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // The passes are separate on purpose: the whole subtree is put to sleep before the first
    // OnDestroy, and its objects expire only after the last one. An OnDestroy can therefore still
    // reach a parent or child that is going down with it.
    for (GameObject* member : subtree) {
        for (std::size_t i = 0; i < member->components_.size(); ++i) {
            member->components_[i]->Sleep(true);
        }
    }
    for (GameObject* member : subtree) {
        for (std::size_t i = 0; i < member->components_.size(); ++i) {
            if (!member->components_[i]->removed_) {
                member->components_[i]->RunOnDestroy();
            }
        }
    }
    for (GameObject* member : subtree) {
        member->activeInHierarchy_ = false;
        member->Expire();
    }
    // Only the top needs detaching: links inside the subtree go away together, but a surviving
    // parent would keep a pointer to a freed transform.
    object.transform_.DetachFromParent();
}

void Scene::TearDownComponent(Component& component) {
    component.Sleep(true);
    component.RunOnDestroy();
}

void Scene::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) const {
    // Parents come before their children: A with children B and D, where B holds C, gives A, B, C,
    // D.
    out.push_back(&object);
    for (Transform* child : object.transform_.Children()) {
        CollectSubtree(child->gameObject(), out);
    }
}

void Scene::RemoveDeadComponents() {
    // Unlist before deleting: the update list must never hold a freed component.
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](const Component* component) { return component->removed_; }),
                      components_.end());
    for (const auto& object : objects_) {
        if (object->IsAlive()) {
            auto& owned = object->components_;
            owned.erase(std::remove_if(owned.begin(), owned.end(),
                                       [](const auto& component) { return component->removed_; }),
                        owned.end());
        }
    }
    // Must precede the erase below: byName_ would otherwise keep pointers to freed objects, and
    // Unlist still reads each object's name.
    for (const auto& object : objects_) {
        if (!object->IsAlive()) {
            Unlist(*object);
        }
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const auto& object) { return !object->IsAlive(); }),
                   objects_.end());
}

GameObject* Scene::FindByName(std::string_view name) const {
    if (const auto named = byName_.find(name); named != byName_.end()) {
        for (GameObject* object : named->second) {
            // Torn-down objects stay listed until RemoveDeadComponents unlists them, so they are
            // passed over here.
            if (object->IsAlive()) {
                return object;
            }
        }
    }
    return nullptr;
}

void Scene::Unlist(GameObject& object) {
    const auto named = byName_.find(object.name());
    if (named == byName_.end()) {
        return;
    }
    std::erase(named->second, &object);
    // Dropping the empty list keeps byName_ from growing with names that no object uses any more.
    if (named->second.empty()) {
        byName_.erase(named);
    }
}

void Scene::Rename(GameObject& object, std::string name) {
    // Comes first because Unlist looks the object up by its current name; after the change, the
    // old name's list would keep a stale pointer.
    Unlist(object);
    object.name_ = std::move(name);
    // Renames are rare: the list of the new name is rebuilt in creation order.
    std::vector<GameObject*>& named = byName_[object.name_];
    // Appending would break the order Find relies on: if A, B and C were created in turn and A
    // takes the name B and C share, the list must be A, B, C, so that Find returns A.
    named.clear();
    for (const auto& each : objects_) {
        if (each->name_ == object.name_) {
            named.push_back(each.get());
        }
    }
}

}  // namespace engine
