#pragma once
// The base of every behaviour in the scene. The engine calls the entry points below in the
// authoring engine's order:
//
//   created on an active object:  Awake, OnEnable            (at once, inside AddComponent)
//   created on an inactive one:    nothing until the object becomes active, then Awake, OnEnable
//   first frame it is enabled:     Start, once, before its first FixedUpdate / Update
//   every frame / fixed step:      Update / FixedUpdate, only while active and enabled
//   object deactivated (self or a parent), or SetEnabled(false):  OnDisable
//   reactivated / re-enabled:      OnEnable
//   destroyed (end of the frame of the Destroy call, or scene teardown): OnDisable if enabled,
//                                  then OnDestroy if it ever woke
//   application to background / foreground: OnApplicationPause(true / false)
//
// Deactivating the object stops the component's routines; disabling only the component does not.
// An exception thrown out of an entry point is logged as an error and the game goes on.
//
// The collision, trigger and pointer entry points are delivered by the physics and input
// subsystems; they are public so that those subsystems can call them.

#include <typeinfo>

#include "engine/Routine.h"
#include "engine/RoutineHandle.h"
#include "engine/Tracked.h"

namespace engine {

class Collider;
class GameObject;
class Runtime;
class Scene;
class Transform;
struct Collision;
struct PointerEvent;

// A small number for each class of component met so far, the same for one class however often
// asked: GetComponent answers "is this one a T" once per pair of classes instead of running a
// dynamic_cast on every component at every call.
int ComponentTypeIndex(const std::type_info& type);

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    // The services of the running game: clock, tweens, random, scenes and the subsystems.
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy (the component has had its OnEnable).
    bool isActiveAndEnabled() const { return live_; }

    // Routines: the first step runs now, up to the routine's first wait; then one step per frame
    // after Update. They belong to this component: deactivating the object or destroying the
    // component ends them. Starting one on an inactive object logs a warning and returns an
    // empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Destroys at the end of the frame (shorthands for Scene::Destroy).
    void Destroy(GameObject& object) const;
    void Destroy(Component& component) const;

    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}

protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // The class-wide pointer of a single-instance component (engine/SingleInstance.h): bound
    // just before Awake, unbound just after OnDestroy. Other components leave them alone.
    virtual void BindInstance() {}
    virtual void UnbindInstance() {}

private:
    friend class GameObject;
    friend class Scene;

    // The object became active in the hierarchy (or the component was added to an active one).
    void Wake();
    // OnDisable if enabled. When the object (not just the component) went inactive or is being
    // destroyed, its routines stop too.
    void Sleep(bool objectDeactivated);
    void RunStart();
    void RunUpdate();
    void RunFixedUpdate();
    void RunOnDestroy();
    void RunApplicationPause(bool paused);
    void CallOnEnable();

    GameObject* gameObject_ = nullptr;
    int typeIndex_ = -1;  // ComponentTypeIndex of its own class, given as it is attached
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;     // OnEnable delivered, OnDisable not yet
    bool removed_ = false;  // torn down; awaiting deletion with its object or on its own
};

}  // namespace engine
