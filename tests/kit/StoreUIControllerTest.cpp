#include "kit/StoreUIController.h"

#include <gtest/gtest.h>

#include <string>

#include "doubles/InMemoryPreferencesStore.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/StaticResets.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestScene.h"
#include "kit/PrefsSettings.h"
#include "kit/StoreController.h"
#include "kit/StoreFakeHooks.h"

namespace kit {
namespace {

SkinProducts CarsOnSale() {
    SkinProducts products;
    products.carSkins = {{0, "Classic", 0, {{"car:0:0", 1}}}, {1, "City Taxi", 250, {{"car:1:0", 1}}}};
    products.environmentSkins = {SkinProducts::BuiltInEnvironmentSkin()};
    return products;
}

// The store screen as a scene builder would lay it out, on a 1080 x 1920 canvas.
class StoreScreen : public ::testing::Test {
protected:
    StoreScreen() {
        store.Setup(CarsOnSale(), &settings, &preferences);
        ui.Element("Count", &badge, {0.0f, 0.0f}, {40.0f, 40.0f}).gameObject().AddComponent<engine::Text>();
        screen.SpinnerNotf = &badge;
        screen.SpinnerPanel = &wheel;
        wheel.SetActive(false);
        screen.CoinsAmountText = &ui.Element("Coins", &screenObject, {540.0f, 1800.0f}, {200.0f, 60.0f})
                                      .gameObject()
                                      .AddComponent<engine::Text>();
        screen.carSkinsContent = &ui.Element("CarSkins", &screenObject, {540.0f, 960.0f}, {900.0f, 1200.0f});
        screen.environmentSkinsContent =
            &ui.Element("EnvironmentSkins", &screenObject, {540.0f, 960.0f}, {900.0f, 1200.0f});
        screen.noCoinsPopup = &noCoins;
        noCoins.SetActive(false);
        ui.runtime.advance(0.02);  // Start makes the product cells
    }
    ~StoreScreen() override { engine::StaticResets::RunAll(); }

    engine::GameObject& Cell(int id) const {
        for (engine::Transform* child : screen.carSkinsContent->transform().Children()) {
            if (child->gameObject().name() == "Skin_" + std::to_string(id)) {
                return child->gameObject();
            }
        }
        ADD_FAILURE() << "no cell for product " << id;
        return screenObject;
    }
    static bool ChildActive(const engine::GameObject& cell, const std::string& name) {
        for (const engine::Transform* child : cell.transform().Children()) {
            if (child->gameObject().name() == name) {
                return child->gameObject().activeSelf();
            }
        }
        return false;
    }

    engine::testing::UITestScene ui;
    testing::FakeStoreHooks& hooks = testing::FakeStoreHooks::Install(ui.runtime);
    doubles::InMemoryPreferencesStore preferences;
    PrefsSettings settings{preferences, PrefsSettings::BuiltInInitialValues()};
    StoreController& store = ui.runtime.scene().CreateGameObject("Store").AddComponent<StoreController>();
    engine::GameObject& screenObject =
        ui.Element("StoreScreen", &ui.root(), {540.0f, 960.0f}, {1080.0f, 1920.0f}).gameObject();
    StoreUIController& screen = screenObject.AddComponent<StoreUIController>();
    engine::GameObject& badge =
        ui.Element("SpinnerNotf", &screenObject, {900.0f, 200.0f}, {60.0f, 60.0f}).gameObject();
    engine::GameObject& wheel = ui.runtime.scene().CreateGameObject("Spinner");
    engine::GameObject& noCoins =
        ui.Element("NoCoins", &screenObject, {540.0f, 960.0f}, {600.0f, 400.0f}).gameObject();
};

TEST_F(StoreScreen, OpensWithTheBalanceAndOnTheEnvironmentTabOnceANewSceneWasEarned) {
    EXPECT_FALSE(screen.IsShown()) << "the store starts hidden";
    EXPECT_FALSE(engine::CanvasGroup::AllowsRaycasts(screenObject)) << "and lets the game be played";
    EXPECT_EQ(StoreUIController::instance, &screen);
    hooks.coins = 135;
    screen.UnlockNewScene = true;
    screen.OpenStore();
    EXPECT_TRUE(screen.IsShown());
    EXPECT_TRUE(engine::CanvasGroup::AllowsRaycasts(screenObject));
    EXPECT_EQ(screen.CoinsAmountText->storedText(), "135");
    EXPECT_EQ(screen.ShownTab(), ProductType::EnvironmentSkin);
    EXPECT_FALSE(screen.carSkinsContent->gameObject().activeSelf());
    EXPECT_FALSE(screen.UnlockNewScene) << "presented once";

    screen.CloseStore();
    EXPECT_FALSE(screen.IsShown());
    screen.OpenStore();
    EXPECT_EQ(screen.ShownTab(), ProductType::CharacterSkin);
    EXPECT_TRUE(screen.carSkinsContent->gameObject().activeSelf());
}

TEST_F(StoreScreen, TheSpinBadgeShowsTheSpinsWhileThereAreAny) {
    const struct {
        int spins;
        bool shown;
    } cases[] = {{3, true}, {0, false}, {1, true}, {-2, false}};
    engine::Text* count = badge.GetComponentInChildren<engine::Text>(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spins);
        screen.UpdateSpinnerNotf(c.spins);
        EXPECT_EQ(badge.activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(count->storedText(), std::to_string(c.spins));
        }
    }
    hooks.spins = 2;
    screen.OpenStore();
    EXPECT_TRUE(badge.activeSelf()) << "opening the store refreshes the badge";
    EXPECT_EQ(count->storedText(), "2");
}

TEST_F(StoreScreen, ThePrizeWheelOpensOnlyInPersian) {
    hooks.language = platform::LanguageType::English;
    screen.onSpinnerButtonClick();
    EXPECT_FALSE(wheel.activeSelf());
    hooks.language = platform::LanguageType::Persian;
    screen.onSpinnerButtonClick();
    EXPECT_TRUE(wheel.activeSelf());
}

TEST_F(StoreScreen, TheCoinsForVideoButtonAsksTheGameForOneVideo) {
    screen.GetCoinsForAds();
    EXPECT_EQ(hooks.videoRequests, 1);
    EXPECT_EQ(store.coinsForAdsAmount, 15) << "what the game pays for the video by default";
}

TEST_F(StoreScreen, AProductCellBuysWhatTheBalanceCoversAndOtherwiseSaysTheCoinsAreTooFew) {
    screen.OpenStore();
    engine::GameObject& taxi = Cell(1);
    EXPECT_GT(Cell(0).GetComponent<engine::RectTransform>()->ScreenRect().min.x,
              taxi.GetComponent<engine::RectTransform>()->ScreenRect().min.x)
        << "in Persian the first product is on the right";
    EXPECT_TRUE(ChildActive(taxi, "Price"));
    EXPECT_FALSE(ChildActive(taxi, "Selected"));
    EXPECT_TRUE(ChildActive(Cell(0), "Selected"));
    EXPECT_FALSE(ChildActive(Cell(0), "Price")) << "free";

    hooks.coins = 249;
    taxi.GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(noCoins.activeSelf());
    EXPECT_EQ(hooks.coins, 249);
    EXPECT_TRUE(ChildActive(taxi, "Price"));
    screen.CloseNoCoinsPopup();
    EXPECT_FALSE(noCoins.activeSelf());

    hooks.coins = 260;
    taxi.GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(noCoins.activeSelf());
    EXPECT_EQ(hooks.coins, 10);
    EXPECT_EQ(screen.CoinsAmountText->storedText(), "10");
    EXPECT_FALSE(ChildActive(taxi, "Price"));
    EXPECT_TRUE(ChildActive(taxi, "Selected"));
    EXPECT_FALSE(ChildActive(Cell(0), "Selected"));
    EXPECT_EQ(settings.GetInt(PrefsSettings::Key::CarSkinID), 1);
}

}  // namespace
}  // namespace kit
