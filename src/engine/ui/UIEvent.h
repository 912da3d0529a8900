#pragma once
// A list of handlers a UI element calls when something happens to it (a click, a new slider
// value, the end of an edit): the scene binds the game's handlers here. Handlers run in the order
// they were added; one may add or remove handlers while it runs, which takes effect next time.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Handler = std::function<void(Args...)>;

    void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    void RemoveAllListeners() { handlers_.clear(); }
    int ListenerCount() const { return static_cast<int>(handlers_.size()); }

    void Invoke(Args... args) const {
        const std::vector<Handler> handlers = handlers_;
        for (const Handler& handler : handlers) {
            handler(args...);
        }
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace engine
