#pragma once
// The building blocks of the "Game" scene's interface, in one look: canvases scaled from the
// portrait 540 x 960 reference, rounded panels, readable labels (the game's bilingual MirelText),
// buttons that carry the handler they call, icons and the dimmed backdrop of a popup.
//
// Sprites are named for the renderer: "rounded" is a rounded rectangle drawn 9-sliced with its
// corner radius as the border, "icon:<name>" one of the interface icons (coin, clock, moves,
// star, video, lock), "" a plain rectangle.

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/text/TextGenerationSettings.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Scene;
}  // namespace engine
namespace game {
class MirelInputField;
class MirelText;
}  // namespace game

namespace scene::widgets {

inline constexpr float kReferenceWidth = 540.0f;
inline constexpr float kReferenceHeight = 960.0f;
inline constexpr float kCornerRadius = 18.0f;
// Units kept free round a popup's card on the smallest window.
inline constexpr float kPopupMargin = 10.0f;
// The width of a popup's top corners that its close button takes.
inline constexpr float kCloseButtonRoom = 56.0f;

namespace colors {
inline constexpr engine::Color kPanel{0.98f, 0.97f, 0.93f, 1.0f};
inline constexpr engine::Color kPanelDark{0.16f, 0.2f, 0.3f, 0.92f};
inline constexpr engine::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr engine::Color kInk{0.13f, 0.15f, 0.2f, 1.0f};
inline constexpr engine::Color kLight{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kGreen{0.24f, 0.72f, 0.38f, 1.0f};
inline constexpr engine::Color kOrange{0.98f, 0.6f, 0.16f, 1.0f};
inline constexpr engine::Color kBlue{0.22f, 0.52f, 0.9f, 1.0f};
inline constexpr engine::Color kRed{0.88f, 0.3f, 0.28f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
}  // namespace colors

// Where an element sits: its centre at `position` from `anchor`, a point of the parent given as
// fractions of its rectangle ({0.5, 1}: the middle of the top edge).
struct Place {
    engine::Vector2 anchor{0.5f};
    engine::Vector2 position{0.0f};
    engine::Vector2 size{100.0f};
};

// A screen-space canvas at the root with the reference scaler.
engine::Canvas& AddCanvas(engine::Scene& scene, std::string name, int sortingOrder);

// A UI object that fills its parent and draws nothing.
engine::RectTransform& AddGroup(engine::Scene& scene, std::string name, engine::GameObject& parent);
engine::RectTransform& AddGroup(engine::Scene& scene, std::string name, engine::GameObject& parent,
                                const Place& place);

// A rounded panel of `color`.
engine::Image& AddPanel(engine::Scene& scene, std::string name, engine::GameObject& parent,
                        const Place& place, const engine::Color& color);

// A label that shows the part of `text` ("fa|en" or plain) in the selected language; it takes
// no presses, so a label on a button leaves the press to the button.
game::MirelText& AddLabel(engine::Scene& scene, std::string name, engine::GameObject& parent,
                          const Place& place, std::string text, int fontSize, const engine::Color& color,
                          engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = false);

// Steps the label's font down until its text (in the language the scene is built in) keeps to
// one line, as button captions and popup titles do, and never wraps it afterwards.
void FitOnOneLine(game::MirelText& label);

// A one-line text entry: a rounded box of `color` whose "Text" child shows what is typed
// exactly as typed (a plain text, no bilingual rule), in ink at `fontSize`.
game::MirelInputField& AddTextField(engine::Scene& scene, std::string name, engine::GameObject& parent,
                                    const Place& place, int fontSize, const engine::Color& color);

// A rounded button that calls `onClick`, with a centred caption when `caption` is not empty.
engine::Button& AddButton(engine::Scene& scene, std::string name, engine::GameObject& parent,
                          const Place& place, const engine::Color& color, std::string caption,
                          std::function<void()> onClick);

engine::Image& AddIcon(engine::Scene& scene, std::string name, engine::GameObject& parent, const Place& place,
                       const std::string& icon);

// A popup named `name`: a rounded card of `cardSize` in the middle of `canvas` over a dimmed
// backdrop that covers the screen and catches every press. What the caller adds to the returned
// object lies on the card, placed in the card's rectangle, so buttons are the popup's direct
// children ("ExitPopUp/onYesButton"). Inactive until the game opens it. The popup sits in a
// frame that fills the canvas and shrinks the whole popup when the card and kPopupMargin do not
// fit the window.
engine::GameObject& AddPopup(engine::Scene& scene, std::string name, engine::GameObject& canvas,
                             const engine::Vector2& cardSize);

// The bold title along the top of a popup's card, `fromTop` units below its top edge, kept
// clear of the corners where a close button sits.
game::MirelText& AddPopupTitle(engine::Scene& scene, engine::GameObject& popup, std::string text,
                               float fromTop = 50.0f);

// The red "x" in a popup's top corner on the reading end (right in English, left in Persian).
engine::Button& AddCloseButton(engine::Scene& scene, std::string name, engine::GameObject& popup,
                               bool persian, std::function<void()> onClick);

}  // namespace scene::widgets
