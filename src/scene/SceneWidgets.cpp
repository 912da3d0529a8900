#include "scene/SceneWidgets.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/FitToCanvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MirelInputField.h"
#include "game/ui/MirelText.h"

namespace scene::widgets {

namespace {

void Position(engine::RectTransform& rect, const Place& place) {
    rect.SetAnchors(place.anchor, place.anchor);
    rect.SetAnchoredPosition(place.position);
    rect.SetSizeDelta(place.size);
}

// Narrow buttons get a smaller caption.
int CaptionSize(const engine::Vector2& buttonSize) {
    if (buttonSize.x <= 110.0f) {
        return 20;
    }
    return buttonSize.y >= 70.0f ? 28 : 24;
}

// A caption or a popup's title keeps to one line: a two-line caption on a small button reads as
// two buttons, and a title's second line would run into the card's content.
// The font steps down until the caption (in the language the scene is built in) fits, and the
// caption never wraps afterwards: glyphs hinted at another window's pixel size may come out a
// little wider than they were measured.
constexpr int kSmallestCaption = 12;

// A label too short for two lines keeps only the first: a line cut off counts as a second one.
bool OnOneLine(const game::MirelText& label) {
    const engine::TextLayout layout = label.Layout();
    return layout.lines.size() <= 1 && layout.characters.size() == layout.text.size();
}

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
    // The shorter side of any window is 540 units: a portrait phone keeps the width of the
    // layout, a landscape window its height, and a card that fits 540 x 540 fits everywhere.
    scaler.SetScreenMatchMode(engine::ScreenMatchMode::ShorterSide);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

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
    label.SetRaycastTarget(false);
    return label;
}

void FitOnOneLine(game::MirelText& label) {
    while (label.fontSize() > kSmallestCaption && !OnOneLine(label)) {
        label.SetFontSize(label.fontSize() - 1);
    }
    label.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
}

game::MirelInputField& AddTextField(engine::Scene& scene, std::string name, engine::GameObject& parent,
                                    const Place& place, int fontSize, const engine::Color& color) {
    engine::GameObject& box = AddPanel(scene, std::move(name), parent, place, color).gameObject();
    auto& field = box.AddComponent<game::MirelInputField>();
    engine::RectTransform& rect = engine::CreateUIObject(scene, "Text", &box);
    Position(rect, {{0.5f, 0.5f}, {0.0f, 0.0f}, place.size - engine::Vector2(20.0f, 8.0f)});
    auto& shown = rect.gameObject().AddComponent<engine::Text>();
    shown.SetFontName(engine::FontLibrary::kRegular);
    shown.SetFontSize(fontSize);
    shown.SetColor(colors::kInk);
    shown.SetAlignment(engine::TextAnchor::MiddleCenter);
    shown.SetRaycastTarget(false);
    field.SetTextComponent(&shown);
    return field;
}

engine::Button& AddButton(engine::Scene& scene, std::string name, engine::GameObject& parent,
                          const Place& place, const engine::Color& color, std::string caption,
                          std::function<void()> onClick) {
    engine::Image& image = AddPanel(scene, std::move(name), parent, place, color);
    engine::GameObject& object = image.gameObject();
    auto& button = object.AddComponent<engine::Button>();
    if (onClick) {
        button.onClick().AddListener(std::move(onClick));
    }
    if (!caption.empty()) {
        FitOnOneLine(AddLabel(scene, "Text", object,
                              {{0.5f, 0.5f}, {0.0f, 0.0f}, place.size - engine::Vector2(12.0f, 4.0f)},
                              std::move(caption), CaptionSize(place.size), colors::kLight,
                              engine::TextAnchor::MiddleCenter, true));
    }
    return button;
}

engine::Image& AddIcon(engine::Scene& scene, std::string name, engine::GameObject& parent, const Place& place,
                       const std::string& icon) {
    engine::RectTransform& rect = engine::CreateUIObject(scene, std::move(name), &parent);
    Position(rect, place);
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetSprite("icon:" + icon);
    image.SetRaycastTarget(false);
    return image;
}

engine::GameObject& AddPopup(engine::Scene& scene, std::string name, engine::GameObject& canvas,
                             const engine::Vector2& cardSize) {
    // The frame shrinks the popup on a window too small for its card; the popup itself stays
    // free for its own animations.
    engine::RectTransform& frame = AddGroup(scene, "PopupFrame", canvas);
    auto& fit = frame.gameObject().AddComponent<engine::FitToCanvas>();
    fit.contentSize = cardSize;
    fit.margin = kPopupMargin;
    engine::RectTransform& root =
        AddGroup(scene, std::move(name), frame.gameObject(), {{0.5f, 0.5f}, {0.0f, 0.0f}, cardSize});
    engine::GameObject& popup = root.gameObject();
    // Far larger than any screen the canvas can have, centred on the card.
    engine::RectTransform& backdrop = AddGroup(scene, "Backdrop", popup);
    backdrop.SetSizeDelta({4.0f * kReferenceHeight, 4.0f * kReferenceHeight});
    backdrop.gameObject().AddComponent<engine::Image>().SetColor(colors::kBackdrop);
    AddPanel(scene, "Background", popup, {{0.5f, 0.5f}, {0.0f, 0.0f}, cardSize}, colors::kPanel);
    popup.SetActive(false);
    return popup;
}

game::MirelText& AddPopupTitle(engine::Scene& scene, engine::GameObject& popup, std::string text,
                               float fromTop) {
    // Clear of a close button in either top corner.
    const auto* card = popup.GetComponent<engine::RectTransform>();
    const float width = (card != nullptr ? card->size().x : 400.0f) - 2.0f * kCloseButtonRoom;
    game::MirelText& title =
        AddLabel(scene, "Title", popup, {{0.5f, 1.0f}, {0.0f, -fromTop}, {width, 62.0f}}, std::move(text), 32,
                 colors::kInk, engine::TextAnchor::MiddleCenter, true);
    FitOnOneLine(title);
    return title;
}

engine::Button& AddCloseButton(engine::Scene& scene, std::string name, engine::GameObject& popup,
                               bool persian, std::function<void()> onClick) {
    const float inset = kCloseButtonRoom / 2.0f;
    return AddButton(scene, std::move(name), popup,
                     {{persian ? 0.0f : 1.0f, 1.0f}, {persian ? inset : -inset, -inset}, {48.0f, 48.0f}},
                     colors::kRed, "x", std::move(onClick));
}

}  // namespace scene::widgets
