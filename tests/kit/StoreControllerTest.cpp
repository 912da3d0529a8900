/*
 * Checks buying, owning and selecting skins through StoreController, with a fake for the game's
 * coins and an in-memory store for what persists. The fixture builds a store over a two-by-two
 * catalogue; tests that need a new run reset the static state and make another store on the same
 * preferences. What survives that step is what was really saved. Ownership is read from the
 * preferences and the selection from the settings, which write to those same preferences.
 */
#include "kit/StoreController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "doubles/InMemoryPreferencesStore.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/StaticResets.h"
#include "kit/PrefsSettings.h"
#include "kit/StoreFakeHooks.h"

namespace kit {
namespace {

using Key = PrefsSettings::Key;
using Result = StoreController::PurchaseResult;

// Two car skins (a free one and one for 250) and two environments (free, 300).
SkinProducts SmallCatalogue() {
    SkinProducts products;
    products.carSkins = {{0, "Classic", 0, {{"car:0:0", 2}}}, {1, "City Taxi", 250, {{"car:1:0", 1}}}};
    EnvironmentSkinProduct downtown;
    downtown.name = "Downtown";
    EnvironmentSkinProduct seaside;
    seaside.id = 1;
    seaside.name = "Seaside";
    seaside.price = 300;
    products.environmentSkins = {downtown, seaside};
    return products;
}

// Holds one runtime with the fake hooks installed and a current store. A test that calls MakeStore
// again must assign the result to the store pointer, because Product looks its ids up there.
class Store : public ::testing::Test {
protected:
    Store() {
        // The runtime's services own the fake; the fixture keeps a plain pointer to it to set and
        // read the coins.
        hooks = &testing::FakeStoreHooks::Install(runtime);
        store = &MakeStore();
    }

    // A store as a fresh scene would make it, on the same stores.
    StoreController& MakeStore() {
        auto& made = runtime.scene().CreateGameObject("Store").AddComponent<StoreController>();
        made.Setup(SmallCatalogue(), &settings, &preferences);
        return made;
    }

    // Dereferences the lookup directly, so the id must exist in SmallCatalogue for that kind.
    const StoreProduct& Product(ProductType type, int id) const { return *store->FindProduct(type, id); }

    engine::Runtime runtime;
    doubles::InMemoryPreferencesStore preferences;
    // Declared after the preferences because it is built on them.
    PrefsSettings settings{preferences, PrefsSettings::BuiltInInitialValues()};
    testing::FakeStoreHooks* hooks = nullptr;
    StoreController* store = nullptr;
};

TEST_F(Store, BuyingSpendsThePriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        ProductType type;
        int id;
        int coins;
        Result result;
        int coinsAfter;
        bool ownedAfter;
    };
    // The pairs sit on the boundary: for a price of 250, a balance of 250 buys and leaves 0, while
    // 249 is refused and stays untouched. The free product counts as owned from the start, so even
    // an empty balance gets AlreadyUnlocked.
    const Case cases[] = {
        {ProductType::CharacterSkin, 1, 300, Result::Unlocked, 50, true},
        {ProductType::CharacterSkin, 1, 250, Result::Unlocked, 0, true},
        {ProductType::CharacterSkin, 1, 249, Result::NotEnoughCoins, 249, false},
        {ProductType::EnvironmentSkin, 1, 299, Result::NotEnoughCoins, 299, false},
        {ProductType::EnvironmentSkin, 1, 1000, Result::Unlocked, 700, true},
        {ProductType::CharacterSkin, 0, 0, Result::AlreadyUnlocked, 0, true},  // free
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + "/" + std::to_string(c.id) + " with " +
                     std::to_string(c.coins));
        // Each case starts as a new player. The static state is reset and the preferences emptied
        // before the store is made, or the car bought in the first case would still be owned in
        // the second. Assigning to the preferences replaces their content but keeps the object
        // that the settings and the store refer to.
        engine::StaticResets::RunAll();
        preferences = {};
        store = &MakeStore();
        hooks->coins = c.coins;
        const StoreProduct& product = Product(c.type, c.id);
        EXPECT_EQ(store->BuyProduct(product), c.result);
        EXPECT_EQ(hooks->coins, c.coinsAfter);
        EXPECT_EQ(store->IsUnlocked(product), c.ownedAfter);
        // Product 0 is left out because it is the selection a new player starts with.
        EXPECT_FALSE(store->IsSelected(product) && c.id != 0) << "buying does not select";
    }
}

TEST_F(Store, AProductBoughtOnceStaysOwnedAcrossRunsAndIsNeverChargedAgain) {
    // 600 less 250 leaves the 350 checked below; a second charge would leave 100.
    hooks->coins = 600;
    ASSERT_EQ(store->BuyProduct(Product(ProductType::CharacterSkin, 1)), Result::Unlocked);
    EXPECT_TRUE(preferences.HasKey("store_unlocked_car_1"));

    // Stands for a restart: the statics are gone, the preferences stay, so the new store can know
    // of the purchase only from the saved key.
    engine::StaticResets::RunAll();
    store = &MakeStore();
    const StoreProduct& taxi = Product(ProductType::CharacterSkin, 1);
    EXPECT_TRUE(store->IsUnlocked(taxi));
    // The seaside has the same id as the taxi, so this fails if ownership is keyed by number
    // alone.
    EXPECT_FALSE(store->IsUnlocked(Product(ProductType::EnvironmentSkin, 1))) << "owned per kind and id";
    EXPECT_EQ(store->BuyOrSelect(taxi), Result::AlreadyUnlocked);
    EXPECT_EQ(hooks->coins, 350);
    EXPECT_TRUE(store->IsSelected(taxi));
}

TEST_F(Store, SelectingAnOwnedProductPersistsItAndTellsEachListenerOnce) {
    std::vector<std::string> heard;
    // Listeners are registered on the class, not on one store. This one captures a local vector by
    // reference, so it must be removed before the test ends.
    const int listener = StoreController::AddProductSelectedListener([&](const StoreProduct& product) {
        // The cast gives null for an environment, which is how a listener tells the two kinds
        // apart.
        heard.push_back(product.AsCarSkinProduct() != nullptr ? "car " + product.name()
                                                              : "env " + product.name());
    });
    hooks->coins = 1000;
    const StoreProduct& taxi = Product(ProductType::CharacterSkin, 1);
    const StoreProduct& seaside = Product(ProductType::EnvironmentSkin, 1);

    // A refused selection must not reach the listener either, which the list below confirms with
    // just two entries.
    EXPECT_FALSE(store->SelectProduct(taxi)) << "not owned yet";
    EXPECT_EQ(store->BuyOrSelect(taxi), Result::Unlocked);
    EXPECT_EQ(store->BuyOrSelect(seaside), Result::Unlocked);
    // Selecting the current product succeeds without a call to the listener.
    EXPECT_TRUE(store->SelectProduct(taxi)) << "already selected: nothing happens";
    EXPECT_EQ(heard, (std::vector<std::string>{"car City Taxi", "env Seaside"}));
    EXPECT_EQ(settings.GetInt(Key::CarSkinID), 1);
    EXPECT_EQ(settings.GetInt(Key::EnvironmentSkinID), 1);
    EXPECT_EQ(StoreController::GetSelectedProduct(ProductType::CharacterSkin)->AsCarSkinProduct()->name,
              "City Taxi");
    EXPECT_EQ(StoreController::GetSelectedProduct(ProductType::EnvironmentSkin)->AsCarSkinProduct(), nullptr);

    StoreController::RemoveProductSelectedListener(listener);
    ASSERT_TRUE(store->SelectProduct(Product(ProductType::CharacterSkin, 0)));
    EXPECT_EQ(heard.size(), 2u) << "a removed listener hears nothing";
    EXPECT_EQ(settings.GetInt(Key::CarSkinID), 0);
}

TEST_F(Store, AnUnknownPersistedSelectionShowsTheFirstProductWithoutTouchingTheStoredId) {
    settings.SetInt(Key::CarSkinID, 42);
    // Capturing starts before the store is rebuilt, so the warning is caught whether the selection
    // is looked up during setup or on request.
    engine::CaptureLog log;
    engine::StaticResets::RunAll();
    store = &MakeStore();
    EXPECT_EQ(StoreController::GetSelectedProduct(ProductType::CharacterSkin)->id(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "42"));
    // Falling back to product 0 changes what is shown, not what is saved.
    EXPECT_EQ(settings.GetInt(Key::CarSkinID), 42);
}

TEST_F(Store, WithoutTheGamesHooksNothingIsSoldAndTheFaultIsLogged) {
    // The fake belonged to these services, so the fixture's hooks pointer must not be used after
    // this line.
    runtime.services().Remove<StoreHooks>();
    engine::CaptureLog log;
    // The caller gets the same answer as for too few coins; the logged error is what tells the two
    // apart.
    EXPECT_EQ(store->BuyOrSelect(Product(ProductType::CharacterSkin, 1)), Result::NotEnoughCoins);
    EXPECT_FALSE(store->IsUnlocked(Product(ProductType::CharacterSkin, 1)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no store hooks"));
}

// Plain TEST, without the fixture, because the fixture's constructor would make a store.
TEST(StoreWithoutScene, NoStoreMeansNoSelectedProduct) {
    engine::CaptureLog log;
    EXPECT_EQ(StoreController::GetSelectedProduct(ProductType::CharacterSkin), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no store"));
}

}  // namespace
}  // namespace kit
