/*
 * Builds the start screen as a world-space canvas over the lot and runs its animation. Either Init
 * sets the sizes, from a level's grid or from another panel, and then stacks the pieces and places
 * the canvas, which both read those sizes. ShowStartPanel fades the pictures in; the end of the
 * fades turns board input on, pops the tap text up and hands it to the TapTextScale loop. The
 * canvas's active state is the shared switch: once it is off, the loop and the tween chain start
 * no further round.
 */
#include "game/ui/EnvironmentStartPanel.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Tracked.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/UITouchHandler.h"
#include "game/ui/MirelText.h"
#include "kit/Level.h"

namespace game {

namespace {

constexpr const char* kSource = "EnvironmentStartPanel";
constexpr engine::Color kTitleColor{0.16f, 0.2f, 0.3f, 0.92f};
constexpr engine::Color kStartColor{0.24f, 0.72f, 0.38f, 1.0f};
constexpr engine::Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kBackingColor{0.1f, 0.12f, 0.18f, 0.78f};
// The pill reaches this share of the text's height and this far past its ink on each side.
constexpr float kBackingHeightShare = 0.85f;
constexpr float kBackingPadding = 0.35f;  // of the text's height
// A caption's font size as a share of its picture's height.
constexpr float kCaptionShare = 0.5f;

// An element of the panel, anchored at the canvas's centre (StackPieces places it).
engine::RectTransform& AddElement(engine::Scene& scene, const char* name, engine::GameObject& parent) {
    engine::RectTransform& rect = engine::CreateUIObject(scene, name, &parent);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    return rect;
}

engine::Image& AddPicture(engine::Scene& scene, const char* name, engine::GameObject& parent,
                          const engine::Color& color) {
    auto& image = AddElement(scene, name, parent).gameObject().AddComponent<engine::Image>();
    image.SetSprite("rounded");
    // Sliced, so resizing stretches the middle of the sprite and leaves its corners alone.
    image.SetType(engine::ImageType::Sliced);
    image.SetColor(color);
    return image;
}

MirelText& AddCaption(engine::Scene& scene, engine::GameObject& parent, const char* text) {
    engine::RectTransform& rect = engine::CreateUIObject(scene, "Caption", &parent);
    // Stretching makes the caption's rectangle follow its picture, but not its font size;
    // FitCaption sets that.
    rect.Stretch();
    MirelText& label = rect.gameObject().AddComponent<MirelText>();
    label.SetText(text);
    label.SetFontName(engine::FontLibrary::kRegular);
    label.SetColor(kInk);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}

// Null for a missing element, which lets the sizing helpers below take pieces that may not exist.
engine::RectTransform* RectOf(const engine::Component* element) {
    return element != nullptr ? element->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

void SetSize(const engine::Component* element, const engine::Vector2& size) {
    if (engine::RectTransform* rect = RectOf(element); rect != nullptr) {
        rect->SetSize(size);
    }
}

// When either side is missing, the target keeps its size.
void CopySize(const engine::Component* to, const engine::Component* from) {
    if (engine::RectTransform* source = RectOf(from); source != nullptr) {
        SetSize(to, source->size());
    }
}

// The caption under a picture of the panel follows the picture's height.
void FitCaption(const engine::Component* picture) {
    engine::RectTransform* rect = RectOf(picture);
    if (rect == nullptr) {
        return;
    }
    // The search can return the component it started from when that is itself a text, hence the
    // comparison.
    if (auto* caption = picture->gameObject().GetComponentInChildren<engine::Text>(true);
        caption != nullptr && caption != picture) {
        // A title 240 high gets a caption of size 120; fractions are cut off.
        caption->SetFontSize(static_cast<int>(kCaptionShare * rect->size().y));
    }
}

}  // namespace

// The pieces are created and stored in the panel's fields first, because Init refuses to run
// without the canvas group, rectangle and tap text.
EnvironmentStartPanel& EnvironmentStartPanel::CreateObject(engine::Scene& scene, engine::GameObject& parent) {
    engine::RectTransform& canvasRect = engine::CreateUIObject(scene, "StartPanel", &parent);
    engine::GameObject& canvasObject = canvasRect.gameObject();
    // Lying flat on the lot, read from above.
    canvasObject.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    canvasObject.transform().SetLocalScale(engine::Vector3(kCanvasToWorld));
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::WorldSpace);
    EnvironmentStartPanel& panel = canvasObject.AddComponent<EnvironmentStartPanel>();
    panel.startCanvas = &canvas;
    panel.startCanvasGroup = &canvasObject.AddComponent<engine::CanvasGroup>();
    panel.startCanvasRect = &canvasRect;

    panel.titleImage = &AddPicture(scene, "Title", canvasObject, kTitleColor);
    // Replaces the regular font AddCaption has just set.
    AddCaption(scene, panel.titleImage->gameObject(), "زلبار|Zelbar").SetFontName(engine::FontLibrary::kBold);
    panel.StartBtn = &AddPicture(scene, "StartBtn", canvasObject, kStartColor);
    panel.StartBtn->SetRaycastTarget(false);
    AddCaption(scene, panel.StartBtn->gameObject(), "\u25B6");
    panel.tapTextBacking = &AddPicture(scene, "TapBacking", canvasObject, kBackingColor);
    panel.tapTextBacking->SetRaycastTarget(false);

    engine::GameObject& tap = AddElement(scene, "TapToPlay", canvasObject).gameObject();
    panel.tapToPlayText = &tap.AddComponent<MirelText>();
    panel.tapToPlayText->SetText("برای شروع ضربه بزنید|Tap to play");
    panel.tapToPlayText->SetFontName(engine::FontLibrary::kRegular);
    // One line: its pill is sized to one.
    panel.tapToPlayText->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    panel.tapToPlayText->SetColor(kInk);
    panel.tapToPlayText->SetAlignment(engine::TextAnchor::MiddleCenter);
    panel.tapToPlayText->SetRaycastTarget(false);

    // A 6 by 8 grid gives the pieces a valid layout from the start; any later Init overwrites it.
    panel.Init(kit::Level({6, 8}, {}, {}));
    // Stays hidden until ShowStartPanel, or an Init from a visible panel, switches it on.
    canvasObject.SetActive(false);
    return panel;
}

// Sizes the panel for a level's grid. If a required part is missing, it logs an error and changes
// nothing.
void EnvironmentStartPanel::Init(const kit::Level& level) {
    if (startCanvasGroup == nullptr || startCanvasRect == nullptr || tapToPlayText == nullptr) {
        engine::Log::Error(kSource, "the panel lacks its canvas group, rectangle or tap text");
        return;
    }
    const float x = static_cast<float>(level.Size().x);
    const float y = static_cast<float>(level.Size().y);
    // The pieces scale with the smaller side, so they keep their proportions on long grids. For 6
    // by 8, m is 6 and the title 480 by 240.
    const float m = std::min(x, y);
    // Undoes an earlier FadeOut, which leaves the group at 0.
    startCanvasGroup->SetAlpha(1.0f);
    startCanvasRect->SetSize({kCellSize * x, kCellSize * y});
    SetSize(titleImage, {80.0f * m, 40.0f * m});
    const engine::Vector2 tapSize{100.0f * m, 20.0f * m};
    SetSize(tapToPlayText, tapSize);
    // The font size is 0.375 of the height: 120 gives 45.
    tapToPlayText->SetFontSize(static_cast<int>(tapSize.y / 200.0f * 75.0f));
    SetSize(StartBtn, engine::Vector2(kStartButtonSide * m));
    FitCaption(titleImage);
    FitCaption(StartBtn);
    StackPieces();
    PlaceOverLot();
}

// Takes over another panel's visibility, alpha, sizes and tap font size. Positions are worked out
// again here rather than copied. A panel of another type is logged and nothing changes.
void EnvironmentStartPanel::Init(const kit::StartPanel& reference) {
    const auto* other = dynamic_cast<const EnvironmentStartPanel*>(&reference);
    if (other == nullptr) {
        engine::Log::Error(kSource, "the panel to take over is not a start panel of the game");
        return;
    }
    const EnvironmentStartPanel& refference = *other;
    if (startCanvas != nullptr && refference.startCanvas != nullptr) {
        startCanvas->gameObject().SetActive(refference.startCanvas->gameObject().activeSelf());
    }
    if (startCanvasRect != nullptr && refference.startCanvasRect != nullptr) {
        startCanvasRect->SetSize(refference.startCanvasRect->size());
    }
    if (startCanvasGroup != nullptr && refference.startCanvasGroup != nullptr) {
        startCanvasGroup->SetAlpha(refference.startCanvasGroup->alpha());
    }
    CopySize(titleImage, refference.titleImage);
    CopySize(StartBtn, refference.StartBtn);
    // CopySize touches rectangles only, so the captions' font sizes have to be refitted.
    FitCaption(titleImage);
    FitCaption(StartBtn);
    CopySize(tapToPlayText, refference.tapToPlayText);
    if (tapToPlayText != nullptr && refference.tapToPlayText != nullptr) {
        tapToPlayText->SetFontSize(refference.tapToPlayText->fontSize());
    }
    StackPieces();
    PlaceOverLot();
    // A panel taken over while visible skips the intro and goes straight to the pulse.
    if (PanelActive() && isActiveAndEnabled()) {
        StartRoutine(TapTextScale());
    }
}

// Sets the starting values of the intro in the same call that shows the canvas, so the pieces are
// not seen at full strength first. The pill is not required: the code that uses it checks for
// null.
void EnvironmentStartPanel::ShowStartPanel() {
    if (startCanvas == nullptr || titleImage == nullptr || StartBtn == nullptr || tapToPlayText == nullptr) {
        engine::Log::Error(kSource, "the panel lacks its canvas, title, start button or tap text");
        return;
    }
    startCanvas->gameObject().SetActive(true);
    titleImage->SetAlpha(0.0f);
    StartBtn->SetAlpha(0.0f);
    // Update copies this scale to the pill, which therefore starts out invisible too.
    tapToPlayText->transform().SetLocalScale(engine::Vector3(0.0f));
    engine::TweenDriver& tweens = runtime().tweens();
    // The fades can end after the panel is gone, so the callback tests this reference before using
    // it.
    const engine::Ref<EnvironmentStartPanel> self(this);
    for (engine::Image* picture : {titleImage, StartBtn}) {
        tweens.Value(0.0f, 1.0f, kIntroFadeDuration, [picture](float alpha) { picture->SetAlpha(alpha); })
            .SetTarget(picture->gameObject())
            .OnComplete([self] {
                if (self) {
                    self->OnIntroFadeDone();
                }
            });
    }
}

// Fades from the current alpha, so a half-faded panel does not jump back to full. The canvas stays
// active afterwards; only Hide switches it off.
void EnvironmentStartPanel::FadeOut(float blendDuration) {
    if (startCanvasGroup == nullptr) {
        return;
    }
    engine::CanvasGroup* group = startCanvasGroup;
    runtime()
        .tweens()
        .Value(group->alpha(), 0.0f, blendDuration, [group](float alpha) { group->SetAlpha(alpha); })
        .SetTarget(group->gameObject());
}

// From here PanelActive is false, which keeps TapTextScale from starting another round and stops
// the chain in OnIntroFadeDone.
void EnvironmentStartPanel::Hide() {
    if (startCanvas != nullptr) {
        startCanvas->gameObject().SetActive(false);
    }
}

// Pulses the tap text while the panel is visible. Each wait lasts as long as the tween before it,
// so growing and shrinking do not overlap; change a duration in both places. Visibility is tested
// once per full round, not between the two halves.
engine::Routine EnvironmentStartPanel::TapTextScale() {
    engine::Transform& text = tapToPlayText->transform();
    while (PanelActive()) {
        runtime()
            .tweens()
            .ScaleLocal(text, engine::Vector3(growthScale), growthDuration)
            .SetEase(growthEasing);
        co_await engine::WaitSeconds(growthDuration);
        runtime()
            .tweens()
            .ScaleLocal(text, engine::Vector3(shrinkageScale), shrinkageDuration)
            .SetEase(shrinkageEasing);
        co_await engine::WaitSeconds(shrinkageDuration);
    }
}

// The pill is a sibling of the tap text, not its child, so it pulses along only because the scale
// is copied every frame.
void EnvironmentStartPanel::Update() {
    if (tapTextBacking != nullptr && tapToPlayText != nullptr) {
        tapTextBacking->transform().SetLocalScale(tapToPlayText->transform().LocalScale());
    }
}

// Asks for the state in the hierarchy, so a panel under an inactive parent counts as hidden.
bool EnvironmentStartPanel::PanelActive() const {
    return startCanvas != nullptr ? startCanvas->gameObject().activeInHierarchy()
                                  : gameObject().activeInHierarchy();
}

// Needs the canvas size to be set already. The canvas lies flat, so its height runs along the
// parent's z: a lot of 6 by 8 world units puts it at x 3, z 4.
void EnvironmentStartPanel::PlaceOverLot() {
    if (startCanvasRect == nullptr) {
        return;
    }
    const engine::Vector2 lot = startCanvasRect->size() * kCanvasToWorld;
    startCanvasRect->transform().SetLocalPosition({0.5f * lot.x, kHeightAboveLot, 0.5f * lot.y});
}

// Stacks title, start button and tap text from top to bottom around the canvas's centre. If one of
// them is missing, nothing moves, the pill included.
void EnvironmentStartPanel::StackPieces() {
    engine::RectTransform* title = RectOf(titleImage);
    engine::RectTransform* start = RectOf(StartBtn);
    engine::RectTransform* tap = RectOf(tapToPlayText);
    if (startCanvasRect == nullptr || title == nullptr || start == nullptr || tap == nullptr) {
        return;
    }
    // The grid's smaller side in cells, from the title (its height is 40 units a cell).
    const float cells = title->size().y / 40.0f;
    const float pieces = title->size().y + start->size().y + tap->size().y;
    // The free height is shared by four gaps: above, below and two between. Pieces of 240, 180 and
    // 120 on a canvas of 800 leave 260, so 65 each unless the limit is lower. Pieces taller than
    // the canvas get gap 0 and touch.
    const float gap = std::clamp((startCanvasRect->size().y - pieces) / 4.0f, 0.0f, kLargestGap * cells);
    // Only the two inner gaps count towards the stack. With the same numbers it starts at 335,
    // which puts the centres at 215, -60 and -275.
    float top = 0.5f * (pieces + 2.0f * gap);
    for (engine::RectTransform* piece : {title, start, tap}) {
        piece->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        piece->SetAnchoredPosition({0.0f, top - 0.5f * piece->size().y});
        top -= piece->size().y + gap;
    }
    // Comes last, because the pill copies the tap text's new position.
    FitBacking();
}

// Sizes the pill to the drawn text rather than to its rectangle. The font size must be set before
// this, as the line widths depend on it.
void EnvironmentStartPanel::FitBacking() {
    engine::RectTransform* backing = RectOf(tapTextBacking);
    engine::RectTransform* tap = RectOf(tapToPlayText);
    if (backing == nullptr || tap == nullptr) {
        return;
    }
    float ink = 0.0f;
    for (const engine::LineInfo& line : tapToPlayText->Layout().lines) {
        ink = std::max(ink, line.width);
    }
    const float height = kBackingHeightShare * tap->size().y;
    const float room = startCanvasRect != nullptr ? startCanvasRect->size().x : tap->size().x;
    // A tap text 120 high with ink 400 wide gets 42 on each side: 484, or the canvas width if that
    // is less.
    const float width = std::min(room, ink + 2.0f * kBackingPadding * tap->size().y);
    backing->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    backing->SetAnchoredPosition(tap->anchoredPosition());
    // At least as wide as high, so a very short text gets a round pill. For a height of 102, an
    // empty text would otherwise get only 84.
    backing->SetSize({std::max(width, height), height});
    if (auto* image = tapTextBacking; image != nullptr) {
        // A border of half the height makes the ends full half circles.
        image->SetBorder(engine::Vector4(0.5f * height));
    }
}

// Each of the two intro fades ends here; they end in the same frame and run the same chain on
// the same text, so the text moves as if there were one.
void EnvironmentStartPanel::OnIntroFadeDone() {
    // Taps count from here on, while the tap text is still popping up. The second call sets the
    // same value again.
    UITouchHandler::SetEnabled(true);
    const engine::Ref<EnvironmentStartPanel> self(this);
    engine::Transform& text = tapToPlayText->transform();
    runtime()
        .tweens()
        .ScaleLocal(text, engine::Vector3(1.0f), kPopDuration)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self, &text] {
            // The panel may have been destroyed or hidden during the pop; self is tested first
            // because the text belongs to the panel.
            if (!self || !self->PanelActive()) {
                return;
            }
            // Shrinks from 1 rather than from growthScale, in half the usual time. It ends at
            // shrinkageScale, the size from which TapTextScale begins to grow.
            self->runtime()
                .tweens()
                .ScaleLocal(text, engine::Vector3(self->shrinkageScale), self->shrinkageDuration / 2.0f)
                .SetEase(engine::Ease::OutSine)
                .OnComplete([self] {
                    if (self && self->PanelActive() && self->isActiveAndEnabled()) {
                        self->StartRoutine(self->TapTextScale());
                    }
                });
        });
}

}  // namespace game
