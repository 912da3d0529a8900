// The engagement popups on "EngagementCanvas", built from their descriptions: the prize wheel,
// the rating popup with its star row, the follow-us popup and the house ad; and the donation
// button in the HUD. Each starts closed.

#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AppodealIntrestitialManager.h"
#include "game/engagement/PendingWheelPrize.h"
#include "game/engagement/RateHelper.h"
#include "game/engagement/WheelRules.h"
#include "game/engagement/spinner.h"
#include "game/ui/InstaPopUp.h"
#include "game/ui/MirelInputField.h"
#include "game/ui/MirelText.h"
#include "platform/BuildSettings.h"
#include "scene/GameSceneParts.h"
#include "scene/SceneWidgets.h"
#include "scene/UiBuilder.h"
#include "scene/UiHandlers.h"
#include "scene/UiLibrary.h"

namespace scene {

namespace {

void AddWheelHandlers(UiHandlers& handlers) {
    using game::spinner;
    handlers.Add("spinner.onSpinClick", UiHandlers::OnPanel(&spinner::onSpinClick, "spinner"));
    handlers.Add("spinner.onCloseButton", UiHandlers::OnPanel(&spinner::onCloseButton, "spinner"));
    handlers.Add("spinner.onRepeatClose", UiHandlers::OnPanel(&spinner::onRepeatClose, "spinner"));
    handlers.Add("spinner.NoInternet", UiHandlers::OnPanel(&spinner::NoInternet, "spinner"));
    handlers.Add("spinner.onPhoneClose", UiHandlers::OnPanel(&spinner::onPhoneClose, "spinner"));
    handlers.Add("spinner.onSendToServer", UiHandlers::OnPanel(&spinner::onSendToServer, "spinner"));
    handlers.Add("spinner.onNoNetClose", UiHandlers::OnPanel(&spinner::onNoNetClose, "spinner"));
}

void AddHandlers(UiHandlers& handlers, game::AppodealIntrestitialManager& ads) {
    AddWheelHandlers(handlers);
    handlers.Add("InstaPopUp.onFollow", UiHandlers::OnPanel(&game::InstaPopUp::onFollow, "InstaPopUp"));
    handlers.Add("InstaPopUp.onClose", UiHandlers::OnPanel(&game::InstaPopUp::onClose, "InstaPopUp"));
    handlers.Add("RateHelper.onYesButtonClick",
                 UiHandlers::OnPanel(&game::RateHelper::onYesButtonClick, "RateHelper"));
    handlers.Add("RateHelper.onNoButtonClick",
                 UiHandlers::OnPanel(&game::RateHelper::onNoButtonClick, "RateHelper"));
    handlers.Add("AppodealIntrestitialManager.OnAdsClick", [&ads](engine::GameObject&) { ads.OnAdsClick(); });
    handlers.Add("popup.Close", [](engine::GameObject& panel) { panel.SetActive(false); });
}

// The phone number as typed: a plain text in the field, never the bilingual label's conversion.
engine::InputField* WirePhoneField(engine::Scene& scene, engine::GameObject* field) {
    if (field == nullptr) {
        return nullptr;
    }
    auto& input = field->AddComponent<game::MirelInputField>();
    input.SetContentType(engine::ContentType::PhoneNumber);
    input.SetCharacterLimit(game::spinner::kPhoneNumberLimit);
    engine::RectTransform& rect = engine::CreateUIObject(scene, "Text", field);
    rect.Stretch();
    rect.SetSizeDelta({-20.0f, 0.0f});
    auto& typed = rect.gameObject().AddComponent<engine::Text>();
    typed.SetFontSize(30);
    typed.SetAlignment(engine::TextAnchor::MiddleCenter);
    typed.SetColor(widgets::colors::kInk);
    input.SetTextComponent(&typed);
    return &input;
}

// A progress bar the player cannot drag: the lock panel's way to the next free spin.
engine::Slider* WireProgressSlider(const UiBuilder& builder) {
    engine::GameObject* bar = builder.Child("SpinnerPanel", "LockPanel/Slider");
    if (bar == nullptr) {
        return nullptr;
    }
    auto& slider = bar->AddComponent<engine::Slider>();
    slider.SetInteractable(false);
    if (engine::GameObject* fill = builder.Child("SpinnerPanel", "LockPanel/Slider/Fill")) {
        slider.SetFillRect(fill->GetComponent<engine::RectTransform>());
    }
    slider.SetValueWithoutNotify(0.0f);
    return &slider;
}

game::MirelText* Label(const UiBuilder& builder, const std::string& path) {
    engine::GameObject* object = builder.Child("SpinnerPanel", path);
    return object != nullptr ? object->GetComponent<game::MirelText>() : nullptr;
}

// The wheel's component on its panel, whose every activation is an opening.
void WireWheel(const SceneParts& parts, const UiBuilder& builder) {
    engine::GameObject* panel = builder.Panel("SpinnerPanel");
    if (panel == nullptr) {
        return;
    }
    auto& wheel = panel->AddComponent<game::spinner>();
    if (const auto* settings = parts.scene.runtime().services().Get<platform::BuildSettings>()) {
        wheel.itemsUrl = settings->addresses.wheelItems;
        wheel.prizeUrl = platform::Address(settings->servers.prize, settings->paths.prize);
    }
    wheel.Spinner = builder.Child("SpinnerPanel", "Spinner");
    for (int i = 0; i < game::kWheelSegments; ++i) {
        wheel.ItemsList.push_back(builder.Child("SpinnerPanel", "Spinner/Segment" + std::to_string(i)));
    }
    wheel.Coin = widgets::colors::kGold;
    wheel.cash = widgets::colors::kGreen;
    wheel.phone = widgets::colors::kBlue;
    wheel.empty = widgets::colors::kLight;
    wheel.NoAds = widgets::colors::kOrange;
    wheel.WinText = builder.Child("SpinnerPanel", "WinText");
    wheel.LockPanel = builder.Child("SpinnerPanel", "LockPanel");
    wheel.slider = WireProgressSlider(builder);
    wheel.SpinText = Label(builder, "LockPanel/SpinText");
    wheel.SpinNumber = Label(builder, "LockPanel/SpinNumber");
    if (engine::GameObject* button = builder.Child("SpinnerPanel", "onSpinClick")) {
        wheel.SpinButton = button->GetComponent<engine::Button>();
    }
    wheel.BusyIndicator = builder.Child("SpinnerPanel", "BusyIndicator");
    wheel.NoNetPopUp = builder.Child("SpinnerPanel", "NoNetPopUp");
    wheel.PhoneNumber = builder.Child("SpinnerPanel", "PhoneNumber");
    wheel.PhoneNum = WirePhoneField(parts.scene, builder.Child("SpinnerPanel", "PhoneNumber/PhoneField"));
    wheel.PhoneError = builder.Child("SpinnerPanel", "PhoneError");
    wheel.Waiting = builder.Child("SpinnerPanel", "Waiting");
    wheel.Repeat = builder.Child("SpinnerPanel", "Repeat");
    wheel.RepeatDesc = Label(builder, "Repeat/RepeatDesc");
    for (engine::GameObject* animated : {wheel.WinText, wheel.BusyIndicator, wheel.Waiting}) {
        if (animated != nullptr) {
            animated->AddComponent<engine::Animator>();
        }
    }
    const UiTexts& texts = UiLibraryOf(parts).texts();
    wheel.SpinTextFormat = texts.Text("wheel.levelsLeft", "the wheel's lock panel");
    wheel.NoCycleText = texts.Text("wheel.noCycle", "the wheel's lock panel");
    wheel.RepeatDescFormat = texts.Text("wheel.reminder", "the wheel's reminder");
    // A prize the last run drew but did not grant is settled once "Game" has started.
    parts.scene.CreateGameObject("PendingWheelPrize").AddComponent<game::PendingWheelPrize>().SpinnerPanel =
        panel;
}

// The panels' own components, and the row of stars lit by its animator.
void WirePopups(const SceneParts& parts, const UiBuilder& builder) {
    WireWheel(parts, builder);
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
    auto& ads = *scene.FindObjectOfType<game::AppodealIntrestitialManager>(true);
    UiHandlers handlers;
    AddHandlers(handlers, ads);
    UiBuilder builder(scene, UiLibraryOf(parts), handlers, parts.persian);
    builder.BuildCanvas("EngagementCanvas");
    WirePopups(parts, builder);
    // The donation button stands in the HUD's top band under the settings button (described
    // with the HUD); every level start hides it.
    if (engine::Transform* donate = parts.hudCanvas->transform().Find("safeAreaPanel/Donate")) {
        ads.Donate = &donate->gameObject();
    }
}

}  // namespace scene
