/*
 * Runs the skin store: it holds the products, decides which are owned, takes payment and tracks
 * one selected product per kind. Setup must run first; it finishes the products, builds views over
 * them and restores the stored selection. A purchase goes from the ownership check through the
 * game's hooks to the preferences store, and a selection goes to the settings and then to the
 * listeners. The listeners are static and shared by the class, while products and selection belong
 * to the component.
 */
#include "kit/StoreController.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/StaticResets.h"
#include "kit/PrefsSettings.h"
#include "kit/StoreHooks.h"
#include "platform/PreferencesStore.h"

namespace kit {

namespace {

constexpr std::string_view kLogSource = "StoreController";

PrefsSettings::Key SelectionKey(ProductType type) {
    return type == ProductType::CharacterSkin ? PrefsSettings::Key::CarSkinID
                                              : PrefsSettings::Key::EnvironmentSkinID;
}

}  // namespace

std::vector<std::pair<int, StoreController::ProductSelectedListener>> StoreController::listeners_;
int StoreController::nextListenerId_ = 1;

// Numbering restarts at 1, so an id handed out before the reset must not be used afterwards: it
// may by then belong to another listener.
void StoreController::ResetStatics() {
    listeners_.clear();
    nextListenerId_ = 1;
}

void StoreController::Setup(SkinProducts products, PrefsSettings* settings,
                            platform::PreferencesStore* preferences) {
    products_ = std::move(products);
    settings_ = settings;
    preferences_ = preferences;
    // The order matters: Finish may add and sort records, and the views built next keep the
    // addresses of those records. The selection is looked up last because it points into the
    // views.
    products_.Finish();
    BuildProductViews();
    for (const ProductType type : {ProductType::CharacterSkin, ProductType::EnvironmentSkin}) {
        // Without settings the lookup starts from id 0. With a stored id of 7 and skins 2 and 5 on
        // sale, nothing matches and skin 2, the lowest id, is selected.
        const int stored = settings_ != nullptr ? settings_->GetInt(SelectionKey(type)) : 0;
        const StoreProduct* selected = FindProduct(type, stored);
        if (selected == nullptr && !Products(type).empty()) {
            selected = &Products(type).front();
            const std::string kind = type == ProductType::CharacterSkin ? "car" : "environment";
            engine::Log::Warning(kLogSource, "no " + kind + " skin has the selected id " +
                                                 std::to_string(stored) + "; " + selected->name() +
                                                 " stands in");
        }
        (type == ProductType::CharacterSkin ? selectedCar_ : selectedEnvironment_) = selected;
    }
}

const std::vector<StoreProduct>& StoreController::Products(ProductType type) const {
    return type == ProductType::CharacterSkin ? carProducts_ : environmentProducts_;
}

// The pointer leads into this component's own view list and is valid until the views are rebuilt.
const StoreProduct* StoreController::FindProduct(ProductType type, int id) const {
    for (const StoreProduct& product : Products(type)) {
        if (product.id() == id) {
            return &product;
        }
    }
    return nullptr;
}

const StoreProduct* StoreController::GetSelectedProduct(ProductType type) {
    if (instance == nullptr) {
        engine::Log::Error(kLogSource, "no store in the scene: no product is selected");
        return nullptr;
    }
    return instance->SelectedProduct(type);
}

const StoreProduct* StoreController::SelectedProduct(ProductType type) const {
    return type == ProductType::CharacterSkin ? selectedCar_ : selectedEnvironment_;
}

bool StoreController::IsUnlocked(const StoreProduct& product) const {
    // The selected product counts as owned before any record is read, so a paid skin restored by
    // Setup needs no unlock entry while it is selected.
    if (product.price() <= 0 || IsSelected(product)) {
        return true;
    }
    const std::string key = UnlockKey(product);
    if (preferences_ != nullptr) {
        // Only a stored 1 means owned; a missing key reads as 0.
        return preferences_->GetInt(key, 0) == 1;
    }
    return std::find(unlockedThisRun_.begin(), unlockedThisRun_.end(), key) != unlockedThisRun_.end();
}

bool StoreController::IsSelected(const StoreProduct& product) const {
    const StoreProduct* selected = SelectedProduct(product.type());
    return selected != nullptr && selected->id() == product.id();
}

StoreController::PurchaseResult StoreController::BuyProduct(const StoreProduct& product) {
    // Checking ownership first keeps a second press on the same product from spending coins again.
    if (IsUnlocked(product)) {
        return PurchaseResult::AlreadyUnlocked;
    }
    StoreHooks* hooks = Hooks();
    // A balance equal to the price is enough: 100 coins buy a product costing 100. Missing hooks
    // give the same result as too few coins.
    if (hooks == nullptr || hooks->CoinsCount() < product.price()) {
        return PurchaseResult::NotEnoughCoins;
    }
    hooks->SpendCoins(product.price());
    if (preferences_ != nullptr) {
        preferences_->SetInt(UnlockKey(product), 1);
    } else {
        engine::Log::Error(kLogSource,
                           "no preferences store: " + product.name() + " is owned for this run only");
        unlockedThisRun_.push_back(UnlockKey(product));
    }
    engine::Log::Info(kLogSource,
                      "bought " + product.name() + " for " + std::to_string(product.price()) + " coins");
    return PurchaseResult::Unlocked;
}

bool StoreController::SelectProduct(const StoreProduct& product) {
    // The argument may be a view from elsewhere, so it is matched by kind and id to this store's
    // own view. Only that one may be kept as the selection.
    const StoreProduct* own = FindProduct(product.type(), product.id());
    if (own == nullptr || !IsUnlocked(*own)) {
        return false;
    }
    if (IsSelected(*own)) {
        return true;
    }
    (own->type() == ProductType::CharacterSkin ? selectedCar_ : selectedEnvironment_) = own;
    // The selection is updated and stored before the listeners run, so a listener asking for the
    // selected product already gets the new one.
    if (settings_ != nullptr) {
        settings_->SetInt(SelectionKey(own->type()), own->id());
    }
    // A listener may add or remove listeners; they take effect at the next selection.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) {
        listener(*own);
    }
    return true;
}

StoreController::PurchaseResult StoreController::BuyOrSelect(const StoreProduct& product) {
    const PurchaseResult result = BuyProduct(product);
    // Both other results mean the product is owned, so it can be selected. The returned value
    // tells how the purchase went, not whether the selection changed.
    if (result != PurchaseResult::NotEnoughCoins) {
        SelectProduct(product);
    }
    return result;
}

int StoreController::AddProductSelectedListener(ProductSelectedListener listener) {
    // Ids count up and are not reused when a listener is removed, so a stale id cannot remove a
    // later listener before the next reset.
    const int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

// An unknown id removes nothing.
void StoreController::RemoveProductSelectedListener(int listenerId) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [listenerId](const auto& entry) { return entry.first == listenerId; }),
                     listeners_.end());
}

void StoreController::Awake() {
    engine::StaticResets::Register(&StoreController::ResetStatics);
}

StoreHooks* StoreController::Hooks() const {
    StoreHooks* hooks = runtime().services().Get<StoreHooks>();
    if (hooks == nullptr) {
        engine::Log::Error(kLogSource, "no store hooks: the coin balance cannot be read, nothing is sold");
    }
    return hooks;
}

// The key uses the id and not the name, so renaming a skin keeps it owned but changing its id does
// not. The prefix per kind keeps car 2 and environment 2 apart.
std::string StoreController::UnlockKey(const StoreProduct& product) const {
    return (product.type() == ProductType::CharacterSkin ? kUnlockedCarPrefix : kUnlockedEnvironmentPrefix) +
           std::to_string(product.id());
}

// Each view stores the address of its record, so the loops must bind by reference, and the record
// lists must not grow or be reordered afterwards. Clearing the views also invalidates the selected
// pointers, which Setup assigns again right after this call.
void StoreController::BuildProductViews() {
    carProducts_.clear();
    environmentProducts_.clear();
    for (const CarSkinProduct& car : products_.carSkins) {
        carProducts_.emplace_back(car);
    }
    for (const EnvironmentSkinProduct& environment : products_.environmentSkins) {
        environmentProducts_.emplace_back(environment);
    }
}

}  // namespace kit
