#include "game/ui/EnvironmentStartPanel.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Tracked.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/UITouchHandler.h"
#include "kit/Level.h"

namespace game {

namespace {

constexpr const char* kSource = "EnvironmentStartPanel";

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

}  // namespace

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
}

void EnvironmentStartPanel::Init(const EnvironmentStartPanel& refference) {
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
    CopySize(tapToPlayText, refference.tapToPlayText);
    if (tapToPlayText != nullptr && refference.tapToPlayText != nullptr) {
        tapToPlayText->SetFontSize(refference.tapToPlayText->fontSize());
    }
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

engine::Routine EnvironmentStartPanel::TapTextScale() {
    engine::Transform& text = tapToPlayText->transform();
    while (PanelActive()) {
        runtime().tweens().ScaleLocal(text, engine::Vector3(growthScale), growthDuration).SetEase(growthEasing);
        co_await engine::WaitSeconds(growthDuration);
        runtime()
            .tweens()
            .ScaleLocal(text, engine::Vector3(shrinkageScale), shrinkageDuration)
            .SetEase(shrinkageEasing);
        co_await engine::WaitSeconds(shrinkageDuration);
    }
}

bool EnvironmentStartPanel::PanelActive() const {
    return startCanvas != nullptr ? startCanvas->gameObject().activeInHierarchy() : gameObject().activeInHierarchy();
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
