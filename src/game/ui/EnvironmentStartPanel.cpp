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
constexpr float kStartButtonSide = 36.0f;  // canvas units per cell of the grid's smaller side
// A caption's font size as a share of its picture's height.
constexpr float kCaptionShare = 0.5f;

// An element of the panel centred at `anchor` (fractions of the canvas).
engine::RectTransform& AddElement(engine::Scene& scene, const char* name, engine::GameObject& parent,
                                  const engine::Vector2& anchor) {
    engine::RectTransform& rect = engine::CreateUIObject(scene, name, &parent);
    rect.SetAnchors(anchor, anchor);
    return rect;
}

MirelText& AddCaption(engine::Scene& scene, engine::GameObject& parent, const char* text) {
    engine::RectTransform& rect = engine::CreateUIObject(scene, "Caption", &parent);
    rect.Stretch();
    MirelText& label = rect.gameObject().AddComponent<MirelText>();
    label.SetText(text);
    label.SetFontName(engine::FontLibrary::kRegular);
    label.SetColor(kInk);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}

engine::RectTransform* RectOf(const engine::Component* element) {
    return element != nullptr ? element->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

void SetSize(const engine::Component* element, const engine::Vector2& size) {
    if (engine::RectTransform* rect = RectOf(element); rect != nullptr) {
        rect->SetSize(size);
    }
}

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
    if (auto* caption = picture->gameObject().GetComponentInChildren<engine::Text>(true);
        caption != nullptr && caption != picture) {
        caption->SetFontSize(static_cast<int>(kCaptionShare * rect->size().y));
    }
}

}  // namespace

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

    engine::GameObject& title = AddElement(scene, "Title", canvasObject, {0.5f, 0.7f}).gameObject();
    panel.titleImage = &title.AddComponent<engine::Image>();
    panel.titleImage->SetSprite("rounded");
    panel.titleImage->SetType(engine::ImageType::Sliced);
    panel.titleImage->SetColor(kTitleColor);
    AddCaption(scene, title, "زلبار|Zelbar").SetFontName(engine::FontLibrary::kBold);

    engine::GameObject& start = AddElement(scene, "StartBtn", canvasObject, {0.5f, 0.45f}).gameObject();
    panel.StartBtn = &start.AddComponent<engine::Image>();
    panel.StartBtn->SetSprite("rounded");
    panel.StartBtn->SetType(engine::ImageType::Sliced);
    panel.StartBtn->SetColor(kStartColor);
    panel.StartBtn->SetRaycastTarget(false);
    AddCaption(scene, start, "\u25B6");

    engine::GameObject& tap = AddElement(scene, "TapToPlay", canvasObject, {0.5f, 0.25f}).gameObject();
    panel.tapToPlayText = &tap.AddComponent<MirelText>();
    panel.tapToPlayText->SetText("برای شروع ضربه بزنید|Tap to play");
    panel.tapToPlayText->SetFontName(engine::FontLibrary::kRegular);
    panel.tapToPlayText->SetColor(kInk);
    panel.tapToPlayText->SetAlignment(engine::TextAnchor::MiddleCenter);
    panel.tapToPlayText->SetRaycastTarget(false);

    panel.Init(kit::Level({6, 8}, {}, {}));
    canvasObject.SetActive(false);
    return panel;
}

void EnvironmentStartPanel::Init(const kit::Level& level) {
    if (startCanvasGroup == nullptr || startCanvasRect == nullptr || tapToPlayText == nullptr) {
        engine::Log::Error(kSource, "the panel lacks its canvas group, rectangle or tap text");
        return;
    }
    const float x = static_cast<float>(level.Size().x);
    const float y = static_cast<float>(level.Size().y);
    const float m = std::min(x, y);
    startCanvasGroup->SetAlpha(1.0f);
    startCanvasRect->SetSize({kCellSize * x, kCellSize * y});
    SetSize(titleImage, {80.0f * m, 40.0f * m});
    const engine::Vector2 tapSize{100.0f * m, 20.0f * m};
    SetSize(tapToPlayText, tapSize);
    tapToPlayText->SetFontSize(static_cast<int>(tapSize.y / 200.0f * 75.0f));
    SetSize(StartBtn, engine::Vector2(kStartButtonSide * m));
    FitCaption(titleImage);
    FitCaption(StartBtn);
    PlaceOverLot();
}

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
    FitCaption(titleImage);
    FitCaption(StartBtn);
    CopySize(tapToPlayText, refference.tapToPlayText);
    if (tapToPlayText != nullptr && refference.tapToPlayText != nullptr) {
        tapToPlayText->SetFontSize(refference.tapToPlayText->fontSize());
    }
    PlaceOverLot();
    if (PanelActive() && isActiveAndEnabled()) {
        StartRoutine(TapTextScale());
    }
}

void EnvironmentStartPanel::ShowStartPanel() {
    if (startCanvas == nullptr || titleImage == nullptr || StartBtn == nullptr || tapToPlayText == nullptr) {
        engine::Log::Error(kSource, "the panel lacks its canvas, title, start button or tap text");
        return;
    }
    startCanvas->gameObject().SetActive(true);
    titleImage->SetAlpha(0.0f);
    StartBtn->SetAlpha(0.0f);
    tapToPlayText->transform().SetLocalScale(engine::Vector3(0.0f));
    engine::TweenDriver& tweens = runtime().tweens();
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

void EnvironmentStartPanel::Hide() {
    if (startCanvas != nullptr) {
        startCanvas->gameObject().SetActive(false);
    }
}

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

bool EnvironmentStartPanel::PanelActive() const {
    return startCanvas != nullptr ? startCanvas->gameObject().activeInHierarchy()
                                  : gameObject().activeInHierarchy();
}

void EnvironmentStartPanel::PlaceOverLot() {
    if (startCanvasRect == nullptr) {
        return;
    }
    const engine::Vector2 lot = startCanvasRect->size() * kCanvasToWorld;
    startCanvasRect->transform().SetLocalPosition({0.5f * lot.x, kHeightAboveLot, 0.5f * lot.y});
}

// Each of the two intro fades ends here; they end in the same frame and run the same chain on
// the same text, so the text moves as if there were one.
void EnvironmentStartPanel::OnIntroFadeDone() {
    UITouchHandler::SetEnabled(true);
    const engine::Ref<EnvironmentStartPanel> self(this);
    engine::Transform& text = tapToPlayText->transform();
    runtime()
        .tweens()
        .ScaleLocal(text, engine::Vector3(1.0f), kPopDuration)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self, &text] {
            if (!self || !self->PanelActive()) {
                return;
            }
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
