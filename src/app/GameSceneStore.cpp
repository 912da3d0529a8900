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

void AddStoreScreen(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    engine::Canvas& canvas = widgets::AddCanvas(scene, "StoreCanvas", 20);
    engine::GameObject& screen = canvas.gameObject();
    screen.AddComponent<engine::CanvasGroup>();
    screen.AddComponent<engine::Animator>();
    widgets::AddGroup(scene, "Background", screen)
        .gameObject()
        .AddComponent<engine::Image>()
        .SetColor(colors::kPanelDark);
    auto& store = screen.AddComponent<kit::StoreUIController>();

    engine::RectTransform& header = widgets::AddGroup(scene, "Header", screen);
    header.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    header.SetPivot({0.5f, 1.0f});
    header.SetSizeDelta({0.0f, 120.0f});
    engine::GameObject& top = header.gameObject();
    const float start = parts.persian ? 1.0f : 0.0f;
    const float inward = parts.persian ? -1.0f : 1.0f;
    widgets::AddButton(scene, "CloseStore", top, {{start, 0.5f}, {inward * 50.0f, 0.0f}, {64.0f, 64.0f}},
                       colors::kRed, "x", [&store] { store.CloseStore(); });
    widgets::AddLabel(scene, "Title", top, {{0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 60.0f}}, "فروشگاه|Shop", 34,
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

    widgets::AddButton(scene, "ShowCarSkins", screen,
                       {{0.5f, 1.0f}, {-inward * 110.0f, -160.0f}, {200.0f, 60.0f}}, colors::kBlue,
                       "ماشین‌ها|Cars", [&store] { store.ShowCarSkins(); });
    widgets::AddButton(scene, "ShowEnvironmentSkins", screen,
                       {{0.5f, 1.0f}, {inward * 110.0f, -160.0f}, {200.0f, 60.0f}}, colors::kBlue,
                       "محیط‌ها|Places", [&store] { store.ShowEnvironmentSkins(); });
    const Place content{{0.5f, 0.5f}, {0.0f, -20.0f}, {480.0f, 560.0f}};
    store.carSkinsContent = &widgets::AddGroup(scene, "carSkinsContent", screen, content);
    store.environmentSkinsContent = &widgets::AddGroup(scene, "environmentSkinsContent", screen, content);

    engine::Button& coinsForVideo = widgets::AddButton(
        scene, "GetCoinsForAds", screen, {{0.5f, 0.0f}, {-inward * 120.0f, 70.0f}, {220.0f, 76.0f}},
        colors::kGreen, "سکه رایگان|Free coins", [&store] { store.GetCoinsForAds(); });
    store.GetCoinsButtonObject = coinsForVideo.gameObject().GetComponent<engine::RectTransform>();
    engine::Button& wheel = widgets::AddButton(
        scene, "onSpinnerButtonClick", screen, {{0.5f, 0.0f}, {inward * 120.0f, 70.0f}, {220.0f, 76.0f}},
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
