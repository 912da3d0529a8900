#pragma once
// Turns the interface descriptions of assets/ui/ into scene objects in the game's one look
// (SceneWidgets): a canvas with its elements and the panels described on it, each panel a
// popup card with its title and elements, every button calling the handler it names. A fault
// (an unknown handler, text id or colour) is logged with the file and the member, and the
// piece is built without it, so the fault shows and the rest of the scene stands.
//
//     UiBuilder builder(scene, library, handlers, persian);
//     engine::GameObject* canvas = builder.BuildCanvas("DialogCanvas");
//     controller.ExitPopUp = builder.Panel("ExitPopUp");

#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "game/ui/HudBands.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace scene {
class UiHandlers;
class UiLibrary;
struct UiCanvas;
struct UiElement;
struct UiPanel;
}  // namespace scene

namespace scene {

class UiBuilder {
public:
    UiBuilder(engine::Scene& scene, const UiLibrary& library, const UiHandlers& handlers, bool persian);

    // The canvas `name` at the scene's root with its own elements, then every panel described on
    // it, in the descriptions' order (later ones draw over earlier ones). Nullptr, logged, when
    // no canvas has that name.
    engine::GameObject* BuildCanvas(const std::string& name);
    // For a canvas that the scene's code makes, adding objects of its own between the described
    // ones (the HUD, the store): the sorting order described for `name` (0, logged, when none),
    // the canvas's own elements, and its panels, each on `canvas`, in the descriptions' order.
    int SortingOrder(const std::string& name) const;
    void BuildElementsOn(const std::string& name, engine::GameObject& canvas);
    void BuildPanelsOn(const std::string& name, engine::GameObject& canvas);
    // The described panel `name` alone, on `canvas` whatever canvas it is described on (a test's
    // small scene); nullptr, logged, when no panel of that name is described.
    engine::GameObject* BuildPanel(const std::string& name, engine::GameObject& canvas);
    // The elements built so far that stand elsewhere on a wide canvas, with both placements.
    const std::vector<game::HudBands::Placement>& widePlacements() const { return widePlacements_; }
    // A panel built so far; nullptr, logged, when it was not built.
    engine::GameObject* Panel(const std::string& name) const;
    // The object at `path` below a built panel ("GetMove"); nullptr, logged, when missing.
    engine::GameObject* Child(const std::string& panel, const std::string& path) const;

private:
    const UiCanvas* Canvas(const std::string& name) const;
    engine::GameObject& MakePanel(const UiPanel& panel, engine::GameObject& canvas);
    void BuildElement(const UiElement& element, engine::GameObject& parent, engine::GameObject& panel);
    std::string Text(const std::string& id, const std::string& where) const;
    // The look's colour of that name; `fallback` when no colour is named.
    engine::Color ColorOf(const std::string& name, const std::string& where,
                          const engine::Color& fallback) const;

    engine::Scene& scene_;
    const UiLibrary& library_;
    const UiHandlers& handlers_;
    bool persian_;
    std::map<std::string, engine::GameObject*> panels_;
    std::vector<game::HudBands::Placement> widePlacements_;
};

}  // namespace scene
