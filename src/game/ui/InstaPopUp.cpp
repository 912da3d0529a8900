/*
 * Showing the popup fills in the invitation from the configuration held by the game controller;
 * following closes it, opens the page, pays the coins and refreshes the HUD's counter.
 */
#include "game/ui/InstaPopUp.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/core/GameController.h"
#include "game/core/RemoteData.h"
#include "game/ui/GameUIController.h"
#include "game/ui/MirelText.h"
#include "platform/UrlOpener.h"

namespace game {

namespace {

constexpr std::string_view kLogSource = "InstaPopUp";

}  // namespace

void InstaPopUp::onFollow() {
    // Done before the checks, so the popup closes on every path, even without a controller.
    gameObject().SetActive(false);
    if (GameController::instance == nullptr) {
        engine::Log::Error(kLogSource, "no game controller: no page to open and no reward");
        return;
    }
    const configsetting& config = GameController::instance->ConfSetting;
    auto* opener = runtime().services().Get<platform::UrlOpener>();
    // A page that fails to open is only logged; the reward below is still paid.
    if (opener == nullptr || !opener->Open(config.followlink)) {
        engine::Log::Warning(kLogSource, "the follow page could not be opened");
    }
    // The download clamps it already; a configuration set any other way must not pay more.
    GameController::CollectCoins(std::clamp(config.followreward, 0, kMaxRemoteCoins));
    // Read after the payment, so the counter shows the new total.
    if (GameUIController::instance != nullptr) {
        GameUIController::instance->SetCoinsAmount(GameController::CoinsCount());
    }
}

void InstaPopUp::onClose() {
    gameObject().SetActive(false);
}

void InstaPopUp::OnEnable() {
    if (GameController::instance == nullptr || FollowText == nullptr) {
        return;
    }
    if (auto* label = FollowText->GetComponent<MirelText>()) {
        std::string text = GameController::instance->ConfSetting.followtext;
        // "Follow us$Get coins" becomes two lines. The work is done on a copy, leaving the
        // configuration's text intact.
        std::replace(text.begin(), text.end(), '$', '\n');
        label->SetText(std::move(text));
    }
}

}  // namespace game
