// The engagement popups on the popup canvas: the prize wheel, the rating popup with its star
// row, the follow-us popup and the house ad with the donation button. Each starts closed.

#include "app/GameSceneParts.h"
#include "app/SceneWidgets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AppodealIntrestitialManager.h"
#include "game/core/GameController.h"
#include "game/engagement/RateHelper.h"
#include "game/engagement/spinner.h"
#include "game/ui/InstaPopUp.h"
#include "game/ui/MirelText.h"

namespace app {

using engine::Vector2;
using widgets::Place;
namespace colors = widgets::colors;

namespace {

// Builds the wheel's popup and links it both ways: the buttons call the wheel, and the wheel is
// given the panel.
void AddPrizeWheel(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& panel =
        widgets::AddPopup(scene, "SpinnerPanel", *parts.popupCanvas, {480.0f, 640.0f});
    // The component sits on an object of its own and not on the panel, so hiding the panel does
    // not deactivate it.
    auto& wheel = scene.CreateGameObject("spinner").AddComponent<game::spinner>();
    widgets::AddPopupTitle(scene, panel, "گردونه شانس|Prize wheel");
    widgets::AddPanel(scene, "Spinner", panel, {{0.5f, 0.5f}, {0.0f, 30.0f}, {380.0f, 380.0f}},
                      colors::kGold);
    // The captured names are themselves references, so the callback holds the scene's component
    // and not a local of this function. It stays valid for as long as that component exists.
    widgets::AddButton(scene, "onSpinClick", panel, {{0.5f, 0.0f}, {0.0f, 70.0f}, {240.0f, 80.0f}},
                       colors::kGreen, "بچرخان|Spin", [&wheel] { wheel.onSpinClick(); });
    widgets::AddButton(scene, "onClose", panel, {{1.0f, 1.0f}, {-30.0f, -30.0f}, {48.0f, 48.0f}},
                       colors::kRed, "x", [&wheel, &panel] {
                           wheel.onClose();
                           // The wheel stands in for now and closes nothing itself.
                           panel.SetActive(false);
                       });
    wheel.SpinnerPanel = &panel;
}

// Here the component sits on the popup itself, and both buttons just forward to it; closing is
// left to its onClose.
void AddFollowPopup(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& popup = widgets::AddPopup(scene, "InstaPopUp", *parts.popupCanvas, {440.0f, 360.0f});
    auto& follow = popup.AddComponent<game::InstaPopUp>();
    // The label starts empty, and the component receives its game object rather than the label, so
    // the text can be filled in later.
    follow.FollowText =
        &widgets::AddLabel(scene, "FollowText", popup, {{0.5f, 0.5f}, {0.0f, 40.0f}, {400.0f, 160.0f}}, "",
                           26, colors::kInk)
             .gameObject();
    widgets::AddButton(scene, "onFollow", popup, {{0.5f, 0.0f}, {0.0f, 70.0f}, {240.0f, 76.0f}},
                       colors::kGreen, "دنبال کن|Follow", [&follow] { follow.onFollow(); });
    widgets::AddButton(scene, "onClose", popup, {{1.0f, 1.0f}, {-30.0f, -30.0f}, {48.0f, 48.0f}},
                       colors::kRed, "x", [&follow] { follow.onClose(); });
}

// The rating popup: a row of five stars ("Star1".."Star5", lit by the row's animator), the
// comment under them and the two answers.
void AddRatePopup(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& popup = widgets::AddPopup(scene, "RatePopup", *parts.popupCanvas, {460.0f, 400.0f});
    // This animator belongs to the popup as a whole; the star row below gets a second one of its
    // own.
    popup.AddComponent<engine::Animator>();
    auto& rate = popup.AddComponent<game::RateHelper>();
    widgets::AddPopupTitle(scene, popup, "به بازی امتیاز بده|Rate the game");
    engine::GameObject& stars =
        widgets::AddGroup(scene, "animator", popup, {{0.5f, 0.5f}, {0.0f, 40.0f}, {400.0f, 70.0f}})
            .gameObject();
    stars.AddComponent<engine::Animator>();
    // Star 3 is always in the middle and neighbours are 76 apart, 12 more than a star's width.
    // Star 1 lands at (1 - 3) * 76 = -152 in English and at (3 - 1) * 76 = 152 in Persian.
    for (int star = 1; star <= 5; ++star) {
        // Persian counts the stars from the right.
        const float x = (parts.persian ? 3.0f - star : star - 3.0f) * 76.0f;
        // The number in the name is the star's rank, not its place from the left, so code that
        // finds stars by name works the same in both languages.
        widgets::AddIcon(scene, "Star" + std::to_string(star), stars,
                         {{0.5f, 0.5f}, {x, 0.0f}, {64.0f, 64.0f}}, "star");
    }
    widgets::AddLabel(scene, "Comment", popup, {{0.5f, 0.5f}, {0.0f, -30.0f}, {400.0f, 44.0f}}, "", 24,
                      colors::kInk);
    // The confirming button stands on the left in English and on the right in Persian, and the
    // other takes the mirrored place through -yesX. With widths of 160 and centres 190 apart, 30
    // remain between them.
    const float yesX = parts.persian ? 95.0f : -95.0f;
    widgets::AddButton(scene, "onYesButtonClick", popup, {{0.5f, 0.0f}, {yesX, 60.0f}, {160.0f, 70.0f}},
                       colors::kGreen, "ثبت|Rate", [&rate] { rate.onYesButtonClick(); });
    widgets::AddButton(scene, "onNoButtonClick", popup, {{0.5f, 0.0f}, {-yesX, 60.0f}, {160.0f, 70.0f}},
                       colors::kRed, "بعدا|Later", [&rate] { rate.onNoButtonClick(); });
}

// The house ad's popup, and the donation button in the HUD's top band under the settings
// button, which every level start hides.
void AddHouseAd(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    // The result is dereferenced at once, so the ad manager must already be in the scene when this
    // runs.
    auto& ads = *scene.FindObjectOfType<game::AppodealIntrestitialManager>(true);
    engine::GameObject& popup =
        widgets::AddPopup(scene, "MirelAdsPopUp", *parts.popupCanvas, {460.0f, 620.0f});
    widgets::AddPanel(scene, "AdsImage", popup, {{0.5f, 0.5f}, {0.0f, 50.0f}, {420.0f, 420.0f}},
                      colors::kLight);
    // The button's own caption stays empty; the named label added inside it next carries the text,
    // so it can be found and changed for each ad.
    engine::Button& install =
        widgets::AddButton(scene, "OnAdsClick", popup, {{0.5f, 0.0f}, {0.0f, 60.0f}, {300.0f, 80.0f}},
                           colors::kGreen, "", [&ads] { ads.OnAdsClick(); });
    widgets::AddLabel(scene, "AdsBtnText", install.gameObject(),
                      {{0.5f, 0.5f}, {0.0f, 0.0f}, {280.0f, 70.0f}}, "", 28, colors::kLight,
                      engine::TextAnchor::MiddleCenter, true);
    // Closing only hides the popup and does not tell the ad manager.
    widgets::AddButton(scene, "Close", popup, {{1.0f, 1.0f}, {-30.0f, -30.0f}, {48.0f, 48.0f}}, colors::kRed,
                       "x", [&popup] { popup.SetActive(false); });

    // Copied to a local so that the callback can capture the pointer by value; it is first
    // followed when the button is clicked.
    game::GameController* controller = parts.gameController;
    // The horizontal anchor: 1 is the right edge and 0 the left. The offset below changes sign
    // with it, so the button lies 56 inward from whichever edge is used.
    const float side = parts.persian ? 1.0f : 0.0f;
    engine::GameObject& donate =
        widgets::AddButton(scene, "Donate", *parts.hudCanvas,
                           {{side, 1.0f}, {parts.persian ? -56.0f : 56.0f, -110.0f}, {96.0f, 40.0f}},
                           colors::kGold, "حمایت|Support", [controller] { controller->OnDonateClick(); })
            .gameObject();
    // Hidden from the start, then handed to the ad manager, which needs the pointer to reach the
    // button later.
    donate.SetActive(false);
    ads.Donate = &donate;
}

}  // namespace

// Needs popupCanvas and hudCanvas already set in parts: every helper dereferences the first, and
// AddHouseAd the second as well.
void BuildEngagementPopups(SceneParts& parts) {
    AddPrizeWheel(parts);
    AddFollowPopup(parts);
    AddRatePopup(parts);
    AddHouseAd(parts);
}

}  // namespace app
