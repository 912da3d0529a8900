#pragma once
// The base of a component the scene holds one of, which the rest of the game reaches through a
// class-wide pointer. The pointer is set when the component wakes (just before its own Awake, so
// that Awake and everything after it find it), cleared after its OnDestroy if it still names
// this component, and forgotten at every scene teardown (engine/StaticResets.h), so no pointer
// outlives its scene:
//
//     class Sound : public engine::SingleInstance<Sound> {
//     public:
//         static inline Sound*& instance = singleInstance_;
//     };
//
// The derived class gives the pointer its own name (`instance`, `Instance`); `Base` is the
// component class it extends when that is not engine::Component.

#include "engine/Component.h"
#include "engine/StaticResets.h"

namespace engine {

template <class T, class Base = Component>
class SingleInstance : public Base {
protected:
    static inline T* singleInstance_ = nullptr;

private:
    void BindInstance() final {
        singleInstance_ = static_cast<T*>(this);
        StaticResets::Register(&Forget);
    }
    void UnbindInstance() final {
        if (singleInstance_ == static_cast<T*>(this)) {
            singleInstance_ = nullptr;
        }
    }
    static void Forget() { singleInstance_ = nullptr; }
};

}  // namespace engine
