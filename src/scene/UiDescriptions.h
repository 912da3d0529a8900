#pragma once
// The interface of a scene described as data (assets/ui/game.json, format in docs/interface.md):
// its canvases and its panels, each with its elements, by name. The builder turns them into
// scene objects; the state report, the self-playing bot and the tests read the same lists, so a
// panel's name is written once.

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace scene {

enum class UiElementKind { Group, Panel, Label, Icon, Button, Field };

// A point of the parent (fractions of its rectangle) and the element's position from it.
struct UiPlacement {
    engine::Vector2 anchor{0.5f};
    engine::Vector2 position{0.0f};
};

struct UiElement {
    UiElementKind kind = UiElementKind::Group;
    std::string name;
    // Its centre at `position` from `anchor`, a point of the parent as fractions of its rectangle.
    engine::Vector2 anchor{0.5f};
    engine::Vector2 position{0.0f};
    engine::Vector2 size{100.0f};
    // Set: the element spans its parent from `anchor` to `anchorMax`, `size` added to that span
    // (negative: inset) and `position` moving its pivot.
    std::optional<engine::Vector2> anchorMax;
    engine::Vector2 pivot{0.5f};
    // Set: where the element stands on a wide canvas instead (the HUD's landscape arrangement).
    std::optional<UiPlacement> wide;
    // Persian reads from the right: a mirrored element swaps sides (anchors, pivot and position in x).
    bool mirror = false;
    std::string color;  // a colour of the look, by name (panels, labels, buttons)
    std::string text;   // an id of the texts table; empty: no text yet (the game writes it)
    int fontSize = 26;
    bool bold = false;
    std::string icon;     // icons: the interface icon's name
    std::string handler;  // buttons: the name the scene registered the handler under
    std::vector<UiElement> children;
    std::string where;  // "file: member", for the lines that report a fault in it
};

// What the self-playing bot presses to close a panel, in each language; empty: nothing.
struct UiAnswer {
    std::string persian;
    std::string english;
    const std::string& For(bool inPersian) const { return inPersian ? persian : english; }
    bool empty() const { return persian.empty() && english.empty(); }
};

// A popup card over a dimmed backdrop, or (with no canvas) a panel the scene makes by code
// that is listed here so the report and the bot know it.
struct UiPanel {
    std::string name;
    std::string canvas;  // empty: made by code
    engine::Vector2 size{0.0f};
    std::string title;  // text id of the card's title; empty: none
    float titleFromTop = 50.0f;
    UiAnswer answer;
    std::vector<UiElement> elements;
    std::string where;

    bool described() const { return !canvas.empty(); }
};

struct UiCanvas {
    std::string name;
    int sortingOrder = 0;
    bool enabled = true;
    std::vector<UiElement> elements;
    std::string where;
};

struct UiDescriptions {
    std::vector<UiCanvas> canvases;
    // In the order a state report lists them when open.
    std::vector<UiPanel> panels;

    const UiCanvas* FindCanvas(const std::string& name) const;
    const UiPanel* FindPanel(const std::string& name) const;
    std::vector<std::string> PanelNames() const;
};

}  // namespace scene
