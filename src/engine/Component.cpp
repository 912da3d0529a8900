/*
 * Carries a component through its life, with the flags awoken_, started_, live_ and removed_
 * deciding which entry points may still run. GameObject drives Wake and Sleep, SetEnabled joins
 * the same path, and OnEnable is delivered through CallOnEnable, which also queues Start. Flags
 * change before the matching callback, so a callback that re-enters these methods sees the new
 * state.
 */
#include "engine/Component.h"

#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/GameObject.h"
#include "engine/GuardedCall.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {

namespace {

// Entry points that throw are logged and the next component is called (engine/GuardedCall.h).
template <class Call>
void Guarded(const Component& component, const char* entry, Call&& call) {
    GuardedCall(
        "Component", [&] { return std::string(entry) + " of " + component.gameObject().name(); },
        std::forward<Call>(call));
}

}  // namespace

int ComponentTypeIndex(const std::type_info& type) {
    static std::mutex guard;
    static std::unordered_map<std::type_index, int> indices;
    const std::lock_guard<std::mutex> lock(guard);
    // The size is read before the insertion, so the first class gets 0 and the next 1; a class
    // already present keeps its number.
    return indices.try_emplace(type, static_cast<int>(indices.size())).first->second;
}

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

Scene& Component::scene() const {
    return gameObject_->scene();
}

Runtime& Component::runtime() const {
    return gameObject_->scene().runtime();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || removed_) {
        return;
    }
    enabled_ = enabled;
    if (enabled) {
        // awoken_ is tested first because gameObject_ is still null in a constructor. A component
        // that has not woken gets its OnEnable from Wake instead.
        if (awoken_ && gameObject_->activeInHierarchy() && !gameObject_->destroyPending()) {
            CallOnEnable();
        }
    } else {
        Sleep(false);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's state counts: a disabled component on an active object may start routines.
    if (removed_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("Routine",
                     "a routine cannot start on " + gameObject_->name() + ": the object is inactive");
        return {};
    }
    return runtime().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    runtime().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    runtime().routines().StopAllOf(this);
}

void Component::Destroy(GameObject& object) const {
    scene().Destroy(object);
}

void Component::Destroy(Component& component) const {
    scene().Destroy(component);
}

void Component::Wake() {
    if (removed_) {
        return;
    }
    if (!awoken_) {
        awoken_ = true;
        // Bound first, so Awake can already use the class-wide pointer.
        BindInstance();
        Guarded(*this, "Awake", [this] { Awake(); });
    }
    // Awake may have disabled the component or deactivated the object.
    if (enabled_ && !live_ && gameObject_->activeInHierarchy()) {
        CallOnEnable();
    }
}

void Component::Sleep(bool objectDeactivated) {
    // Comes before the live_ test because a disabled component may still have routines running.
    if (objectDeactivated) {
        StopAllRoutines();
    }
    if (!live_) {
        return;
    }
    live_ = false;
    Guarded(*this, "OnDisable", [this] { OnDisable(); });
}

void Component::RunStart() {
    // A component disabled before its Start is skipped with started_ still false, so the next
    // CallOnEnable queues it again.
    if (removed_ || started_ || !live_) {
        return;
    }
    started_ = true;
    Guarded(*this, "Start", [this] { Start(); });
}

void Component::RunUpdate() {
    Guarded(*this, "Update", [this] { Update(); });
}

void Component::RunFixedUpdate() {
    Guarded(*this, "FixedUpdate", [this] { FixedUpdate(); });
}

void Component::RunOnDestroy() {
    StopAllRoutines();
    // A component that never woke gets no OnDestroy and was never bound. OnDisable is not sent
    // from here.
    if (awoken_) {
        Guarded(*this, "OnDestroy", [this] { OnDestroy(); });
        UnbindInstance();
    }
    // From here on Wake, SetEnabled, StartRoutine and RunStart refuse, and GetComponent passes it
    // over.
    removed_ = true;
    Expire();
}

void Component::RunApplicationPause(bool paused) {
    Guarded(*this, "OnApplicationPause", [this, paused] { OnApplicationPause(paused); });
}

void Component::CallOnEnable() {
    live_ = true;
    if (!started_) {
        scene().QueueStart(*this);
    }
    Guarded(*this, "OnEnable", [this] { OnEnable(); });
}

}  // namespace engine
