#pragma once
// The store screen: a canvas with two tabs of skin products (cars, environments), the coin balance,
// a coins-for-video button, the prize-wheel button with its spin badge, and a popup for a purchase
// the balance cannot pay. A component with a class-wide `instance`, on the same scene as the
// StoreController whose products it shows; the game reaches it for the wheel, the badge and the
// environment hint:
//
//     kit::StoreUIController::instance->OpenStore();             // the HUD's shop button
//     kit::StoreUIController::instance->onSpinnerButtonClick();   // a level that earned a spin
//     kit::StoreUIController::instance->UpdateSpinnerNotf(spins); // the spin badge
//     kit::StoreUIController::instance->UnlockNewScene = true;    // next opening: environments
//
// Scene objects are fields the scene builder sets; every one may be missing, and what would use it
// is then skipped. The product cells are made by the component under each tab's content object
// (one object "Skin_<id>" per product, with a Button, a "Name" label, a "Price" label shown while
// the product is not owned and a "Selected" mark); the scene only lays out the content objects.
// The store starts hidden.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Tracked.h"
#include "kit/StoreProduct.h"
#include "kit/UICanvasAbstract.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace kit {

class StoreController;
class StoreHooks;

class StoreUIController : public UICanvasAbstract {
public:
    static StoreUIController* instance;
    static void ResetStatics();

    // [Scene objects]
    engine::GameObject* SpinnerNotf = nullptr;              // spin badge; its Text child shows the spins
    engine::GameObject* SpinnerPanel = nullptr;             // the prize wheel, opened by activating it
    engine::RectTransform* GetCoinsButtonObject = nullptr;  // where the coins of a video fly to
    engine::Text* CoinsAmountText = nullptr;                // the balance on the store screen
    engine::RectTransform* carSkinsContent = nullptr;
    engine::RectTransform* environmentSkinsContent = nullptr;
    engine::GameObject* noCoinsPopup = nullptr;  // "not enough coins"

    // [Scene settings] the layout of the product cells inside a tab's content object.
    int cellColumns = 2;
    float cellSize = 220.0f;
    float cellSpacing = 24.0f;

    // On the next OpenStore the environment tab comes first (a new environment was earned).
    bool UnlockNewScene = false;

    // [Buttons]
    // Shows the store with the balance and the badge refreshed, on the car tab, or on the
    // environment tab when UnlockNewScene is set (which it then clears).
    void OpenStore();
    void CloseStore();
    void ShowCarSkins();
    void ShowEnvironmentSkins();
    // Opens the prize wheel when the language is Persian; does nothing in English.
    void onSpinnerButtonClick();
    // The button sound, then the game's rewarded video for coins.
    void GetCoinsForAds();
    // A product cell: select it when owned, else buy and select it, or show the no-coins popup.
    void OnProductClick(ProductType type, int id);
    void CloseNoCoinsPopup();

    // The spin badge: hidden while `spinnerCount` <= 0, otherwise shown with the number.
    void UpdateSpinnerNotf(int spinnerCount);
    // Writes the balance into CoinsAmountText.
    void RefreshCoins();
    // Brings the product cells up to date with the store (owned, selected). The cells are made at
    // the first refresh that finds a StoreController (at the latest in Start).
    void RefreshProducts();

    ProductType ShownTab() const { return shownTab_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    StoreHooks* Hooks() const;
    StoreController* Store() const;
    void ShowTab(ProductType type);
    void BuildCells(engine::RectTransform* content, ProductType type);
    void UpdateCells();
    void PlayButtonSound() const;

    struct Cell {
        ProductType type;
        int id;
        engine::Ref<engine::Image> background;
        engine::Ref<engine::GameObject> price;
        engine::Ref<engine::GameObject> selectedMark;
    };

    ProductType shownTab_ = ProductType::CharacterSkin;
    std::vector<Cell> cells_;
    bool cellsBuilt_ = false;
};

}  // namespace kit
