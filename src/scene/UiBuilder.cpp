/*
 * Walks the described canvases, panels and elements and creates a widget for each. BuildCanvas
 * does a whole canvas, while the separate calls let a caller supply its own; both end in
 * BuildElement, which recurses through the children. Finished panels are kept by name in panels_,
 * so Panel and Child find nothing until the panel has been built. Elements with a second placement
 * are gathered in widePlacements_ along the way, so that list is complete after the last build
 * call.
 */
#include "scene/UiBuilder.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MirelInputField.h"
#include "game/ui/MirelText.h"
#include "scene/SceneWidgets.h"
#include "scene/UiHandlers.h"
#include "scene/UiLibrary.h"

namespace scene {

namespace {

constexpr const char* kLogSource = "UiBuilder";

struct NamedColor {
    const char* name;
    engine::Color color;
};
// The names a description may use. A widget colour left out of this table, such as kBackdrop,
// counts as unknown in ColorOf.
constexpr NamedColor kColors[] = {
    {"panel", widgets::colors::kPanel}, {"panelDark", widgets::colors::kPanelDark},
    {"ink", widgets::colors::kInk},     {"light", widgets::colors::kLight},
    {"green", widgets::colors::kGreen}, {"orange", widgets::colors::kOrange},
    {"blue", widgets::colors::kBlue},   {"red", widgets::colors::kRed},
    {"gold", widgets::colors::kGold},
};

}  // namespace

// The scene, library and handlers are held by reference and must outlive the builder. The language
// is fixed here, so a change of language needs a new builder and a rebuild.
UiBuilder::UiBuilder(engine::Scene& scene, const UiLibrary& library, const UiHandlers& handlers, bool persian)
    : scene_(scene), library_(library), handlers_(handlers), persian_(persian) {}

engine::GameObject* UiBuilder::BuildCanvas(const std::string& name) {
    const UiCanvas* description = Canvas(name);
    if (description == nullptr) {
        return nullptr;
    }
    engine::Canvas& canvas = widgets::AddCanvas(scene_, name, description->sortingOrder);
    engine::GameObject& object = canvas.gameObject();
    // Elements go first so that the panels, created after them, draw over them.
    BuildElementsOn(name, object);
    BuildPanelsOn(name, object);
    // Disabled last: a disabled canvas still holds its elements for the game to show later.
    canvas.SetEnabled(description->enabled);
    return &object;
}

int UiBuilder::SortingOrder(const std::string& name) const {
    const UiCanvas* description = Canvas(name);
    return description != nullptr ? description->sortingOrder : 0;
}

void UiBuilder::BuildElementsOn(const std::string& name, engine::GameObject& canvas) {
    if (const UiCanvas* description = Canvas(name)) {
        for (const UiElement& element : description->elements) {
            // The canvas is passed twice, as the parent and as the object that button handlers
            // receive.
            BuildElement(element, canvas, canvas);
        }
    }
}

const UiCanvas* UiBuilder::Canvas(const std::string& name) const {
    const UiCanvas* description = library_.descriptions().FindCanvas(name);
    if (description == nullptr) {
        engine::Log::Error(kLogSource, "no canvas \"" + name + "\" is described; its panels are left out");
    }
    return description;
}

// Matches panels by canvas name alone and does not look the canvas up, so a name no panel uses
// builds nothing and logs nothing.
void UiBuilder::BuildPanelsOn(const std::string& name, engine::GameObject& canvas) {
    for (const UiPanel& panel : library_.descriptions().panels) {
        if (panel.canvas == name) {
            panels_[panel.name] = &MakePanel(panel, canvas);
        }
    }
}

engine::GameObject* UiBuilder::BuildPanel(const std::string& name, engine::GameObject& canvas) {
    const UiPanel* description = library_.descriptions().FindPanel(name);
    // An entry that is listed but reports itself as not described is refused just like an unknown
    // name.
    if (description == nullptr || !description->described()) {
        engine::Log::Error(kLogSource, "no panel \"" + name + "\" is described");
        return nullptr;
    }
    // Recorded under its name so that Panel and Child can find it; building the same name again
    // replaces the earlier pointer.
    return panels_[name] = &MakePanel(*description, canvas);
}

engine::GameObject* UiBuilder::Panel(const std::string& name) const {
    const auto found = panels_.find(name);
    if (found == panels_.end()) {
        engine::Log::Error(kLogSource, "the panel \"" + name + "\" was not built");
        return nullptr;
    }
    return found->second;
}

engine::GameObject* UiBuilder::Child(const std::string& panel, const std::string& path) const {
    engine::GameObject* parent = Panel(panel);
    engine::Transform* child = parent != nullptr ? parent->transform().Find(path) : nullptr;
    if (child == nullptr) {
        // Panel has already logged a missing panel, so this logs just the missing path and each
        // failure gives one message.
        if (parent != nullptr) {
            engine::Log::Error(kLogSource, "the panel \"" + panel + "\" has no \"" + path + "\"");
        }
        return nullptr;
    }
    return &child->gameObject();
}

// AddPopup has already made the backdrop and card, so the title and elements added here lie over
// them. The popup comes back inactive.
engine::GameObject& UiBuilder::MakePanel(const UiPanel& panel, engine::GameObject& canvas) {
    engine::GameObject& popup = widgets::AddPopup(scene_, panel.name, canvas, panel.size);
    if (!panel.title.empty()) {
        widgets::AddPopupTitle(scene_, popup, Text(panel.title, panel.where + ": title"), panel.titleFromTop);
    }
    for (const UiElement& element : panel.elements) {
        BuildElement(element, popup, popup);
    }
    return popup;
}

void UiBuilder::BuildElement(const UiElement& element, engine::GameObject& parent,
                             engine::GameObject& panel) {
    widgets::Place place{element.anchor, element.position, element.size};
    engine::Vector2 anchorMax = element.anchorMax.value_or(element.anchor);
    engine::Vector2 pivot = element.pivot;
    // Mirroring swaps the two horizontal anchors as it flips them: 0.1 to 0.4 becomes 0.6 to 0.9,
    // an x offset of 30 becomes -30 and a pivot of 0 becomes 1. minX is worked out first because
    // the next line overwrites anchorMax.x, which it needs.
    if (element.mirror && persian_) {
        const float minX = 1.0f - anchorMax.x;
        anchorMax.x = 1.0f - place.anchor.x;
        place.anchor.x = minX;
        place.position.x = -place.position.x;
        pivot.x = 1.0f - pivot.x;
    }
    // An empty id means no text and is not looked up; otherwise the id is resolved once here for
    // the kinds that show text.
    const std::string text = element.text.empty() ? std::string() : Text(element.text, element.where);
    engine::GameObject* built = nullptr;
    // Each case must set `built`, which is dereferenced below, so a new kind needs a case of its
    // own here.
    switch (element.kind) {
        case UiElementKind::Group:
            built = &widgets::AddGroup(scene_, element.name, parent, place).gameObject();
            break;
        case UiElementKind::Panel:
            built = &widgets::AddPanel(scene_, element.name, parent, place,
                                       ColorOf(element.color, element.where, widgets::colors::kPanel))
                         .gameObject();
            break;
        case UiElementKind::Label:
            built = &widgets::AddLabel(scene_, element.name, parent, place, text, element.fontSize,
                                       ColorOf(element.color, element.where, widgets::colors::kInk),
                                       engine::TextAnchor::MiddleCenter, element.bold)
                         .gameObject();
            break;
        case UiElementKind::Icon:
            built = &widgets::AddIcon(scene_, element.name, parent, place, element.icon).gameObject();
            break;
        case UiElementKind::Field:
            built = &widgets::AddTextField(scene_, element.name, parent, place, element.fontSize,
                                           ColorOf(element.color, element.where, widgets::colors::kLight))
                         .gameObject();
            break;
        case UiElementKind::Button: {
            std::function<void()> onClick;
            if (const UiHandlers::Handler* handler = handlers_.Find(element.handler)) {
                engine::GameObject* target = &panel;
                // The handler is copied into the lambda, and its argument is the enclosing panel
                // or canvas, not the direct parent: a button inside a group on "ExitPopUp" passes
                // the popup.
                onClick = [handler = *handler, target] { handler(*target); };
            } else {
                // onClick stays empty here, and AddButton adds no listener for an empty function.
                engine::Log::Error(kLogSource, element.where + ": unknown handler \"" + element.handler +
                                                   "\"; the button does nothing");
            }
            const engine::Color color = ColorOf(element.color, element.where, widgets::colors::kGreen);
            built = &widgets::AddButton(scene_, element.name, parent, place, color, text, std::move(onClick))
                         .gameObject();
            break;
        }
    }
    auto* rect = built->GetComponent<engine::RectTransform>();
    // The widget helpers set both anchors to the same point. Setting them again with anchorMax
    // lets an element stretch with its parent; without an anchorMax the two stay equal.
    rect->SetAnchors(place.anchor, anchorMax);
    rect->SetPivot(pivot);
    if (element.wide.has_value()) {
        // The wide placement is mirrored on a copy, since the description is shared and const. It
        // has a single anchor point, so nothing is swapped: 0.2 becomes 0.8. The normal placement
        // stored beside it has already been mirrored.
        UiPlacement wide = *element.wide;
        if (element.mirror && persian_) {
            wide.anchor.x = 1.0f - wide.anchor.x;
            wide.position.x = -wide.position.x;
        }
        widePlacements_.push_back({rect, place.anchor, place.position, wide.anchor, wide.position});
    }
    // Children hang on the new object but keep the same `panel`, so their buttons still act on the
    // outermost one.
    for (const UiElement& child : element.children) {
        BuildElement(child, *built, panel);
    }
}

std::string UiBuilder::Text(const std::string& id, const std::string& where) const {
    return library_.texts().Text(id, where);
}

engine::Color UiBuilder::ColorOf(const std::string& name, const std::string& where,
                                 const engine::Color& fallback) const {
    if (name.empty()) {
        return fallback;
    }
    for (const NamedColor& named : kColors) {
        if (name == named.name) {
            return named.color;
        }
    }
    // The fallback serves an empty name only. A button with no colour is green, while one with a
    // misspelt colour is drawn in ink, which makes the mistake visible.
    engine::Log::Error(kLogSource, where + ": unknown colour \"" + name + "\"; drawn in ink");
    return widgets::colors::kInk;
}

}  // namespace scene
