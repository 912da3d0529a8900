// The HUD's popups, on the HUD canvas above its buttons, built from their descriptions
// (assets/ui/game.json): the extra-limit shop and its not-enough-coins popup, the gift code and
// coins added. Each starts closed. What stays here is the behaviour: the
// handlers their buttons name and the components' fields.

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/engagement/GiftCodeHandler.h"
#include "game/level/ExtraLimit.h"
#include "game/level/noCoin.h"
#include "game/ui/GameUIController.h"
#include "game/ui/HudBands.h"
#include "scene/GameSceneParts.h"
#include "scene/GameScenePopups.h"
#include "scene/SceneWidgets.h"
#include "scene/UiBuilder.h"
#include "scene/UiHandlers.h"
#include "scene/UiLibrary.h"

namespace scene {

void AddHudPopupHandlers(UiHandlers& handlers, game::GameUIController& hud) {
    handlers.Add("popup.Close", [](engine::GameObject& panel) { panel.SetActive(false); });
    handlers.Add("noCoin.onclose", UiHandlers::OnPanel(&game::noCoin::onclose, "noCoin"));
    handlers.Add("ExtraLimit.onClick", UiHandlers::OnPanel(&game::ExtraLimit::onClick, "ExtraLimit"));
    handlers.Add("GameUIController.CloseGift", [&hud](engine::GameObject&) { hud.CloseGift(); });
    handlers.Add("GiftCodeHandler.onSubmitClick", [](engine::GameObject& panel) {
        auto* gift = panel.GetComponent<game::GiftCodeHandler>();
        engine::Transform* field = panel.transform().Find("CodeField");
        if (gift != nullptr && field != nullptr) {
            gift->onSubmitClick(&field->gameObject());
        }
    });
}

game::ExtraLimit* WireExtraLimitShop(const UiBuilder& builder) {
    engine::GameObject* popup = builder.Panel("ExtraLimit");
    if (popup == nullptr) {
        return nullptr;
    }
    auto& shop = popup->AddComponent<game::ExtraLimit>();
    shop.ExtraMove = builder.Child("ExtraLimit", "ExtraMove");
    shop.ExtraTime = builder.Child("ExtraLimit", "ExtraTime");
    shop.MoveIcon = builder.Child("ExtraLimit", "MoveIcon");
    shop.TimeIcon = builder.Child("ExtraLimit", "TimeIcon");
    shop.CoinCount = builder.Child("ExtraLimit", "onClick/CoinCount");
    if (engine::GameObject* noCoins = builder.Panel("PopUpNoCoin")) {
        noCoins->AddComponent<game::noCoin>();
        shop.PopUpNoCoin = noCoins;
    }
    return &shop;
}

void WireHudPopups(const UiBuilder& builder, game::GameUIController& hud) {
    if (engine::GameObject* popup = builder.Panel("GiftPopup")) {
        auto& handler = popup->AddComponent<game::GiftCodeHandler>();
        handler.ErrorMessage = builder.Child("GiftPopup", "ErrorMessage");
        hud.GiftPopup = popup;
    }
}

engine::GameObject* BuildHudPopups(SceneParts& parts) {
    game::GameUIController& hud = *parts.hud;
    UiHandlers handlers;
    AddHudPopupHandlers(handlers, hud);
    UiBuilder builder(parts.scene, UiLibraryOf(parts), handlers, parts.persian);
    builder.BuildPanelsOn("Canvas", *parts.hudCanvas);
    // The shop for extra moves or time lays itself out for the level when it opens.
    game::ExtraLimit* shop = WireExtraLimitShop(builder);
    WireHudPopups(builder, hud);
    return shop != nullptr ? &shop->gameObject() : nullptr;
}

}  // namespace scene
