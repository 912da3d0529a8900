#include "kit/EnvironmentWinPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace kit {

namespace {

constexpr std::string_view kLogSource = "EnvironmentWinPanel";
constexpr float kCanvasToWorld = 1.0f / EnvironmentWinPanel::kCanvasUnitsPerCell;
constexpr float kButtonDepth = 10.0f;  // canvas units: the collider's thickness
const engine::Color kPanelColor{0.05f, 0.08f, 0.16f, 0.55f};
const engine::Color kNextColor{0.2f, 0.72f, 0.38f, 1.0f};
const engine::Color kGetX3Color{0.98f, 0.71f, 0.16f, 1.0f};
const engine::Color kLabelColor{1.0f, 1.0f, 1.0f, 1.0f};

engine::Text& AddLabel(engine::Scene& scene, engine::GameObject& parent, std::string name, std::string text) {
    engine::RectTransform& rect = engine::CreateUIObject(scene, std::move(name), &parent);
    rect.Stretch();
    auto& label = rect.gameObject().AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetColor(kLabelColor);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& AddButton(engine::Scene& scene, engine::GameObject& parent, std::string name,
                          const engine::Color& color, std::string label) {
    engine::RectTransform& rect = engine::CreateUIObject(scene, std::move(name), &parent);
    engine::GameObject& object = rect.gameObject();
    object.SetLayer(EnvironmentWinPanel::kWorldSpaceButtonLayer);
    object.SetTag(std::string(EnvironmentWinPanel::kWorldSpaceButtonTag));
    object.AddComponent<engine::Image>().SetColor(color);
    object.AddComponent<engine::BoxCollider>();
    AddLabel(scene, object, "Label", std::move(label));
    return object.AddComponent<engine::Button>();
}

// A world-space button is found by the physics ray, which sees the object's transform, not its
// rectangle: the transform is kept on the rectangle's centre and the box on its size.
void PlaceButton(engine::Button& button, const engine::Vector2& centre, const engine::Vector2& size) {
    engine::GameObject& object = button.gameObject();
    auto* rect = object.GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(centre);
    rect->SetSizeDelta(size);
    object.transform().SetLocalPosition({centre.x, centre.y, 0.0f});
    auto* box = object.GetComponent<engine::BoxCollider>();
    box->size = {size.x, size.y, kButtonDepth};
}

}  // namespace

EnvironmentWinPanel& EnvironmentWinPanel::CreateObject(engine::Scene& scene, engine::GameObject& parent) {
    engine::GameObject& object = scene.CreateGameObject("WinPanel", &parent);
    return object.AddComponent<EnvironmentWinPanel>();
}

void EnvironmentWinPanel::Init(Vector2Int levelSize) {
    levelSize_ = levelSize;
    const float columns = static_cast<float>(std::max(levelSize.x, 1));
    const float rows = static_cast<float>(std::max(levelSize.y, 1));
    const float cell = kCanvasUnitsPerCell;
    const float m = std::min(columns, rows);

    canvasObject_->transform().SetLocalPosition({0.5f * columns, kHeightAboveLot, 0.5f * rows});
    canvasObject_->GetComponent<engine::RectTransform>()->SetSizeDelta({cell * columns, cell * rows});

    auto* coinsRect = coinsText_->gameObject().GetComponent<engine::RectTransform>();
    coinsRect->SetAnchoredPosition({0.0f, 0.2f * cell * rows});
    coinsRect->SetSizeDelta({80.0f * m, 30.0f * m});
    coinsText_->SetFontSize(static_cast<int>(20.0f * m));

    // Large enough for a thumb on the smallest lot: 3 x 3 cells come to about 45 px a cell.
    const engine::Vector2 buttonSize(60.0f * m, 22.0f * m);
    PlaceButton(*getX3Button_, {0.0f, -0.05f * cell * rows}, buttonSize);
    PlaceButton(*nextButton_, {0.0f, -0.05f * cell * rows - 30.0f * m}, buttonSize);
    for (engine::Button* button : {getX3Button_, nextButton_}) {
        if (auto* label = button->gameObject().GetComponentInChildren<engine::Text>(true); label != nullptr) {
            label->SetFontSize(static_cast<int>(13.0f * m));
        }
    }
}

void EnvironmentWinPanel::ShowWinCanvas(int coins) {
    SetCoins(coins);
    nextButton_->gameObject().SetActive(false);
    getX3Button_->gameObject().SetActive(false);
    canvasObject_->SetActive(true);
}

void EnvironmentWinPanel::SetCoins(int coins) {
    // Built in steps: gcc 12 at -O3 misreports a restrict overlap in `"+" + std::to_string(n)`.
    std::string text(1, '+');
    text += std::to_string(coins);
    coinsText_->SetText(std::move(text));
}

void EnvironmentWinPanel::OfferButtons() {
    if (!IsShown()) {
        engine::Log::Warning(kLogSource, "buttons offered while the panel is hidden: nothing shown");
        return;
    }
    nextButton_->gameObject().SetActive(true);
    getX3Button_->gameObject().SetActive(true);
}

void EnvironmentWinPanel::HideWinCanvas() {
    canvasObject_->SetActive(false);
}

bool EnvironmentWinPanel::IsShown() const {
    return canvasObject_->activeSelf();
}

bool EnvironmentWinPanel::ButtonsOffered() const {
    return IsShown() && nextButton_->gameObject().activeSelf() && getX3Button_->gameObject().activeSelf();
}

void EnvironmentWinPanel::Awake() {
    engine::Scene& owner = scene();
    engine::RectTransform& canvasRect = engine::CreateUIObject(owner, "Canvas", &gameObject());
    canvasObject_ = &canvasRect.gameObject();
    auto& canvas = canvasObject_->AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::WorldSpace);
    // Lying flat on the lot, read from above: canvas up is world +z, canvas right world +x.
    canvasObject_->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    canvasObject_->transform().SetLocalScale(engine::Vector3(kCanvasToWorld));
    canvasObject_->AddComponent<engine::Image>().SetColor(kPanelColor);

    coinsText_ = &AddLabel(owner, *canvasObject_, "Coins", "+0");
    coinsText_->gameObject().GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    getX3Button_ = &AddButton(owner, *canvasObject_, "GetX3", kGetX3Color, "x5");
    nextButton_ = &AddButton(owner, *canvasObject_, "Next", kNextColor, "\u00BB");
    Init({6, 8});
    canvasObject_->SetActive(false);
}

}  // namespace kit
