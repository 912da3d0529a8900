#pragma once
// Lifetime tracking for scene objects. A scene object (GameObject, Component) can be destroyed
// while other code still holds a pointer to it: a tween animating a car that was just removed,
// a routine waiting on a panel. `Ref<T>` is the safe way to keep such a pointer: it reads as
// null once the object is gone, like a destroyed object compares to null in the authoring engine.

#include <memory>

namespace engine {

class Tracked {
public:
    Tracked() : alive_(std::make_shared<char>()) {}
    virtual ~Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    // Expires when the object is destroyed (or starts being torn down).
    std::weak_ptr<const void> AliveToken() const { return alive_; }
    bool IsAlive() const { return alive_ != nullptr; }

protected:
    // Called by the scene as teardown begins, so every Ref reads null from then on.
    void Expire() { alive_.reset(); }

private:
    std::shared_ptr<char> alive_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : object_(object) {  // NOLINT: implicit, like assigning a pointer
        if (object != nullptr) {
            alive_ = object->AliveToken();
        }
    }
    Ref(T& object) : Ref(&object) {}  // NOLINT

    T* Get() const { return alive_.expired() ? nullptr : object_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* object_ = nullptr;
    std::weak_ptr<const void> alive_;
};

}  // namespace engine
