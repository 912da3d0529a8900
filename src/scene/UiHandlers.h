#pragma once
// The button handlers a scene offers its interface descriptions, by name. The scene registers
// each handler once ("LoseEvent.onReplayClick"); a described button names the one it calls.
// A handler is given the panel its button lies on, so one handler serves several panels
// ("TutorialController.CloseTut" closes whichever explanation it is pressed in).

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "engine/GameObject.h"

namespace scene {

class UiHandlers {
public:
    using Handler = std::function<void(engine::GameObject& panel)>;

    // A second handler under a name already taken is a programming error.
    void Add(const std::string& name, Handler handler);
    // Nullptr when no handler has that name.
    const Handler* Find(const std::string& name) const;

    // A handler that calls `method` of the T on the panel itself, as the panel's own component
    // answers its buttons (`langSetting` on "PopUpLanguage"); logged when the panel has no T.
    template <class T>
    static Handler OnPanel(void (T::*method)(), const char* component) {
        return [method, component](engine::GameObject& panel) {
            if (T* target = panel.GetComponent<T>()) {
                (target->*method)();
            } else {
                ReportMissing(panel, component);
            }
        };
    }

    // One handler per method of `target`, each under its name ("StoreUIController.CloseStore").
    template <class T>
    void AddMethods(T& target, std::initializer_list<std::pair<const char*, void (T::*)()>> methods) {
        for (const auto& named : methods) {
            Add(named.first, [&target, method = named.second](engine::GameObject&) { (target.*method)(); });
        }
    }

private:
    static void ReportMissing(const engine::GameObject& panel, const char* component);
    std::map<std::string, Handler> handlers_;
};

}  // namespace scene
