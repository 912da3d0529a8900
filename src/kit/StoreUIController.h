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
// (one object "Skin_<id>" per product, with a Button, a "Name" label, a "Picture" of the skin
// named by PictureSprite, a "Price" label shown while the product is not owned and a "Selected"
// mark); the scene only lays the content objects out, by anchors.
//
// The cells are paged: as many as fit whole in the content's current rectangle make one page, at
// most cellSize square and smaller when not even one fits, so the grid never leaves its frame at
// any window size; it is laid out again when the rectangle changes. The page buttons (and the
// left / right keys while the store is shown) turn the pages, wrapping around; the page dots show
// where the player is. Opening the store or a tab shows the page of the selected product.
// The store starts hidden.

#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/SingleInstance.h"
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

class StoreUIController : public engine::SingleInstance<StoreUIController, UICanvasAbstract> {
public:
    static inline StoreUIController*& instance = singleInstance_;

    // [Scene objects]
    engine::GameObject* SpinnerNotf = nullptr;              // spin badge; its Text child shows the spins
    engine::GameObject* SpinnerPanel = nullptr;             // the prize wheel, opened by activating it
    engine::RectTransform* GetCoinsButtonObject = nullptr;  // where the coins of a video fly to
    engine::Text* CoinsAmountText = nullptr;                // the balance on the store screen
    engine::RectTransform* carSkinsContent = nullptr;
    engine::RectTransform* environmentSkinsContent = nullptr;
    engine::GameObject* noCoinsPopup = nullptr;  // "not enough coins"
    // The tab buttons' images: the shown tab is drawn in activeTabColor, the other dimmed.
    engine::Image* carTabButton = nullptr;
    engine::Image* environmentTabButton = nullptr;
    // Shown while the shown tab has more than one page.
    engine::GameObject* previousPageButton = nullptr;
    engine::GameObject* nextPageButton = nullptr;
    engine::RectTransform* pageDots = nullptr;  // the component puts one dot "Page_<n>" per page in it

    // [Scene settings] the product cells inside a tab's content object, in canvas units.
    float cellSize = 220.0f;  // the largest a cell is drawn
    float cellSpacing = 24.0f;
    engine::Color activeTabColor{0.22f, 0.52f, 0.9f, 1.0f};
    engine::Color inactiveTabColor{0.3f, 0.35f, 0.45f, 1.0f};
    // Makes the text component of the cells' labels: names are stored "fa|en" (or plain) and the
    // game passes its bilingual label. Without one, the engine's plain label.
    std::function<engine::Text&(engine::GameObject&)> addLabel;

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
    // The next and the previous page of the shown tab, wrapping around.
    void ShowNextPage();
    void ShowPreviousPage();

    // The spin badge: hidden while `spinnerCount` <= 0, otherwise shown with the number.
    void UpdateSpinnerNotf(int spinnerCount);
    // Writes the balance into CoinsAmountText.
    void RefreshCoins();
    // Brings the product cells up to date with the store (owned, selected). The cells are made at
    // the first refresh that finds a StoreController (at the latest in Start).
    void RefreshProducts();

    ProductType ShownTab() const { return shownTab_; }
    // The shown tab's page (from 0) and how many it has (at least 1).
    int ShownPage() const;
    int PageCount() const;

    // The sprite of a product's picture, "skin:car:<id>" or "skin:environment:<id>": the
    // renderer draws the skin's own art into it.
    static std::string PictureSprite(ProductType type, int id);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    StoreHooks* Hooks() const;
    StoreController* Store() const;
    struct Cell {
        ProductType type;
        int id;
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Image> background;
        engine::Ref<engine::GameObject> price;
        engine::Ref<engine::GameObject> selectedMark;
    };
    // The paging of one tab: how its content's rectangle was last divided.
    struct Tab {
        engine::RectTransform* content = nullptr;
        int page = 0;
        int perPage = 1;
        int count = 0;
        engine::Vector2 laidOutFor{-1.0f};
    };

    Tab& TabOf(ProductType type) { return type == ProductType::CharacterSkin ? carTab_ : environmentTab_; }
    const Tab& TabOf(ProductType type) const {
        return type == ProductType::CharacterSkin ? carTab_ : environmentTab_;
    }
    bool RightToLeft() const;
    void ShowTab(ProductType type);
    void TurnPage(int by);
    void BuildCells(Tab& tab, ProductType type);
    engine::Text& AddText(engine::GameObject& object);
    void LayOut(ProductType type);
    void UpdatePageControls();
    void UpdateCells();
    void PlayButtonSound() const;

    ProductType shownTab_ = ProductType::CharacterSkin;
    Tab carTab_;
    Tab environmentTab_;
    std::vector<Cell> cells_;
    bool cellsBuilt_ = false;
    std::vector<engine::Ref<engine::Image>> dots_;
};

}  // namespace kit
