// The skin store's screen (the kit's StoreUIController on a canvas of its own, closed until the
// shop button opens it; its header, tabs, page controls and buttons are described in
// assets/ui/game.json) and, on the topmost canvas, the coins that rain on a win and fly to the
// HUD's counter, and the currency cloud of coins won by a video.

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/engagement/spinner.h"
#include "game/ui/GameUIController.h"
#include "game/ui/KeepClearOfBanner.h"
#include "game/ui/MirelText.h"
#include "kit/CoinsRain.h"
#include "kit/CurrencyCloudController.h"
#include "kit/StoreUIController.h"
#include "scene/GameSceneParts.h"
#include "scene/SceneWidgets.h"
#include "scene/UiBuilder.h"
#include "scene/UiHandlers.h"

namespace scene {

namespace {

// Opaque: the HUD (its coin counter above all) must not show through beside the store's own.
constexpr engine::Color kStoreBackground{0.13f, 0.17f, 0.26f, 1.0f};

void AddStoreHandlers(UiHandlers& handlers, kit::StoreUIController& store) {
    using Store = kit::StoreUIController;
    handlers.AddMethods<Store>(store,
                               {
                                   {"StoreUIController.CloseStore", &Store::CloseStore},
                                   {"StoreUIController.ShowCarSkins", &Store::ShowCarSkins},
                                   {"StoreUIController.ShowEnvironmentSkins", &Store::ShowEnvironmentSkins},
                                   {"StoreUIController.ShowPreviousPage", &Store::ShowPreviousPage},
                                   {"StoreUIController.ShowNextPage", &Store::ShowNextPage},
                                   {"StoreUIController.GetCoinsForAds", &Store::GetCoinsForAds},
                                   {"StoreUIController.onSpinnerButtonClick", &Store::onSpinnerButtonClick},
                                   {"StoreUIController.CloseNoCoinsPopup", &Store::CloseNoCoinsPopup},
                               });
}

engine::RectTransform* RectOf(engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
}

engine::Image* ImageOf(engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<engine::Image>() : nullptr;
}

// The store's fields, from the objects its description made. The product grid in each tab's
// content is laid out by the store itself, as many whole cards as fit between the tabs and the
// page controls, so the layout holds in portrait and landscape alike.
void WireStore(kit::StoreUIController& store, engine::GameObject& screen) {
    const auto find = [&screen](const char* path) -> engine::GameObject* {
        engine::Transform* found = screen.transform().Find(path);
        if (found == nullptr) {
            engine::Log::Error("GameScene", std::string("the store has no \"") + path + "\"");
        }
        return found != nullptr ? &found->gameObject() : nullptr;
    };
    if (engine::GameObject* label = find("Header/CoinsPanel/CoinsAmountText")) {
        store.CoinsAmountText = label->GetComponent<engine::Text>();
    }
    store.carTabButton = ImageOf(find("ShowCarSkins"));
    store.environmentTabButton = ImageOf(find("ShowEnvironmentSkins"));
    for (engine::Image* tab : {store.carTabButton, store.environmentTabButton}) {
        if (tab != nullptr) {
            tab->SetColor(tab == store.carTabButton ? store.activeTabColor : store.inactiveTabColor);
        }
    }
    store.carSkinsContent = RectOf(find("carSkinsContent"));
    store.environmentSkinsContent = RectOf(find("environmentSkinsContent"));
    // The names and prices are the game's bilingual labels.
    store.addLabel = [](engine::GameObject& object) -> engine::Text& {
        return object.AddComponent<game::MirelText>();
    };
    store.previousPageButton = find("ShowPreviousPage");
    store.nextPageButton = find("ShowNextPage");
    store.pageDots = RectOf(find("pageDots"));
    store.GetCoinsButtonObject = RectOf(find("GetCoinsForAds"));
    store.SpinnerNotf = find("onSpinnerButtonClick/SpinnerNotf");
    if (store.SpinnerNotf != nullptr) {
        store.SpinnerNotf->SetActive(false);
    }
}

// The page controls and the bottom buttons stand over a bottom banner, and the product pages give
// up the height it takes.
void LiftOverBanner(engine::GameObject& screen) {
    auto& keeper = screen.AddComponent<game::KeepClearOfBanner>();
    const auto rectOf = [&](const char* name) {
        const engine::Transform* found = screen.transform().Find(name);
        return found != nullptr ? found->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    };
    for (const char* piece :
         {"ShowPreviousPage", "ShowNextPage", "pageDots", "GetCoinsForAds", "onSpinnerButtonClick"}) {
        keeper.lift.raised.push_back(rectOf(piece));
    }
    for (const char* pages : {"carSkinsContent", "environmentSkinsContent"}) {
        keeper.lift.shortened.push_back(rectOf(pages));
    }
}

void AddStoreScreen(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    UiHandlers handlers;
    UiBuilder builder(scene, UiLibraryOf(parts), handlers, parts.persian);
    engine::Canvas& canvas = widgets::AddCanvas(scene, "StoreCanvas", builder.SortingOrder("StoreCanvas"));
    engine::GameObject& screen = canvas.gameObject();
    screen.AddComponent<engine::CanvasGroup>();
    screen.AddComponent<engine::Animator>();
    widgets::AddGroup(scene, "Background", screen)
        .gameObject()
        .AddComponent<engine::Image>()
        .SetColor(kStoreBackground);
    auto& store = screen.AddComponent<kit::StoreUIController>();
    AddStoreHandlers(handlers, store);
    builder.BuildElementsOn("StoreCanvas", screen);
    builder.BuildPanelsOn("StoreCanvas", screen);
    WireStore(store, screen);
    LiftOverBanner(screen);
    store.noCoinsPopup = builder.Panel("noCoinsPopup");

    // The wheel opens from the store as well as from the level flow: the same panel.
    if (auto* prizeWheel = scene.FindObjectOfType<game::spinner>(true)) {
        store.SpinnerPanel = &prizeWheel->gameObject();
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

}  // namespace scene
