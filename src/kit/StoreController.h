#pragma once
// The skin store: the car and environment skins on sale, which of them the player owns, and which
// one of each kind is selected. A component of the game scene with a class-wide `instance`; the
// scene builder hands it the products and the stores:
//
//     auto& store = storeObject.AddComponent<kit::StoreController>();
//     store.Setup(kit::SkinProducts::LoadFolder(assets + "/skins"), &settings, &preferences);
//
// Buying spends coins through the game (kit/StoreHooks.h) and is remembered in the preferences
// store under "store_unlocked_car_<id>" or "store_unlocked_environment_<id>"; a free product and
// the selected one are always owned. The selection is kept in the typed settings (`CarSkinID`,
// `EnvironmentSkinID`). Selecting a product fires the class-wide product-selected event, which
// the game listens to while its controller is enabled, so it can rebuild the pools and the lot.
//
// A persisted selection that names no product (a skin file was removed) reads as the first
// product of its kind, with a warning; the stored id is left as it is.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/SingleInstance.h"
#include "kit/SkinProducts.h"
#include "kit/StoreProduct.h"

namespace platform {
class PreferencesStore;
}

namespace kit {

class PrefsSettings;
class StoreHooks;

class StoreController : public engine::SingleInstance<StoreController> {
public:
    static constexpr const char* kUnlockedCarPrefix = "store_unlocked_car_";
    static constexpr const char* kUnlockedEnvironmentPrefix = "store_unlocked_environment_";

    // Set when the component is created; nullptr before and after the scene.
    static inline StoreController*& instance = singleInstance_;
    static void ResetStatics();

    // Scene setting: the coins the store's coins-for-video button advertises (and the coin text
    // counts up by) when the video has been watched. The game credits its own amount for that
    // video (15 by default); the two are kept equal here so the count shown is the count paid.
    int coinsForAdsAmount = 15;

    // `settings` and `preferences` must outlive the component. Without them the selection starts
    // at the first product of each kind and nothing outlives the run. Products of a kind that has
    // none get the built-in one (SkinProducts::Finish).
    void Setup(SkinProducts products, PrefsSettings* settings, platform::PreferencesStore* preferences);

    // The products of one kind, sorted by id.
    const std::vector<StoreProduct>& Products(ProductType type) const;
    const StoreProduct* FindProduct(ProductType type, int id) const;
    // The selected product of `type` on `instance`; nullptr without a store or without products.
    static const StoreProduct* GetSelectedProduct(ProductType type);
    const StoreProduct* SelectedProduct(ProductType type) const;

    bool IsUnlocked(const StoreProduct& product) const;
    bool IsSelected(const StoreProduct& product) const;

    enum class PurchaseResult {
        Unlocked,         // the coins were spent and the product is owned now
        AlreadyUnlocked,  // nothing spent
        NotEnoughCoins,   // nothing spent, nothing unlocked
    };
    PurchaseResult BuyProduct(const StoreProduct& product);
    // Makes an owned product the selected one of its kind, persists it and fires the event.
    // False (nothing changes) for a product that is not owned. Selecting the product that is
    // already selected changes nothing and fires nothing: the game would otherwise rebuild the
    // level's cars for the same skin.
    bool SelectProduct(const StoreProduct& product);
    // The store's product button: select an owned product, else buy it and select it.
    PurchaseResult BuyOrSelect(const StoreProduct& product);

    // The product-selected event. Listeners are class-wide, so the game may listen before the
    // store wakes; ResetStatics drops them.
    using ProductSelectedListener = std::function<void(const StoreProduct&)>;
    static int AddProductSelectedListener(ProductSelectedListener listener);
    static void RemoveProductSelectedListener(int listenerId);

protected:
    void Awake() override;

private:
    StoreHooks* Hooks() const;
    std::string UnlockKey(const StoreProduct& product) const;
    void BuildProductViews();

    SkinProducts products_;
    std::vector<StoreProduct> carProducts_;
    std::vector<StoreProduct> environmentProducts_;
    const StoreProduct* selectedCar_ = nullptr;
    const StoreProduct* selectedEnvironment_ = nullptr;
    PrefsSettings* settings_ = nullptr;
    platform::PreferencesStore* preferences_ = nullptr;
    std::vector<std::string> unlockedThisRun_;  // bought while no preferences store was given

    static std::vector<std::pair<int, ProductSelectedListener>> listeners_;
    static int nextListenerId_;
};

}  // namespace kit
