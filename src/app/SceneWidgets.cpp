/*
 * Builds interface pieces in code: canvases, groups, panels, labels, buttons, icons and popups.
 * Each builder creates a scene object, sets its rectangle, adds its components and returns a
 * reference for further changes. The larger ones are made of the smaller: a button is a panel with
 * a label inside, a popup a group holding a backdrop and a card. No state is kept between calls.
 */
#include "app/SceneWidgets.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MirelText.h"

namespace app::widgets {

namespace {

// Both anchors are the same point, so the size delta is the full width and height of the
// rectangle, whatever the parent's size.
void Position(engine::RectTransform& rect, const Place& place) {
    rect.SetAnchors(place.anchor, place.anchor);
    rect.SetAnchoredPosition(place.position);
    rect.SetSizeDelta(place.size);
}

// Narrow buttons get a smaller caption, which may take two lines.
int CaptionSize(const engine::Vector2& buttonSize) {
    // Width is tested first, so a 110 x 80 button gets 20 although it is tall; 200 x 70 gets 28
    // and 200 x 60 gets 24.
    if (buttonSize.x <= 110.0f) {
        return 20;
    }
    return buttonSize.y >= 70.0f ? 28 : 24;
}

// Sliced drawing with a border of kCornerRadius on all four sides keeps the corners the same size
// while the middle stretches, so one sprite serves panels of different sizes.
void MakeRounded(engine::Image& image) {
    image.SetSprite("rounded");
    image.SetType(engine::ImageType::Sliced);
    image.SetBorder(engine::Vector4(kCornerRadius));
}

}  // namespace

engine::Canvas& AddCanvas(engine::Scene& scene, std::string name, int sortingOrder) {
    engine::GameObject& object = engine::CreateUIObject(scene, std::move(name)).gameObject();
    auto& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({kReferenceWidth, kReferenceHeight});
    // Portrait phones differ mostly in height: keep the width of the layout.
    scaler.SetMatchWidthOrHeight(0.0f);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

// Without a Place the group stretches over its parent, so children anchored in it are laid out as
// if in the parent itself.
engine::RectTransform& AddGroup(engine::Scene& scene, std::string name, engine::GameObject& parent) {
    engine::RectTransform& rect = engine::CreateUIObject(scene, std::move(name), &parent);
    rect.Stretch();
    return rect;
}

engine::RectTransform& AddGroup(engine::Scene& scene, std::string name, engine::GameObject& parent,
                                const Place& place) {
    engine::RectTransform& rect = engine::CreateUIObject(scene, std::move(name), &parent);
    Position(rect, place);
    return rect;
}

engine::Image& AddPanel(engine::Scene& scene, std::string name, engine::GameObject& parent,
                        const Place& place, const engine::Color& color) {
    engine::RectTransform& rect = engine::CreateUIObject(scene, std::move(name), &parent);
    Position(rect, place);
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    MakeRounded(image);
    image.SetColor(color);
    return image;
}

game::MirelText& AddLabel(engine::Scene& scene, std::string name, engine::GameObject& parent,
                          const Place& place, std::string text, int fontSize, const engine::Color& color,
                          engine::TextAnchor alignment, bool bold) {
    engine::RectTransform& rect = engine::CreateUIObject(scene, std::move(name), &parent);
    Position(rect, place);
    auto& label = rect.gameObject().AddComponent<game::MirelText>();
    label.SetText(std::move(text));
    label.SetFontName(bold ? engine::FontLibrary::kBold : engine::FontLibrary::kRegular);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    // A label must not take the pointer: lying over a button, it would otherwise be hit in place
    // of the button's own image.
    label.SetRaycastTarget(false);
    return label;
}

// The panel's image and the Button share one object, and the reference returned is to the Button;
// the image is reached through its game object.
engine::Button& AddButton(engine::Scene& scene, std::string name, engine::GameObject& parent,
                          const Place& place, const engine::Color& color, std::string caption,
                          std::function<void()> onClick) {
    engine::Image& image = AddPanel(scene, std::move(name), parent, place, color);
    engine::GameObject& object = image.gameObject();
    auto& button = object.AddComponent<engine::Button>();
    // An empty function is not registered, so a caller may pass none and add a listener later.
    if (onClick) {
        button.onClick().AddListener(std::move(onClick));
    }
    // The caption is a child centred on the button, 12 units narrower and 4 lower than it: a 200 x
    // 70 button holds a 188 x 66 label in size 28. An empty caption creates no child, which leaves
    // room for an icon.
    if (!caption.empty()) {
        AddLabel(scene, "Text", object,
                 {{0.5f, 0.5f}, {0.0f, 0.0f}, place.size - engine::Vector2(12.0f, 4.0f)}, std::move(caption),
                 CaptionSize(place.size), colors::kLight, engine::TextAnchor::MiddleCenter, true);
    }
    return button;
}

engine::Image& AddIcon(engine::Scene& scene, std::string name, engine::GameObject& parent, const Place& place,
                       const std::string& icon) {
    engine::RectTransform& rect = engine::CreateUIObject(scene, std::move(name), &parent);
    Position(rect, place);
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    // The prefix goes before the caller's name, so `icon` is passed without it.
    image.SetSprite("icon:" + icon);
    image.SetRaycastTarget(false);
    return image;
}

// The root has the card's size, and the state line reports its rectangle as the popup's card. The
// backdrop is created before the background, so it comes first among the popup's children and the
// card lies over it. Content is added to the returned object afterwards.
engine::GameObject& AddPopup(engine::Scene& scene, std::string name, engine::GameObject& canvas,
                             const engine::Vector2& cardSize) {
    engine::RectTransform& root =
        AddGroup(scene, std::move(name), canvas, {{0.5f, 0.5f}, {0.0f, 0.0f}, cardSize});
    engine::GameObject& popup = root.gameObject();
    // Far larger than any screen the canvas can have, centred on the card.
    engine::RectTransform& backdrop = AddGroup(scene, "Backdrop", popup);
    // On a stretched rectangle the size delta is added to the parent's size, so the backdrop
    // exceeds the card by four reference heights in each direction, half of that on each side.
    backdrop.SetSizeDelta({4.0f * kReferenceHeight, 4.0f * kReferenceHeight});
    backdrop.gameObject().AddComponent<engine::Image>().SetColor(colors::kBackdrop);
    AddPanel(scene, "Background", popup, {{0.5f, 0.5f}, {0.0f, 0.0f}, cardSize}, colors::kPanel);
    // Popups start hidden; the caller has to activate the returned object to show it.
    popup.SetActive(false);
    return popup;
}

// The object's name must stay "Title": PopupsOnScreen looks it up by that name under the popup.
// The anchor is the middle of the top edge and y points up, so `fromTop` is negated: 50 places the
// title at y = -50, inside the card.
game::MirelText& AddPopupTitle(engine::Scene& scene, engine::GameObject& popup, std::string text,
                               float fromTop) {
    return AddLabel(scene, "Title", popup, {{0.5f, 1.0f}, {0.0f, -fromTop}, {400.0f, 62.0f}}, std::move(text),
                    32, colors::kInk, engine::TextAnchor::MiddleCenter, true);
}

}  // namespace app::widgets
