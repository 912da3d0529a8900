// The HUD's popups, on the HUD canvas above its buttons: the extra-limit shop with its button
// and the not-enough-coins popup, the gift code, coins added and no connection. Each starts
// closed.

#include "app/GameSceneParts.h"
#include "app/SceneWidgets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/engagement/GiftCodeHandler.h"
#include "game/level/ExtraLimit.h"
#include "game/level/noCoin.h"
#include "game/ui/GameUIController.h"
#include "game/ui/HudBands.h"
#include "game/ui/MirelInputField.h"
#include "game/ui/MirelText.h"

namespace app {

using engine::Vector2;
using widgets::Place;
namespace colors = widgets::colors;

namespace {

// Made on the HUD canvas rather than inside the shop popup, so switching the shop off does not
// take this one with it. The caller keeps the returned object in the shop's PopUpNoCoin.
engine::GameObject& AddNoCoinPopup(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& popup = widgets::AddPopup(scene, "PopUpNoCoin", *parts.hudCanvas, {400.0f, 260.0f});
    auto& component = popup.AddComponent<game::noCoin>();
    widgets::AddPopupTitle(scene, popup, "سکه کافی نیست|Not enough coins");
    widgets::AddIcon(scene, "CoinIcon", popup, {{0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f}}, "coin");
    // The handler goes through the noCoin component instead of switching the object off here. The
    // component sits on the same popup that holds the button.
    widgets::AddButton(scene, "onclose", popup, {{0.5f, 0.0f}, {0.0f, 50.0f}, {200.0f, 64.0f}}, colors::kBlue,
                       "باشه|OK", [&component] { component.onclose(); });
    return popup;
}

// The button beside the limit panel, on its reading end: it only opens the shop. It stands in
// the top band, made before any popup, so the popups' backdrops dim it; on a wide canvas it
// moves up into the first row with the limit panel.
void AddExtraLimitButton(SceneParts& parts, engine::GameObject& shop) {
    // The limit panel's reading end is to its right in English and to its left in Persian, so one
    // sign mirrors both the narrow and the wide position.
    const float inward = parts.persian ? -1.0f : 1.0f;
    const Vector2 narrow{inward * hud::kExtraBesideLimit, hud::kLimitRowY};
    engine::Button& open =
        widgets::AddButton(parts.scene, "ExtraLimitButton", parts.hud->safeAreaPanel->gameObject(),
                           {{0.5f, 1.0f}, narrow, {100.0f, 44.0f}}, colors::kGreen, "+ بیشتر|+ More",
                           [&shop] { shop.SetActive(true); });
    // An entry holds the narrow anchor and position, then the wide ones. The narrow pair has to
    // repeat the place given to AddButton above. The wide anchor is the edge where reading starts:
    // in Persian x = 1 with a negative offset, so the button is measured leftward from the right
    // edge, as the limit panel is.
    parts.bands->moving.push_back({open.gameObject().GetComponent<engine::RectTransform>(),
                                   {0.5f, 1.0f},
                                   narrow,
                                   {parts.persian ? 1.0f : 0.0f, 1.0f},
                                   {inward * hud::kWideExtraCentre, hud::kTopRowY}});
    // Starts hidden; the HUD keeps the pointer so that the button can be switched on later.
    open.gameObject().SetActive(false);
    parts.hud->ExtraLimitButton = &open.gameObject();
}

// The shop for extra moves or time: the HUD's extra-limit button opens it; it lays itself out
// for the level when it opens.
void AddExtraLimit(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& popup = widgets::AddPopup(scene, "ExtraLimit", *parts.hudCanvas, {420.0f, 380.0f});
    // The popup has to exist first, because the button's handler keeps a reference to it. The
    // button still lies beneath the popup: its parent, the top band, was made earlier.
    AddExtraLimitButton(parts, popup);
    auto& shop = popup.AddComponent<game::ExtraLimit>();
    widgets::AddPopupTitle(scene, popup, "وقت یا حرکت بیشتر|More moves or time");
    widgets::AddCloseButton(scene, "Close", popup, parts.persian, [&popup] { popup.SetActive(false); });

    // The move and time variants share these two places, so only one label and one icon should be
    // active at a time. Measured from the popup's centre, the icon spans x -138 to -82 and the
    // label -70 to 130, which leaves 12 units between them.
    const Place offer{{0.5f, 0.5f}, {30.0f, 40.0f}, {200.0f, 64.0f}};
    const Place icon{{0.5f, 0.5f}, {-110.0f, 40.0f}, {56.0f, 56.0f}};
    shop.ExtraMove = &widgets::AddLabel(scene, "ExtraMove", popup, offer, "", 40, colors::kInk,
                                        engine::TextAnchor::MiddleCenter, true)
                          .gameObject();
    shop.ExtraTime = &widgets::AddLabel(scene, "ExtraTime", popup, offer, "", 40, colors::kInk,
                                        engine::TextAnchor::MiddleCenter, true)
                          .gameObject();
    shop.MoveIcon = &widgets::AddIcon(scene, "MoveIcon", popup, icon, "moves").gameObject();
    shop.TimeIcon = &widgets::AddIcon(scene, "TimeIcon", popup, icon, "clock").gameObject();

    // The caption is empty because the coin icon and the CoinCount label, both children of the
    // button, take its place.
    engine::Button& buy =
        widgets::AddButton(scene, "onClick", popup, {{0.5f, 0.0f}, {0.0f, 70.0f}, {240.0f, 80.0f}},
                           colors::kGreen, "", [&shop] { shop.onClick(); });
    widgets::AddIcon(scene, "CoinIcon", buy.gameObject(), {{0.5f, 0.5f}, {-50.0f, 0.0f}, {44.0f, 44.0f}},
                     "coin");
    shop.CoinCount = &widgets::AddLabel(scene, "CoinCount", buy.gameObject(),
                                        {{0.5f, 0.5f}, {24.0f, 0.0f}, {110.0f, 60.0f}}, "", 34,
                                        colors::kLight, engine::TextAnchor::MiddleCenter, true)
                          .gameObject();
    // Made after the shop popup so that it lies above it when both are open.
    shop.PopUpNoCoin = &AddNoCoinPopup(parts);
}

// The code field is built from two objects: a panel carrying the input component and a label
// inside it for the typed text. Closing goes through the HUD, submitting through the
// GiftCodeHandler on the popup.
void AddGiftPopup(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    game::GameUIController& hud = *parts.hud;
    engine::GameObject& popup = widgets::AddPopup(scene, "GiftPopup", *parts.hudCanvas, {440.0f, 360.0f});
    auto& handler = popup.AddComponent<game::GiftCodeHandler>();
    widgets::AddPopupTitle(scene, popup, "کد هدیه|Gift code");
    widgets::AddCloseButton(scene, "CloseGift", popup, parts.persian, [&hud] { hud.CloseGift(); });

    engine::Image& field = widgets::AddPanel(scene, "CodeField", popup,
                                             {{0.5f, 0.5f}, {0.0f, 30.0f}, {360.0f, 64.0f}}, colors::kLight);
    auto& input = field.gameObject().AddComponent<game::MirelInputField>();
    game::MirelText& typed =
        widgets::AddLabel(scene, "Text", field.gameObject(), {{0.5f, 0.5f}, {0.0f, 0.0f}, {340.0f, 56.0f}},
                          "", 30, colors::kInk);
    // Ties the input to its label; the two are separate components on separate objects, and
    // nothing else here connects them.
    input.SetTextComponent(&typed);
    // Empty at first. It sits between the field and the submit button: the field ends 2 units
    // below the popup's centre and the message starts 10 below.
    handler.ErrorMessage =
        &widgets::AddLabel(scene, "ErrorMessage", popup, {{0.5f, 0.5f}, {0.0f, -30.0f}, {380.0f, 40.0f}}, "",
                           22, colors::kRed)
             .gameObject();
    // The handler is given the whole field object, the one carrying the MirelInputField, not the
    // text. Capturing this local by reference is sound because it is itself a reference: the
    // lambda refers to the game object, which outlives this function. A local pointer or value
    // would have to be captured by copy.
    engine::GameObject& textElement = field.gameObject();
    widgets::AddButton(scene, "onSubmitClick", popup, {{0.5f, 0.0f}, {0.0f, 60.0f}, {220.0f, 70.0f}},
                       colors::kGreen, "ثبت|Submit",
                       [&handler, &textElement] { handler.onSubmitClick(&textElement); });
    hud.GiftPopup = &popup;
}

// The button calls the HUD, which finds the popup through the AddedCoin pointer set at the end.
// That pointer is needed only at the time of a press, so setting it after the button is fine.
void AddCoinsAddedPopup(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    game::GameUIController& hud = *parts.hud;
    engine::GameObject& popup = widgets::AddPopup(scene, "AddedCoin", *parts.hudCanvas, {380.0f, 300.0f});
    widgets::AddPopupTitle(scene, popup, "سکه گرفتی!|Coins added!");
    widgets::AddIcon(scene, "CoinIcon", popup, {{0.5f, 0.5f}, {0.0f, 10.0f}, {80.0f, 80.0f}}, "coin");
    widgets::AddButton(scene, "closeRewardPopUp", popup, {{0.5f, 0.0f}, {0.0f, 50.0f}, {200.0f, 64.0f}},
                       colors::kGreen, "عالی|Great", [&hud] { hud.closeRewardPopUp(); });
    hud.AddedCoin = &popup;
}

void AddNoInternetPanel(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& popup = widgets::AddPopup(scene, "NoInternet", *parts.hudCanvas, {400.0f, 260.0f});
    popup.AddComponent<engine::Animator>();
    widgets::AddPopupTitle(scene, popup, "اینترنت وصل نیست|No connection");
    widgets::AddLabel(scene, "Message", popup, {{0.5f, 0.5f}, {0.0f, -10.0f}, {360.0f, 60.0f}},
                      "ویدیویی نیست، بعدا امتحان کن|No video now, try again later", 22, colors::kInk);
    // Another name for the popup, used by the close handler, which switches the object off
    // directly without a HUD method.
    engine::GameObject& panel = popup;
    widgets::AddButton(scene, "Close", popup, {{0.5f, 0.0f}, {0.0f, 50.0f}, {200.0f, 64.0f}}, colors::kBlue,
                       "باشه|OK", [&panel] { panel.SetActive(false); });
    parts.hud->NoInternet = &popup;
}

}  // namespace

// Runs last in BuildHud, since it relies on what the earlier steps leave in the parts: the HUD
// canvas, the HUD component with its safeAreaPanel, and the bands. AddExtraLimit uses all of these
// at once, so calling it before AddTopBar would dereference an unset panel. The order here is also
// the stacking order on the canvas: a popup made later lies above those made before it.
void BuildHudPopups(SceneParts& parts) {
    AddExtraLimit(parts);
    AddGiftPopup(parts);
    AddCoinsAddedPopup(parts);
    AddNoInternetPanel(parts);
}

}  // namespace app
