/*
 * Drives the store screen the way a player would and reads back what its objects show. The fixture
 * lays out tabs, page buttons, badge, popup and content frames by hand, connects them to a
 * StoreUIController, then runs one frame so that the product cells exist. Tests press cell
 * buttons, inject keys or call the screen's handlers, and check active flags, stored texts and
 * colours along with the fake game's coins and the saved settings. Opening the store is what
 * refreshes the balance, badge, tab and page, so state is set up before OpenStore is called.
 */
#include "kit/StoreUIController.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "doubles/InMemoryPreferencesStore.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestScene.h"
#include "kit/PrefsSettings.h"
#include "kit/StoreController.h"
#include "kit/StoreFakeHooks.h"

namespace kit {
namespace {

// A free car and one for 250, enough to show both states of a cell. The names hold both languages
// so that the label's choice can be tested.
SkinProducts CarsOnSale() {
    SkinProducts products;
    products.carSkins = {{0, "کلاسیک|Classic", 0, {{"car:0:0", 1}}},
                         {1, "تاکسی|City Taxi", 250, {{"car:1:0", 1}}}};
    products.environmentSkins = {SkinProducts::BuiltInEnvironmentSkin()};
    return products;
}

// Car skins 0 to count - 1, each 100 coins dearer than the one before.
SkinProducts ManyCars(int count) {
    // The price is the id times 100, so car 0 is free and car 6 costs 600. The cars share one mesh
    // id because these tests look only at the layout and the buying.
    SkinProducts products;
    for (int id = 0; id < count; ++id) {
        products.carSkins.push_back({id, "Car " + std::to_string(id), id * 100, {{"car:0:0", 1}}});
    }
    products.environmentSkins = {SkinProducts::BuiltInEnvironmentSkin()};
    return products;
}

// The game's bilingual label, as far as the store needs it: it shows the English part.
class EnglishLabel : public engine::Text {
public:
    // Returns what follows the first bar, or the whole text if there is none: "a|b" shows "b". The
    // stored text is left whole, so a test can check both forms.
    std::string text() const override {
        const std::string& stored = storedText();
        const std::size_t bar = stored.find('|');
        return bar == std::string::npos ? stored : stored.substr(bar + 1);
    }
};

// The store screen as a scene builder would lay it out, on a 1080 x 1920 canvas.
class StoreScreen : public ::testing::Test {
protected:
    // Every pointer of the screen is filled in here before the first frame runs. The members below
    // are already initialised at this point, so the body can use the store, the screen and the
    // badge.
    explicit StoreScreen(SkinProducts products = CarsOnSale()) {
        store.Setup(std::move(products), &settings, &preferences);
        // The screen calls this to make its labels, which lets the game supply its own text class.
        // Here it puts an EnglishLabel on the object it is given.
        screen.addLabel = [](engine::GameObject& object) -> engine::Text& {
            return object.AddComponent<EnglishLabel>();
        };
        screen.carTabButton = &ui.Element("ShowCarSkins", &screenObject, {300.0f, 1700.0f}, {300.0f, 100.0f})
                                   .gameObject()
                                   .AddComponent<engine::Image>();
        screen.environmentTabButton =
            &ui.Element("ShowEnvironmentSkins", &screenObject, {780.0f, 1700.0f}, {300.0f, 100.0f})
                 .gameObject()
                 .AddComponent<engine::Image>();
        screen.previousPageButton =
            &ui.Element("ShowPreviousPage", &screenObject, {200.0f, 200.0f}, {100.0f, 100.0f}).gameObject();
        screen.nextPageButton =
            &ui.Element("ShowNextPage", &screenObject, {880.0f, 200.0f}, {100.0f, 100.0f}).gameObject();
        screen.pageDots = &ui.Element("pageDots", &screenObject, {540.0f, 200.0f}, {400.0f, 40.0f});
        // The badge's number is a child of the badge, where the spin test searches for it.
        ui.Element("Count", &badge, {0.0f, 0.0f}, {40.0f, 40.0f}).gameObject().AddComponent<engine::Text>();
        screen.SpinnerNotf = &badge;
        screen.SpinnerPanel = &wheel;
        // Hidden from the start, so that finding the wheel active later proves that the button
        // opened it.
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

    // The cells of the car tab on the shown page.
    std::vector<engine::RectTransform*> ShownCells() const {
        // Cells on other pages still exist but are inactive, so the active children are the shown
        // page. The flag is each cell's own and does not depend on whether the tab is visible.
        std::vector<engine::RectTransform*> shown;
        for (engine::Transform* child : screen.carSkinsContent->transform().Children()) {
            if (child->gameObject().activeSelf()) {
                shown.push_back(child->gameObject().GetComponent<engine::RectTransform>());
            }
        }
        return shown;
    }
    // Counts the active dots only, for the same reason: an inactive dot is not on the screen.
    int ShownDots() const {
        int dots = 0;
        for (engine::Transform* child : screen.pageDots->transform().Children()) {
            dots += child->gameObject().activeSelf() ? 1 : 0;
        }
        return dots;
    }

    // Finds a car's cell by its object name, on whichever page it is. If there is none, the test
    // is marked as failed and the screen object is returned, because a reference has to refer to
    // something.
    engine::GameObject& Cell(int id) const {
        for (engine::Transform* child : screen.carSkinsContent->transform().Children()) {
            if (child->gameObject().name() == "Skin_" + std::to_string(id)) {
                return child->gameObject();
            }
        }
        ADD_FAILURE() << "no cell for product " << id;
        return screenObject;
    }
    // Looks at direct children only and gives null when none has the name, so callers assert the
    // result before using it.
    static engine::GameObject* Child(const engine::GameObject& cell, const std::string& name) {
        for (const engine::Transform* child : cell.transform().Children()) {
            if (child->gameObject().name() == name) {
                return &child->gameObject();
            }
        }
        return nullptr;
    }
    // A missing child and an inactive one both give false. A test expecting false therefore
    // accepts either; only an expected true proves that the child exists.
    static bool ChildActive(const engine::GameObject& cell, const std::string& name) {
        for (const engine::Transform* child : cell.transform().Children()) {
            if (child->gameObject().name() == name) {
                return child->gameObject().activeSelf();
            }
        }
        return false;
    }

    // The order of these members matters, because they are initialised from top to bottom and many
    // use an earlier one: the runtime in ui comes first, the settings follow the preferences, and
    // the screen object precedes the screen, the badge and the popup placed on it.
    engine::testing::UITestScene ui;
    engine::InputSystem& input = engine::InputSystem::Install(ui.runtime);
    testing::FakeStoreHooks& hooks = testing::FakeStoreHooks::Install(ui.runtime);
    doubles::InMemoryPreferencesStore preferences;
    PrefsSettings settings{preferences, PrefsSettings::BuiltInInitialValues()};
    StoreController& store = ui.runtime.scene().CreateGameObject("Store").AddComponent<StoreController>();
    // Centred at half of 1080 by 1920, so it covers the whole canvas.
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
    // Set while the store is hidden; the text below shows that opening reads the balance.
    hooks.coins = 135;
    // A one-time flag: the first opening goes to the environment tab and clears it, so the second
    // opening is back on the cars.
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
    // The rows switch between shown and hidden, so the badge has to change each time. A negative
    // count is treated like zero.
    const struct {
        int spins;
        bool shown;
    } cases[] = {{3, true}, {0, false}, {1, true}, {-2, false}};
    engine::Text* count = badge.GetComponentInChildren<engine::Text>(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spins);
        screen.UpdateSpinnerNotf(c.spins);
        EXPECT_EQ(badge.activeSelf(), c.shown);
        // The number is checked only while the badge is visible; what a hidden badge holds is left
        // open.
        if (c.shown) {
            EXPECT_EQ(count->storedText(), std::to_string(c.spins));
        }
    }
    // Here the number comes from the hooks instead of an argument, which shows that OpenStore asks
    // the game for it.
    hooks.spins = 2;
    screen.OpenStore();
    EXPECT_TRUE(badge.activeSelf()) << "opening the store refreshes the badge";
    EXPECT_EQ(count->storedText(), "2");
}

TEST_F(StoreScreen, ThePrizeWheelOpensOnlyInPersian) {
    // English goes first because the wheel is still hidden then. In the other order it would
    // already be open and the refusal could not be seen.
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
    // The fake's language is Persian unless a test changes it, so the grid fills from the right
    // and the first cell has the larger x.
    EXPECT_GT(Cell(0).GetComponent<engine::RectTransform>()->ScreenRect().min.x,
              taxi.GetComponent<engine::RectTransform>()->ScreenRect().min.x)
        << "in Persian the first product is on the right";
    // A cell carries a price while its skin must still be bought, and a mark while it is selected.
    // The free car is the initial selection, so it has the mark and no price.
    EXPECT_TRUE(ChildActive(taxi, "Price"));
    EXPECT_FALSE(ChildActive(taxi, "Selected"));
    EXPECT_TRUE(ChildActive(Cell(0), "Selected"));
    EXPECT_FALSE(ChildActive(Cell(0), "Price")) << "free";

    // One coin short of 250: the popup opens, the balance stays and the price remains on the cell.
    hooks.coins = 249;
    taxi.GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(noCoins.activeSelf());
    EXPECT_EQ(hooks.coins, 249);
    EXPECT_TRUE(ChildActive(taxi, "Price"));
    screen.CloseNoCoinsPopup();
    EXPECT_FALSE(noCoins.activeSelf());

    // 260 less 250 leaves 10. The one press both buys and selects, and the balance text and both
    // cells change without the store being reopened. The reference to the cell stays good because
    // cells are updated in place.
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

TEST_F(StoreScreen, TheShownTabIsMarked) {
    screen.OpenStore();
    // Compared with the screen's own colour fields, so a new colour scheme does not break the
    // test.
    EXPECT_EQ(screen.carTabButton->color(), screen.activeTabColor);
    EXPECT_EQ(screen.environmentTabButton->color(), screen.inactiveTabColor);
    screen.ShowEnvironmentSkins();
    EXPECT_EQ(screen.carTabButton->color(), screen.inactiveTabColor);
    EXPECT_EQ(screen.environmentTabButton->color(), screen.activeTabColor);
    EXPECT_FALSE(screen.carSkinsContent->gameObject().activeSelf());
}

TEST_F(StoreScreen, EachCellShowsItsSkinsPictureAndItsNameInTheGamesOwnLabel) {
    screen.OpenStore();
    const engine::GameObject* name = Child(Cell(1), "Name");
    ASSERT_NE(name, nullptr);
    // Finding this exact class shows that the screen made the label through addLabel.
    const auto* label = name->GetComponent<EnglishLabel>();
    ASSERT_NE(label, nullptr) << "the game's label, which picks the player's language";
    EXPECT_EQ(label->storedText(), "تاکسی|City Taxi");
    EXPECT_EQ(label->text(), "City Taxi");
    const engine::GameObject* picture = Child(Cell(1), "Picture");
    ASSERT_NE(picture, nullptr);
    // The sprite name is built from the kind and the id, so a picture needs no field in the skin
    // product.
    EXPECT_EQ(picture->GetComponent<engine::Image>()->sprite(), "skin:car:1");
    // No environment with id 3 is on sale here: the name follows from the two arguments alone.
    EXPECT_EQ(StoreUIController::PictureSprite(ProductType::EnvironmentSkin, 3), "skin:environment:3");
}

// The same screen with seven cars, which is more than a small frame can hold.
class CrowdedStoreScreen : public StoreScreen {
protected:
    CrowdedStoreScreen() : StoreScreen(ManyCars(7)) {}
};

// Resizes the frame of an open store and walks through all its pages each time. Every cell must
// lie inside the frame and clear of the others, and the pages together must show all seven cars.
TEST_F(CrowdedStoreScreen, TheGridPagesWhatDoesNotFitAndStaysInsideItsFrameAtEverySize) {
    const struct {
        const char* window;
        engine::Vector2 content;
        int perPage;
    } cases[] = {
        {"portrait", {480.0f, 560.0f}, 4},   // two by two: the fifth car is on the next page
        {"landscape", {900.0f, 200.0f}, 4},  // one row of smaller cells
        {"tiny", {150.0f, 150.0f}, 1},
        {"large", {1000.0f, 1000.0f}, 16},  // all on one page: no page controls
    };
    screen.OpenStore();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        screen.carSkinsContent->SetSizeDelta(c.content);
        ui.runtime.advance(0.02);  // a changed frame is laid out again
        // Division rounded up: with 4 per page, (7 + 3) / 4 gives 2 pages; with 1 it gives 7; with
        // 16, (7 + 15) / 16 gives 1.
        const int pages = (7 + c.perPage - 1) / c.perPage;
        EXPECT_EQ(screen.PageCount(), pages);
        EXPECT_EQ(screen.nextPageButton->activeSelf(), pages > 1);
        EXPECT_EQ(screen.previousPageButton->activeSelf(), pages > 1);
        // One dot for each page, and none when a single page holds everything.
        EXPECT_EQ(ShownDots(), pages > 1 ? pages : 0);
        // Read after the frame has been advanced, so it has the new size.
        const engine::Rect frame = screen.carSkinsContent->ScreenRect();
        int seen = 0;
        for (int page = 0; page < pages; ++page) {
            // Each case starts on page 0: the first because the selected car 0 is there, the later
            // ones because the case before wrapped round to it.
            ASSERT_EQ(screen.ShownPage(), page);
            const std::vector<engine::RectTransform*> shown = ShownCells();
            seen += static_cast<int>(shown.size());
            EXPECT_LE(static_cast<int>(shown.size()), c.perPage);
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const engine::Rect cell = shown[i]->ScreenRect();
                // Half a unit of slack on each side absorbs rounding in the layout arithmetic.
                EXPECT_GE(cell.min.x, frame.min.x - 0.5f);
                EXPECT_GE(cell.min.y, frame.min.y - 0.5f);
                EXPECT_LE(cell.max().x, frame.max().x + 0.5f);
                EXPECT_LE(cell.max().y, frame.max().y + 0.5f);
                // Taking j below i compares each pair once and never a cell with itself.
                for (std::size_t j = 0; j < i; ++j) {
                    const engine::Rect other = shown[j]->ScreenRect();
                    // Two rectangles are apart when one ends before the other begins on at least
                    // one axis. The slack allows neighbours that just touch.
                    const bool apart =
                        cell.max().x <= other.min.x + 0.5f || other.max().x <= cell.min.x + 0.5f ||
                        cell.max().y <= other.min.y + 0.5f || other.max().y <= cell.min.y + 0.5f;
                    EXPECT_TRUE(apart) << "cells " << i << " and " << j << " overlap";
                }
            }
            // Also called on the last page, where it wraps to the first. With a single page that
            // means staying on page 0.
            screen.ShowNextPage();
        }
        // The sum alone would miss a car shown twice in place of another, but each car has a
        // single cell and a cell is active on the page it belongs to.
        EXPECT_EQ(seen, 7) << "every car is on exactly one page";
        EXPECT_EQ(screen.ShownPage(), 0) << "the last page turns over to the first";
    }
}

TEST_F(CrowdedStoreScreen, PagesTurnByButtonAndKeyAndTheStoreOpensOnTheSelectedCarsPage) {
    // This is the portrait size from above: cars 0 to 3 on page 0 and 4 to 6 on page 1.
    screen.carSkinsContent->SetSizeDelta({480.0f, 560.0f});
    screen.OpenStore();
    ASSERT_EQ(screen.PageCount(), 2);
    EXPECT_EQ(screen.ShownPage(), 0);
    screen.ShowPreviousPage();
    EXPECT_EQ(screen.ShownPage(), 1) << "wraps around";

    // Persian reads from the right: its next page lies to the left.
    const struct {
        platform::LanguageType language;
        engine::Key key;
        int page;
    } keys[] = {
        {platform::LanguageType::Persian, engine::Key::Left, 0},
        {platform::LanguageType::Persian, engine::Key::Left, 1},
        {platform::LanguageType::Persian, engine::Key::Right, 0},
        {platform::LanguageType::English, engine::Key::Right, 1},
        {platform::LanguageType::English, engine::Key::Left, 0},
    };
    // The rows depend on each other. The wrap above left page 1, so the first key leads to 0, the
    // next to 1, and so on. Language and key are set before the frame is advanced, because the key
    // is handled during that frame.
    for (const auto& k : keys) {
        hooks.language = k.language;
        input.InjectKey(k.key);
        ui.runtime.advance(0.02);
        EXPECT_EQ(screen.ShownPage(), k.page);
    }

    // The last row ended on page 0, so one turn shows the page of car 6, whose price of 600 the
    // balance covers.
    hooks.coins = 1000;
    screen.ShowNextPage();
    Cell(6).GetComponent<engine::Button>()->Press();
    ASSERT_EQ(settings.GetInt(PrefsSettings::Key::CarSkinID), 6);
    screen.CloseStore();
    input.InjectKey(engine::Key::Left);
    ui.runtime.advance(0.02);
    EXPECT_EQ(screen.ShownPage(), 1) << "keys do nothing while the store is closed";
    // Moves the closed store to page 0 on purpose. Page 1 after opening must then come from the
    // selected car, 6 / 4 = 1, and cannot be left over from before.
    screen.ShowPreviousPage();
    screen.OpenStore();
    EXPECT_EQ(screen.ShownPage(), 1) << "the store opens where the selected car is";
}

}  // namespace
}  // namespace kit
