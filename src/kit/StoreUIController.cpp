#include "kit/StoreUIController.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/StaticResets.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/GameAudioController.h"
#include "kit/StoreController.h"
#include "kit/StoreHooks.h"

namespace kit {

namespace {

constexpr std::string_view kLogSource = "StoreUIController";
constexpr engine::Color kCellColor{0.98f, 0.97f, 0.93f, 1.0f};
constexpr engine::Color kInk{0.13f, 0.15f, 0.2f, 1.0f};
constexpr engine::Color kSelectedColor{0.24f, 0.72f, 0.38f, 1.0f};
constexpr engine::Color kMarkColor{1.0f, 0.8f, 0.2f, 1.0f};
constexpr float kCornerRadius = 18.0f;
constexpr float kPriceIconSize = 28.0f;

engine::Text& AddLabel(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                       const engine::Vector2& anchor, float height, int fontSize, bool bold) {
    engine::RectTransform& rect = engine::CreateUIObject(scene, name, &parent);
    rect.SetAnchors({0.0f, anchor.y}, {1.0f, anchor.y});
    rect.SetPivot({0.5f, anchor.y});
    rect.SetSizeDelta({-16.0f, height});
    rect.SetAnchoredPosition({0.0f, anchor.y > 0.5f ? -8.0f : 8.0f});
    engine::Text& text = rect.gameObject().AddComponent<engine::Text>();
    text.SetFontName(bold ? engine::FontLibrary::kBold : engine::FontLibrary::kRegular);
    text.SetFontSize(fontSize);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(kInk);
    text.SetRaycastTarget(false);
    return text;
}

void SetPopupShown(engine::GameObject* popup, bool shown) {
    if (popup == nullptr) {
        return;
    }
    if (shown) {
        popup->SetActive(true);
    }
    if (engine::Animator* animator = popup->GetComponent<engine::Animator>()) {
        animator->SetTrigger(shown ? UICanvasAbstract::kShowTrigger : UICanvasAbstract::kHideTrigger);
    } else if (!shown) {
        popup->SetActive(false);
    }
}

}  // namespace

StoreUIController* StoreUIController::instance = nullptr;

void StoreUIController::ResetStatics() {
    instance = nullptr;
}

void StoreUIController::OpenStore() {
    if (UnlockNewScene) {
        UnlockNewScene = false;
        ShowTab(ProductType::EnvironmentSkin);
    } else {
        ShowTab(ProductType::CharacterSkin);
    }
    RefreshCoins();
    RefreshProducts();
    if (StoreHooks* hooks = Hooks()) {
        UpdateSpinnerNotf(hooks->SpinnerCount());
    }
    Show();
}

void StoreUIController::CloseStore() {
    PlayButtonSound();
    SetPopupShown(noCoinsPopup, false);
    Hide();
}

void StoreUIController::ShowCarSkins() {
    PlayButtonSound();
    ShowTab(ProductType::CharacterSkin);
}

void StoreUIController::ShowEnvironmentSkins() {
    PlayButtonSound();
    ShowTab(ProductType::EnvironmentSkin);
}

void StoreUIController::onSpinnerButtonClick() {
    StoreHooks* hooks = Hooks();
    if (hooks == nullptr || hooks->Language() != platform::LanguageType::Persian) {
        return;
    }
    if (SpinnerPanel == nullptr) {
        engine::Log::Warning(kLogSource, "onSpinnerButtonClick: no prize wheel in the scene");
        return;
    }
    SpinnerPanel->SetActive(true);
}

void StoreUIController::GetCoinsForAds() {
    PlayButtonSound();
    if (StoreHooks* hooks = Hooks()) {
        hooks->ShowRewardedVideoForCoins();
    }
}

void StoreUIController::OnProductClick(ProductType type, int id) {
    StoreController* store = Store();
    const StoreProduct* product = store != nullptr ? store->FindProduct(type, id) : nullptr;
    if (product == nullptr) {
        engine::Log::Warning(kLogSource, "OnProductClick: no product " + std::to_string(id));
        return;
    }
    PlayButtonSound();
    if (store->BuyOrSelect(*product) == StoreController::PurchaseResult::NotEnoughCoins) {
        SetPopupShown(noCoinsPopup, true);
        return;
    }
    RefreshCoins();
    RefreshProducts();
}

void StoreUIController::CloseNoCoinsPopup() {
    PlayButtonSound();
    SetPopupShown(noCoinsPopup, false);
}

void StoreUIController::UpdateSpinnerNotf(int spinnerCount) {
    if (SpinnerNotf == nullptr) {
        return;
    }
    if (spinnerCount <= 0) {
        SpinnerNotf->SetActive(false);
        return;
    }
    SpinnerNotf->SetActive(true);
    if (engine::Text* label = SpinnerNotf->GetComponentInChildren<engine::Text>(true)) {
        label->SetText(std::to_string(spinnerCount));
    }
}

void StoreUIController::RefreshCoins() {
    StoreHooks* hooks = Hooks();
    if (CoinsAmountText != nullptr && hooks != nullptr) {
        CoinsAmountText->SetText(std::to_string(hooks->CoinsCount()));
    }
}

void StoreUIController::RefreshProducts() {
    if (!cellsBuilt_ && StoreController::instance != nullptr) {
        cellsBuilt_ = true;
        BuildCells(carSkinsContent, ProductType::CharacterSkin);
        BuildCells(environmentSkinsContent, ProductType::EnvironmentSkin);
    }
    UpdateCells();
}

void StoreUIController::Awake() {
    UICanvasAbstract::Awake();
    engine::StaticResets::Register(&StoreUIController::ResetStatics);
    instance = this;
    SetShownImmediately(false);
}

void StoreUIController::Start() {
    RefreshProducts();
    ShowTab(shownTab_);
}

void StoreUIController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

StoreHooks* StoreUIController::Hooks() const {
    StoreHooks* hooks = runtime().services().Get<StoreHooks>();
    if (hooks == nullptr) {
        engine::Log::Error(kLogSource, "no store hooks: the store screen cannot reach the game");
    }
    return hooks;
}

StoreController* StoreUIController::Store() const {
    if (StoreController::instance == nullptr) {
        engine::Log::Error(kLogSource, "no StoreController in the scene");
    }
    return StoreController::instance;
}

void StoreUIController::ShowTab(ProductType type) {
    shownTab_ = type;
    if (carSkinsContent != nullptr) {
        carSkinsContent->gameObject().SetActive(type == ProductType::CharacterSkin);
    }
    if (environmentSkinsContent != nullptr) {
        environmentSkinsContent->gameObject().SetActive(type == ProductType::EnvironmentSkin);
    }
}

void StoreUIController::BuildCells(engine::RectTransform* content, ProductType type) {
    StoreController* store = StoreController::instance;
    if (content == nullptr || store == nullptr) {
        return;
    }
    const int columns = cellColumns > 0 ? cellColumns : 1;
    // The columns are centred in the content's width.
    const float rowWidth =
        static_cast<float>(columns) * cellSize + static_cast<float>(columns - 1) * cellSpacing;
    const float left = std::max(0.0f, (content->size().x - rowWidth) * 0.5f);
    // Persian reads from the right: the first product sits in the right-hand column.
    const StoreHooks* hooks = runtime().services().Get<StoreHooks>();
    const bool rightToLeft = hooks != nullptr && hooks->Language() == platform::LanguageType::Persian;
    int index = 0;
    for (const StoreProduct& product : store->Products(type)) {
        const int column = rightToLeft ? columns - 1 - index % columns : index % columns;
        const int row = index / columns;
        ++index;
        engine::RectTransform& rect =
            engine::CreateUIObject(scene(), "Skin_" + std::to_string(product.id()), &content->gameObject());
        rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect.SetPivot({0.0f, 1.0f});
        rect.SetSizeDelta({cellSize, cellSize});
        rect.SetAnchoredPosition({left + static_cast<float>(column) * (cellSize + cellSpacing),
                                  -static_cast<float>(row) * (cellSize + cellSpacing)});
        Cell cell{type, product.id(), nullptr, nullptr, nullptr};
        cell.background = &rect.gameObject().AddComponent<engine::Image>();
        cell.background->SetSprite("rounded");
        cell.background->SetType(engine::ImageType::Sliced);
        cell.background->SetBorder(engine::Vector4(kCornerRadius));
        engine::Button& button = rect.gameObject().AddComponent<engine::Button>();
        const int id = product.id();
        button.onClick().AddListener([this, type, id] { OnProductClick(type, id); });

        AddLabel(scene(), "Name", rect.gameObject(), {0.5f, 1.0f}, 48.0f, 22, true).SetText(product.name());
        engine::Text& price = AddLabel(scene(), "Price", rect.gameObject(), {0.5f, 0.0f}, 44.0f, 24, true);
        price.SetText(std::to_string(product.price()));
        price.rectTransform()->SetAnchoredPosition({kPriceIconSize * 0.5f, 8.0f});
        engine::RectTransform& coin = engine::CreateUIObject(scene(), "Coin", &price.gameObject());
        coin.SetSizeDelta(engine::Vector2(kPriceIconSize));
        coin.SetAnchoredPosition({-kPriceIconSize * 2.0f, 0.0f});
        engine::Image& coinImage = coin.gameObject().AddComponent<engine::Image>();
        coinImage.SetSprite("icon:coin");
        coinImage.SetRaycastTarget(false);
        cell.price = &price.gameObject();
        engine::RectTransform& mark = engine::CreateUIObject(scene(), "Selected", &rect.gameObject());
        mark.SetSizeDelta({64.0f, 64.0f});
        engine::Image& markImage = mark.gameObject().AddComponent<engine::Image>();
        markImage.SetSprite("icon:star");
        markImage.SetColor(kMarkColor);
        markImage.SetRaycastTarget(false);
        cell.selectedMark = &mark.gameObject();
        cells_.push_back(cell);
    }
}

void StoreUIController::UpdateCells() {
    StoreController* store = StoreController::instance;
    if (store == nullptr) {
        return;
    }
    for (const Cell& cell : cells_) {
        const StoreProduct* product = store->FindProduct(cell.type, cell.id);
        if (product == nullptr || !cell.background || !cell.price || !cell.selectedMark) {
            continue;
        }
        const bool selected = store->IsSelected(*product);
        cell.background->SetColor(selected ? kSelectedColor : kCellColor);
        cell.price->SetActive(!store->IsUnlocked(*product));
        cell.selectedMark->SetActive(selected);
    }
}

void StoreUIController::PlayButtonSound() const {
    if (GameAudioController* audio = GameAudioController::Find(scene())) {
        audio->PlayButton();
    }
}

}  // namespace kit
