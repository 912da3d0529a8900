/*
 * Builds the win card once, hidden, and afterwards only resizes, fills and toggles it. Init turns
 * the lot's size into the layout; a win then goes through ShowWinCanvas, SetStars if it has stars,
 * OfferButtons and at last HideWinCanvas. ShowWinCanvas clears what the previous win left, so
 * stars and buttons have to be asked for after it. The layout constants are multiplied by m, the
 * lot's shorter side in cells, which keeps the column's proportions the same on every lot.
 */
#include "kit/EnvironmentWinPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ServiceRegistry.h"
#include "engine/Transform.h"
#include "engine/TweenDriver.h"
#include "engine/TweenHandle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/BuiltinAnimationClips.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/EnvironmentHooks.h"

namespace kit {

namespace {

constexpr std::string_view kLogSource = "EnvironmentWinPanel";
// Shrinks a cell's 100 canvas units to one world unit: the 600 x 800 canvas of a 6 x 8 lot covers
// 6 x 8 in the world.
constexpr float kCanvasToWorld = 1.0f / EnvironmentWinPanel::kCanvasUnitsPerCell;
constexpr float kButtonDepth = 10.0f;  // canvas units: the collider's thickness
constexpr const char* kRoundedSprite = "rounded";
constexpr const char* kVideoSprite = "icon:video";
constexpr const char* kStarSprite = "icon:star";
const engine::Color kPanelColor{0.05f, 0.08f, 0.16f, 0.6f};
const engine::Color kNextColor{0.2f, 0.72f, 0.38f, 1.0f};
const engine::Color kGetX3Color{0.98f, 0.71f, 0.16f, 1.0f};
const engine::Color kLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kCoinsColor{1.0f, 0.84f, 0.3f, 1.0f};

// The panel's column, in units of the lot's shorter side m (a cell is 100 canvas units, so the
// canvas is at least 100 m high): each piece's centre above the canvas's centre and its height,
// from the top down with gaps between them. The column is 93 m high, so it fits a square lot.
struct Row {
    // Positive is up: the title row, centred at 41 with height 12, spans 35 to 47.
    float centre;
    float height;
};
constexpr Row kTitleRow{41.0f, 12.0f};
constexpr Row kStarsRow{27.0f, 12.0f};
constexpr Row kCoinsRow{11.0f, 18.0f};
constexpr Row kGetX3Row{-11.0f, 20.0f};
// Spans -45 to -25. A square lot's canvas ends at -50, so 5 stay free below the button.
constexpr Row kNextRow{-35.0f, 20.0f};
constexpr float kTitleWidth = 96.0f;
constexpr float kCoinsWidth = 80.0f;
constexpr float kButtonWidth = 60.0f;
// A star is as wide as its row is high, 12, which leaves a gap of 3 between neighbours.
constexpr float kStarSpacing = 15.0f;  // between the centres of two stars
constexpr float kTitleFont = 10.0f;
constexpr float kCoinsFont = 13.0f;
constexpr float kButtonFont = 13.0f;
constexpr float kVideoIconSize = 14.0f;
// With an icon 14 wide this fills 4 to 18 of the button's 60 and leaves the middle to the centred
// label.
constexpr float kVideoIconInset = 11.0f;  // its centre from the button's left edge
constexpr float kCardCorner = 8.0f;
constexpr float kButtonCorner = 6.0f;

// Slicing keeps the corners from stretching with the rectangle; the one radius serves as the
// border on all four sides.
void MakeRounded(engine::Image& image, float radius) {
    image.SetSprite(kRoundedSprite);
    image.SetType(engine::ImageType::Sliced);
    image.SetBorder(engine::Vector4(radius));
}

void PlaceLabel(engine::Text& label, float m, const Row& row, float width, float fontSize) {
    auto* rect = label.gameObject().GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({0.0f, row.centre * m});
    rect->SetSizeDelta({width * m, row.height * m});
    label.SetFontSize(static_cast<int>(fontSize * m));
}

// A world-space button is found by the physics ray, which sees the object's transform, not its
// rectangle: the transform is kept on the rectangle's centre and the box on its size.
void PlaceButton(engine::Button& button, float m, const Row& row) {
    // At m = 6 the next button is centred at (0, -210) and measures 360 x 120, so its box is 3.6 x
    // 1.2 in the world and 0.1 thick.
    const engine::Vector2 centre{0.0f, row.centre * m};
    const engine::Vector2 size{kButtonWidth * m, row.height * m};
    engine::GameObject& object = button.gameObject();
    auto* rect = object.GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(centre);
    rect->SetSizeDelta(size);
    object.transform().SetLocalPosition({centre.x, centre.y, 0.0f});
    auto* box = object.GetComponent<engine::BoxCollider>();
    box->size = {size.x, size.y, kButtonDepth};
    MakeRounded(*object.GetComponent<engine::Image>(), kButtonCorner * m);
    // The true includes inactive objects: the panel is usually sized while it is hidden.
    if (auto* label = object.GetComponentInChildren<engine::Text>(true); label != nullptr) {
        label->SetFontSize(static_cast<int>(kButtonFont * m));
    }
}

// What a label is given of a "fa|en" text: the game's bilingual label takes it whole and picks
// the language itself; a plain one gets the English part.
std::string TextFor(std::string_view text, bool bilingual) {
    // The title's plain form is "Level complete!"; a text without a bar, such as "x5", passes
    // whole in either case.
    const size_t bar = text.find('|');
    return std::string(bilingual || bar == std::string_view::npos ? text : text.substr(bar + 1));
}

}  // namespace

EnvironmentWinPanel& EnvironmentWinPanel::CreateObject(engine::Scene& scene, engine::GameObject& parent) {
    engine::GameObject& object = scene.CreateGameObject("WinPanel", &parent);
    return object.AddComponent<EnvironmentWinPanel>();
}

void EnvironmentWinPanel::Init(Vector2Int levelSize) {
    levelSize_ = levelSize;
    // A side of zero or less counts as one cell here, so the canvas and the fonts keep a size;
    // LevelSize still reports the value as given.
    const float columns = static_cast<float>(std::max(levelSize.x, 1));
    const float rows = static_cast<float>(std::max(levelSize.y, 1));
    const float cell = kCanvasUnitsPerCell;
    const float m = std::min(columns, rows);

    // The lot's corner is the origin, so its centre is half of each side: a 6 x 8 lot gives (3,
    // 0.05, 4), with m = 6.
    canvasObject_->transform().SetLocalPosition({0.5f * columns, kHeightAboveLot, 0.5f * rows});
    canvasObject_->GetComponent<engine::RectTransform>()->SetSizeDelta({cell * columns, cell * rows});
    MakeRounded(*canvasObject_->GetComponent<engine::Image>(), kCardCorner * m);

    PlaceLabel(*titleText_, m, kTitleRow, kTitleWidth, kTitleFont);
    PlaceLabel(*coinsText_, m, kCoinsRow, kCoinsWidth, kCoinsFont);
    starRow_->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, kStarsRow.centre * m});
    // Only the spacing is kept here. SetStars puts the stars in place, so a new lot size reaches
    // their positions at the next SetStars or ShowWinCanvas.
    starSpacing_ = kStarSpacing * m;
    for (int star = 1; star <= kStarCount; ++star) {
        // Found by the names Awake gives the stars; the spelling must stay the same there, here
        // and in SetStars.
        engine::Transform* image = starRow_->transform().Find("Star" + std::to_string(star));
        auto* rect = image->gameObject().GetComponent<engine::RectTransform>();
        rect->SetSizeDelta(engine::Vector2(kStarsRow.height * m));
    }
    // Large enough for a thumb on the smallest lot: 3 x 3 cells come to about 45 px a cell.
    PlaceButton(*getX3Button_, m, kGetX3Row);
    PlaceButton(*nextButton_, m, kNextRow);
    if (engine::Transform* icon = getX3Button_->transform().Find("VideoIcon"); icon != nullptr) {
        auto* rect = icon->gameObject().GetComponent<engine::RectTransform>();
        rect->SetAnchoredPosition({kVideoIconInset * m, 0.0f});
        rect->SetSizeDelta(engine::Vector2(kVideoIconSize * m));
    }
}

// Fills and resets everything before the canvas turns active, so the previous win's stars or
// buttons do not show up with the new amount.
void EnvironmentWinPanel::ShowWinCanvas(int coins) {
    SetCoins(coins);
    SetStars(0);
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
    // The buttons' own active flags outlast a hidden canvas; without this check they would already
    // be on offer when the canvas came back by another way than ShowWinCanvas.
    if (!IsShown()) {
        engine::Log::Warning(kLogSource, "buttons offered while the panel is hidden: nothing shown");
        return;
    }
    nextButton_->gameObject().SetActive(true);
    getX3Button_->gameObject().SetActive(true);
}

// Turns off only the canvas. Texts, stars and button flags stay as they are until the next
// ShowWinCanvas, so Stars() still gives the last count.
void EnvironmentWinPanel::HideWinCanvas() {
    canvasObject_->SetActive(false);
}

// Restarts the whole row on each call: every star is placed, freed of its old tween and coloured,
// then the lit ones grow from nothing, one after the other.
void EnvironmentWinPanel::SetStars(int stars, bool rightToLeft) {
    // Out-of-range counts are clamped: 5 lights three stars, -1 hides the row.
    stars_ = std::clamp(stars, 0, kStarCount);
    const float side = rightToLeft ? -1.0f : 1.0f;
    starRow_->SetActive(stars_ > 0);
    engine::TweenDriver& tweens = runtime().tweens();
    for (int star = 1; star <= kStarCount; ++star) {
        engine::Transform& image = *starRow_->transform().Find("Star" + std::to_string(star));
        // Star 2 stays in the middle. With a spacing of 90, star 1 sits at -90, or at +90 from
        // right to left.
        image.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {side * static_cast<float>(star - 2) * starSpacing_, 0.0f});
        // A pop from an earlier call may still be running or waiting out its delay, and would go
        // on changing the scale set below.
        tweens.KillTweensOf(image);
        const bool lit = star <= stars_;
        image.gameObject().GetComponent<engine::Image>()->SetColor(lit ? engine::kStarLit : engine::kStarDim);
        if (!lit) {
            // A pop killed halfway leaves the star small, so a dim star is put back to full size.
            image.SetLocalScale(engine::Vector3(1.0f));
            continue;
        }
        image.SetLocalScale(engine::Vector3(0.0f));
        // The pops start at 0, 0.2 and 0.4 s, so a row of three is complete after 0.75 s.
        tweens.ScaleLocal(image, engine::Vector3(1.0f), kStarPopSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(static_cast<float>(star - 1) * kStarPopDelay);
    }
}

// Reads the canvas's own flag, which says nothing about whether the environment above it is
// active.
bool EnvironmentWinPanel::IsShown() const {
    return canvasObject_->activeSelf();
}

// Needs the canvas check as well, since the buttons keep their flags when the canvas is hidden.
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

    // Set before the first AddLabel, which reads it to choose between the whole text and its
    // English part.
    bilingualLabels_ = runtime().services().Get<EnvironmentHooks>() != nullptr;
    if (!bilingualLabels_) {
        engine::Log::Error(kLogSource, "no EnvironmentHooks service: the panel's texts are plain English");
    }
    titleText_ = &AddLabel(*canvasObject_, "Title", kTitle, true);
    coinsText_ = &AddLabel(*canvasObject_, "Coins", "+0", true);
    coinsText_->SetColor(kCoinsColor);
    engine::RectTransform& starRow = engine::CreateUIObject(owner, "Stars", canvasObject_);
    starRow_ = &starRow.gameObject();
    for (int star = 1; star <= kStarCount; ++star) {
        engine::RectTransform& rect = engine::CreateUIObject(owner, "Star" + std::to_string(star), starRow_);
        auto& image = rect.gameObject().AddComponent<engine::Image>();
        image.SetSprite(kStarSprite);
        image.SetRaycastTarget(false);
    }
    starRow_->SetActive(false);
    getX3Button_ = &AddButton(*canvasObject_, "GetX3", kMultiplierLabel, kGetX3Color);
    engine::RectTransform& icon = engine::CreateUIObject(owner, "VideoIcon", &getX3Button_->gameObject());
    // Anchored to the middle of the button's left edge, which is what makes Init's inset count
    // from that edge.
    icon.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    auto& iconImage = icon.gameObject().AddComponent<engine::Image>();
    iconImage.SetSprite(kVideoSprite);
    iconImage.SetRaycastTarget(false);
    nextButton_ = &AddButton(*canvasObject_, "Next", "\u00BB", kNextColor);
    // Gives the panel a complete layout, star spacing included, before any level has sized it. It
    // has to follow the creation of all the pieces, since it uses them unchecked.
    Init({6, 8});
    canvasObject_->SetActive(false);
}

// Whoever creates the text component, the hooks or this method, the font, colour and alignment are
// set here, so both kinds of label look alike.
engine::Text& EnvironmentWinPanel::AddLabel(engine::GameObject& parent, std::string name,
                                            std::string_view text, bool bold) {
    engine::RectTransform& rect = engine::CreateUIObject(scene(), std::move(name), &parent);
    EnvironmentHooks* hooks = runtime().services().Get<EnvironmentHooks>();
    engine::Text& label = hooks != nullptr ? hooks->AddLabel(rect.gameObject())
                                           : rect.gameObject().AddComponent<engine::Text>();
    label.SetText(TextFor(text, bilingualLabels_));
    label.SetFontName(bold ? engine::FontLibrary::kBold : engine::FontLibrary::kRegular);
    label.SetColor(kLabelColor);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}

// Makes the button with its look, its label and what the touch ray needs to find it; position and
// size come later from PlaceButton.
engine::Button& EnvironmentWinPanel::AddButton(engine::GameObject& parent, std::string name,
                                               std::string_view label, const engine::Color& color) {
    engine::RectTransform& rect = engine::CreateUIObject(scene(), std::move(name), &parent);
    engine::GameObject& object = rect.gameObject();
    object.SetLayer(kWorldSpaceButtonLayer);
    object.SetTag(std::string(kWorldSpaceButtonTag));
    object.AddComponent<engine::Image>().SetColor(color);
    // Added without a size: PlaceButton fits the box to the rectangle each time the panel is
    // sized.
    object.AddComponent<engine::BoxCollider>();
    // Stretched over the button, the label follows its size, so PlaceButton has only the font left
    // to set.
    AddLabel(object, "Label", label, true).gameObject().GetComponent<engine::RectTransform>()->Stretch();
    return object.AddComponent<engine::Button>();
}

}  // namespace kit
