// The skin store's screen (the kit's StoreUIController on a canvas of its own, closed until the
// shop button opens it) and, on the topmost canvas, the coins that rain on a win and fly to the
// HUD's counter, and the currency cloud of coins won by a video.

#include "app/GameSceneParts.h"
#include "app/SceneWidgets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/engagement/spinner.h"
#include "game/ui/GameUIController.h"
#include "game/ui/MirelText.h"
#include "kit/CoinsRain.h"
#include "kit/CurrencyCloudController.h"
#include "kit/StoreUIController.h"

namespace app {

using engine::Vector2;
using widgets::Place;
namespace colors = widgets::colors;

namespace {

// Opaque: the HUD (its coin counter above all) must not show through beside the store's own.
constexpr engine::Color kStoreBackground{0.13f, 0.17f, 0.26f, 1.0f};
// The bands of the screen, in canvas units from its edges: the header with the close button and
// the balance, the tabs under it, and along the bottom the video and wheel buttons with the page
// controls above them. The product grid takes what is left between them, so the layout holds in
// portrait and landscape alike and the close button stays in its corner.
constexpr float kHeaderHeight = 110.0f;
constexpr float kTabsCentreFromTop = 150.0f;
constexpr float kButtonsCentreFromBottom = 62.0f;
constexpr float kPagerCentreFromBottom = 142.0f;
constexpr float kGridFromTop = 192.0f;
constexpr float kGridFromBottom = 176.0f;
constexpr float kGridSideMargin = 30.0f;

void AddHeader(engine::Scene& scene, engine::GameObject& screen, kit::StoreUIController& store,
               bool persian) {
    engine::RectTransform& header = widgets::AddGroup(scene, "Header", screen);
    header.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    header.SetPivot({0.5f, 1.0f});
    header.SetSizeDelta({0.0f, kHeaderHeight});
    engine::GameObject& top = header.gameObject();
    const float start = persian ? 1.0f : 0.0f;
    const float inward = persian ? -1.0f : 1.0f;
    widgets::AddButton(scene, "CloseStore", top, {{start, 0.5f}, {inward * 50.0f, 0.0f}, {64.0f, 64.0f}},
                       colors::kRed, "x", [&store] { store.CloseStore(); });
    widgets::AddLabel(scene, "Title", top, {{0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 60.0f}}, "فروشگاه|Shop", 34,
                      colors::kLight, engine::TextAnchor::MiddleCenter, true);
    engine::GameObject& coins =
        widgets::AddPanel(scene, "CoinsPanel", top,
                          {{1.0f - start, 0.5f}, {-inward * 92.0f, 0.0f}, {150.0f, 56.0f}},
                          colors::kPanelDark)
            .gameObject();
    widgets::AddIcon(scene, "CoinIcon", coins, {{start, 0.5f}, {inward * 30.0f, 0.0f}, {40.0f, 40.0f}},
                     "coin");
    store.CoinsAmountText = &widgets::AddLabel(scene, "CoinsAmountText", coins,
                                               {{0.5f, 0.5f}, {inward * 18.0f, 0.0f}, {90.0f, 48.0f}}, "", 28,
                                               colors::kGold, engine::TextAnchor::MiddleCenter, true);
}

void AddTabsAndGrid(engine::Scene& scene, engine::GameObject& screen, kit::StoreUIController& store,
                    bool persian) {
    const float inward = persian ? -1.0f : 1.0f;
    engine::Button& cars = widgets::AddButton(
        scene, "ShowCarSkins", screen,
        {{0.5f, 1.0f}, {-inward * 110.0f, -kTabsCentreFromTop}, {200.0f, 60.0f}}, store.activeTabColor,
        "ماشین‌ها|Cars", [&store] { store.ShowCarSkins(); });
    engine::Button& places = widgets::AddButton(
        scene, "ShowEnvironmentSkins", screen,
        {{0.5f, 1.0f}, {inward * 110.0f, -kTabsCentreFromTop}, {200.0f, 60.0f}}, store.inactiveTabColor,
        "محیط‌ها|Places", [&store] { store.ShowEnvironmentSkins(); });
    store.carTabButton = cars.gameObject().GetComponent<engine::Image>();
    store.environmentTabButton = places.gameObject().GetComponent<engine::Image>();

    auto grid = [&scene, &screen](const char* name) -> engine::RectTransform& {
        engine::RectTransform& content = widgets::AddGroup(scene, name, screen);
        content.SetSizeDelta({-2.0f * kGridSideMargin, -(kGridFromTop + kGridFromBottom)});
        content.SetAnchoredPosition({0.0f, (kGridFromBottom - kGridFromTop) * 0.5f});
        return content;
    };
    store.carSkinsContent = &grid("carSkinsContent");
    store.environmentSkinsContent = &grid("environmentSkinsContent");
    // The names and prices are the game's bilingual labels.
    store.addLabel = [](engine::GameObject& object) -> engine::Text& {
        return object.AddComponent<game::MirelText>();
    };

    // The next page lies the way the player reads: on the right in English, on the left in
    // Persian. The arrows are shapes that the right-to-left layout does not mirror.
    const char* const nextArrow = persian ? "\u25C0" : "\u25B6";
    const char* const previousArrow = persian ? "\u25B6" : "\u25C0";
    const Place previous{{0.5f, 0.0f}, {-inward * 150.0f, kPagerCentreFromBottom}, {64.0f, 52.0f}};
    const Place next{{0.5f, 0.0f}, {inward * 150.0f, kPagerCentreFromBottom}, {64.0f, 52.0f}};
    store.previousPageButton = &widgets::AddButton(scene, "ShowPreviousPage", screen, previous, colors::kBlue,
                                                   previousArrow, [&store] { store.ShowPreviousPage(); })
                                    .gameObject();
    store.nextPageButton =
        &widgets::AddButton(scene, "ShowNextPage", screen, next, colors::kBlue, nextArrow, [&store] {
             store.ShowNextPage();
         }).gameObject();
    store.pageDots = &widgets::AddGroup(scene, "pageDots", screen,
                                        {{0.5f, 0.0f}, {0.0f, kPagerCentreFromBottom}, {220.0f, 20.0f}});
}

void AddStoreScreen(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    engine::Canvas& canvas = widgets::AddCanvas(scene, "StoreCanvas", 20);
    engine::GameObject& screen = canvas.gameObject();
    screen.AddComponent<engine::CanvasGroup>();
    screen.AddComponent<engine::Animator>();
    widgets::AddGroup(scene, "Background", screen)
        .gameObject()
        .AddComponent<engine::Image>()
        .SetColor(kStoreBackground);
    auto& store = screen.AddComponent<kit::StoreUIController>();
    AddHeader(scene, screen, store, parts.persian);
    AddTabsAndGrid(scene, screen, store, parts.persian);

    const float inward = parts.persian ? -1.0f : 1.0f;
    engine::Button& coinsForVideo =
        widgets::AddButton(scene, "GetCoinsForAds", screen,
                           {{0.5f, 0.0f}, {-inward * 122.0f, kButtonsCentreFromBottom}, {230.0f, 66.0f}},
                           colors::kGreen, "سکه رایگان|Free coins", [&store] { store.GetCoinsForAds(); });
    store.GetCoinsButtonObject = coinsForVideo.gameObject().GetComponent<engine::RectTransform>();
    engine::Button& wheel =
        widgets::AddButton(scene, "onSpinnerButtonClick", screen,
                           {{0.5f, 0.0f}, {inward * 122.0f, kButtonsCentreFromBottom}, {230.0f, 66.0f}},
                           colors::kOrange, "گردونه|Wheel", [&store] { store.onSpinnerButtonClick(); });
    engine::GameObject& badge =
        widgets::AddPanel(scene, "SpinnerNotf", wheel.gameObject(),
                          {{1.0f, 1.0f}, {-6.0f, -6.0f}, {40.0f, 40.0f}}, colors::kRed)
            .gameObject();
    widgets::AddLabel(scene, "Text", badge, {{0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 36.0f}}, "0", 22,
                      colors::kLight, engine::TextAnchor::MiddleCenter, true);
    badge.SetActive(false);
    store.SpinnerNotf = &badge;

    engine::GameObject& noCoins = widgets::AddPopup(scene, "noCoinsPopup", screen, {400.0f, 260.0f});
    widgets::AddPopupTitle(scene, noCoins, "سکه کافی نیست|Not enough coins");
    widgets::AddButton(scene, "CloseNoCoinsPopup", noCoins, {{0.5f, 0.0f}, {0.0f, 50.0f}, {200.0f, 64.0f}},
                       colors::kBlue, "باشه|OK", [&store] { store.CloseNoCoinsPopup(); });
    store.noCoinsPopup = &noCoins;

    // The wheel opens from the store as well as from the level flow: the same panel.
    if (auto* prizeWheel = scene.FindObjectOfType<game::spinner>(true)) {
        store.SpinnerPanel = prizeWheel->SpinnerPanel;
    }
}

void AddFlyingCoins(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    engine::Canvas& canvas = widgets::AddCanvas(scene, "EffectsCanvas", 30);
    engine::GameObject& rain = widgets::AddGroup(scene, "CoinsRain", canvas.gameObject()).gameObject();
    auto& coins = rain.AddComponent<kit::CoinsRain>();
    if (parts.hud != nullptr && parts.hud->coinsAmountText != nullptr) {
        coins.target = parts.hud->coinsAmountText->rectTransform();
    }
    auto& cloud = widgets::AddGroup(scene, "CurrencyCloud", canvas.gameObject())
                      .gameObject()
                      .AddComponent<kit::CurrencyCloudController>();
    // The cloud keeps the HUD's counter equal to the balance.
    if (parts.hud != nullptr) {
        cloud.counterText = parts.hud->coinsAmountText;
    }
}

}  // namespace

void BuildStore(SceneParts& parts) {
    AddStoreScreen(parts);
    AddFlyingCoins(parts);
}

}  // namespace app
