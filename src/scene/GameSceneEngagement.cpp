// The engagement popups on "EngagementCanvas", built from their descriptions: the prize wheel,
// the rating popup with its star row, the follow-us popup and the house ad; and the donation
// button in the HUD. Each starts closed.

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Animator.h"
#include "game/ads/AppodealIntrestitialManager.h"
#include "game/engagement/RateHelper.h"
#include "game/engagement/spinner.h"
#include "game/ui/InstaPopUp.h"
#include "scene/GameSceneParts.h"
#include "scene/UiBuilder.h"
#include "scene/UiHandlers.h"
#include "scene/UiLibrary.h"

namespace scene {

namespace {

void AddHandlers(UiHandlers& handlers, game::spinner& wheel, game::AppodealIntrestitialManager& ads) {
    handlers.Add("spinner.onSpinClick", [&wheel](engine::GameObject&) { wheel.onSpinClick(); });
    handlers.Add("spinner.onClose", [&wheel](engine::GameObject& panel) {
        wheel.onClose();
        // The wheel stands in for now and closes nothing itself.
        panel.SetActive(false);
    });
    handlers.Add("InstaPopUp.onFollow", UiHandlers::OnPanel(&game::InstaPopUp::onFollow, "InstaPopUp"));
    handlers.Add("InstaPopUp.onClose", UiHandlers::OnPanel(&game::InstaPopUp::onClose, "InstaPopUp"));
    handlers.Add("RateHelper.onYesButtonClick",
                 UiHandlers::OnPanel(&game::RateHelper::onYesButtonClick, "RateHelper"));
    handlers.Add("RateHelper.onNoButtonClick",
                 UiHandlers::OnPanel(&game::RateHelper::onNoButtonClick, "RateHelper"));
    handlers.Add("AppodealIntrestitialManager.OnAdsClick", [&ads](engine::GameObject&) { ads.OnAdsClick(); });
    handlers.Add("AppodealIntrestitialManager.OnCloseClick",
                 [&ads](engine::GameObject&) { ads.OnCloseClick(); });
    handlers.Add("popup.Close", [](engine::GameObject& panel) { panel.SetActive(false); });
}

// The panels' own components, and the row of stars lit by its animator.
void WirePopups(const UiBuilder& builder, game::spinner& wheel, game::AppodealIntrestitialManager& ads) {
    wheel.SpinnerPanel = builder.Panel("SpinnerPanel");
    ads.MirelAdsPopUp = builder.Panel("MirelAdsPopUp");
    ads.AdsImage = builder.Child("MirelAdsPopUp", "AdsImage");
    ads.AdsBtnText = builder.Child("MirelAdsPopUp", "OnAdsClick/AdsBtnText");
    if (engine::GameObject* follow = builder.Panel("InstaPopUp")) {
        follow->AddComponent<game::InstaPopUp>().FollowText = builder.Child("InstaPopUp", "FollowText");
    }
    if (engine::GameObject* rate = builder.Panel("RatePopup")) {
        rate->AddComponent<engine::Animator>();
        rate->AddComponent<game::RateHelper>();
    }
    if (engine::GameObject* stars = builder.Child("RatePopup", "animator")) {
        stars->AddComponent<engine::Animator>();
    }
}

}  // namespace

void BuildEngagementPopups(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    auto& wheel = scene.CreateGameObject("spinner").AddComponent<game::spinner>();
    auto& ads = *scene.FindObjectOfType<game::AppodealIntrestitialManager>(true);
    UiHandlers handlers;
    AddHandlers(handlers, wheel, ads);
    UiBuilder builder(scene, UiLibraryOf(parts), handlers, parts.persian);
    builder.BuildCanvas("EngagementCanvas");
    WirePopups(builder, wheel, ads);
    // The donation button stands in the HUD's top band under the settings button (described
    // with the HUD); every level start hides it.
    if (engine::Transform* donate = parts.hudCanvas->transform().Find("safeAreaPanel/Donate")) {
        ads.Donate = &donate->gameObject();
    }
}

}  // namespace scene
