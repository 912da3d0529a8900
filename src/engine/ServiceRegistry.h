#pragma once
// The subsystems a game session plugs into the runtime (physics, input, audio, network, ...),
// one per type, reached by type: `runtime.services().Get<PhysicsWorld>()`. This keeps services
// passed in rather than global, without the runtime having to know each subsystem.
// Services are destroyed in the reverse order of their addition, after the scene is torn down.

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class ServiceRegistry {
public:
    ServiceRegistry() = default;
    ServiceRegistry(const ServiceRegistry&) = delete;
    ServiceRegistry& operator=(const ServiceRegistry&) = delete;
    ~ServiceRegistry() { Clear(); }

    // Adds (or replaces) the service of type T.
    template <class T>
    T& Add(std::unique_ptr<T> service) {
        T& added = *service;
        Remove<T>();
        entries_.emplace_back(KeyOf<T>(), std::shared_ptr<void>(std::move(service)));
        return added;
    }

    template <class T, class... Args>
    T& Emplace(Args&&... args) {
        return Add(std::make_unique<T>(std::forward<Args>(args)...));
    }

    // nullptr when no such service was added (a headless test that needs no audio, say).
    template <class T>
    T* Get() const {
        for (const auto& [type, service] : entries_) {
            if (type == KeyOf<T>()) {
                return static_cast<T*>(service.get());
            }
        }
        return nullptr;
    }

    template <class T>
    void Remove() {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first == KeyOf<T>()) {
                entries_.erase(it);
                return;
            }
        }
    }

    void Clear() {
        while (!entries_.empty()) {
            entries_.pop_back();
        }
    }

private:
    // One address per service type. Components ask for services every frame; comparing
    // std::type_index compares the types' mangled names, a string compare per entry passed.
    template <class T>
    static const void* KeyOf() {
        static constexpr char key = 0;
        return &key;
    }

    std::vector<std::pair<const void*, std::shared_ptr<void>>> entries_;
};

}  // namespace engine
