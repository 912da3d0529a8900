#pragma once
// The subsystems a game session plugs into the runtime (physics, input, audio, network, ...),
// one per type, reached by type: `runtime.services().Get<PhysicsWorld>()`. This keeps services
// passed in rather than global, without the runtime having to know each subsystem.
// Services are destroyed in the reverse order of their addition, after the scene is torn down.

#include <memory>
#include <typeindex>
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
        entries_.emplace_back(std::type_index(typeid(T)), std::shared_ptr<void>(std::move(service)));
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
            if (type == std::type_index(typeid(T))) {
                return static_cast<T*>(service.get());
            }
        }
        return nullptr;
    }

    template <class T>
    void Remove() {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first == std::type_index(typeid(T))) {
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
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> entries_;
};

}  // namespace engine
