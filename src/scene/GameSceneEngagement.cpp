// The engagement popups on "EngagementCanvas", built from their descriptions: the prize wheel,
// the rating popup with its star row, the follow-us popup and the house ad; and the donation
// button in the HUD. Each starts closed.

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/BuiltinAnimationClips.h"
#include "engine/ui/Button.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AppodealIntrestitialManager.h"
#include "game/engagement/ActiveRate.h"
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
#include "scene/UiTexts.h"

#include <iterator>
#include <string>

namespace scene {

namespace {

// Registers the wheel's button handlers by name. The compiler checks the member pointers but not
// the strings, so renaming a method leaves its string behind and the two have to be changed
// together.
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

// Gathers the handlers for this canvas's buttons before it is built. Most go through OnPanel() to
// a component that is added to its panel only later, in WirePopups(); they are registered as a
// method and a component name, with no object yet.
void AddHandlers(UiHandlers& handlers, game::AppodealIntrestitialManager& ads) {
    AddWheelHandlers(handlers);
    handlers.Add("InstaPopUp.onFollow", UiHandlers::OnPanel(&game::InstaPopUp::onFollow, "InstaPopUp"));
    handlers.Add("InstaPopUp.onClose", UiHandlers::OnPanel(&game::InstaPopUp::onClose, "InstaPopUp"));
    handlers.Add("RateHelper.onYesButtonClick",
                 UiHandlers::OnPanel(&game::RateHelper::onYesButtonClick, "RateHelper"));
    handlers.Add("RateHelper.onClose", UiHandlers::OnPanel(&game::RateHelper::onClose, "RateHelper"));
    // The ads manager is an object found in the scene, not a component of the popup, so these two
    // handlers ignore the panel they are given and hold the manager by reference. It has to live
    // as long as the buttons can be pressed.
    handlers.Add("AppodealIntrestitialManager.OnAdsClick", [&ads](engine::GameObject&) { ads.OnAdsClick(); });
    handlers.Add("AppodealIntrestitialManager.OnCloseClick",
                 [&ads](engine::GameObject&) { ads.OnCloseClick(); });
    // Needs no component at all: it switches off whichever panel it is handed.
    handlers.Add("popup.Close", [](engine::GameObject& panel) { panel.SetActive(false); });
}

using StarHandler = void (game::RateHelper::*)();
// The order ties each star to its handler: star 1 reads entry 0 and star 5 reads entry 4.
constexpr StarHandler kDownOnStar[] = {
    &game::RateHelper::onTouchDownStar1, &game::RateHelper::onTouchDownStar2,
    &game::RateHelper::onTouchDownStar3, &game::RateHelper::onTouchDownStar4,
    &game::RateHelper::onTouchDownStar5};
// Read with the same index as kDownOnStar, so both tables need the same order and length.
constexpr StarHandler kEnterOnStar[] = {
    &game::RateHelper::onTouchEnterStar1, &game::RateHelper::onTouchEnterStar2,
    &game::RateHelper::onTouchEnterStar3, &game::RateHelper::onTouchEnterStar4,
    &game::RateHelper::onTouchEnterStar5};

// The star row's pointer triggers: a press or release anywhere on the row is a touch down or up;
// a press on a star also chooses it, and the held pointer coming onto a star slides to it.
void WireStarRow(engine::GameObject& row, game::RateHelper& rate) {
    // Invisible, so that a press between two stars lands on the row too.
    row.AddComponent<engine::Image>().SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    // The listeners below hold the RateHelper by reference; it sits on the popup this row is part
    // of.
    auto& rowTrigger = row.AddComponent<engine::EventTrigger>();
    rowTrigger.On(engine::PointerEventType::Down).AddListener([&rate](const engine::PointerEvent&) {
        rate.onTouchDown();
    });
    rowTrigger.On(engine::PointerEventType::Up).AddListener([&rate](const engine::PointerEvent&) {
        rate.onTouchUp();
    });
    // Raising kStars without adding handlers stops the build here instead of letting the loop read
    // past the table.
    static_assert(std::size(kDownOnStar) == game::RateHelper::kStars);
    for (int star = 1; star <= game::RateHelper::kStars; ++star) {
        engine::Transform* found = row.transform().Find("Star" + std::to_string(star));
        // A star missing from the description is skipped, and the others keep their own numbers
        // and handlers.
        if (found == nullptr) {
            continue;
        }
        engine::GameObject& object = found->gameObject();
        auto* image = object.GetComponent<engine::Image>();
        if (image != nullptr) {
            // The image has to take raycasts for the pointer to meet the star itself and not only
            // the row behind it. Each star starts dim.
            image->SetRaycastTarget(true);
            image->SetColor(engine::kStarDim);
        }
        auto& trigger = object.AddComponent<engine::EventTrigger>();
        // Picked out here so that the listeners copy the member pointers; the loop's counter is
        // gone by the time a press comes.
        const auto down = kDownOnStar[star - 1];
        const auto enter = kEnterOnStar[star - 1];
        trigger.On(engine::PointerEventType::Down).AddListener([&rate, down](const engine::PointerEvent&) {
            // The general touch down is reported before the choice: a press on star 3 calls
            // onTouchDown() and then onTouchDownStar3().
            rate.onTouchDown();
            (rate.*down)();
        });
        trigger.On(engine::PointerEventType::Up).AddListener([&rate](const engine::PointerEvent&) {
            rate.onTouchUp();
        });
        // Coming onto a star reports no new touch down: a press on star 2 that slides to star 4
        // gives one touch down, then onTouchEnterStar4().
        trigger.On(engine::PointerEventType::Enter).AddListener([&rate, enter](const engine::PointerEvent&) {
            (rate.*enter)();
        });
    }
}

// Puts a RateHelper on the rating popup and fills its fields with objects the builder has made,
// looked up by panel and child name. It therefore has to run after BuildCanvas(). The star row is
// wired last, with listeners that call back into the same RateHelper.
void WireRatePopup(const UiBuilder& builder, const UiTexts& texts, engine::GameObject& popup) {
    auto& rate = popup.AddComponent<game::RateHelper>();
    // This animator belongs to the whole popup and is shared with the trigger below as its
    // RateAnimator; the field called animator is a second one, on the star row.
    rate.CloseAnimator = &popup.AddComponent<engine::Animator>();
    rate.YesButton = builder.Child("RatePopup", "YesButton");
    rate.Emoji1 = builder.Child("RatePopup", "Emoji1");
    rate.Emoji2 = builder.Child("RatePopup", "Emoji2");
    rate.Emoji3 = builder.Child("RatePopup", "Emoji3");
    rate.Emoji4 = builder.Child("RatePopup", "Emoji4");
    rate.Emoji5 = builder.Child("RatePopup", "Emoji5");
    rate.Comment = builder.Child("RatePopup", "Comment");
    // Child() gives null for an object the description lacks, so it is checked before its
    // component is asked for.
    if (engine::GameObject* question = builder.Child("RatePopup", "RatingDesc")) {
        rate.RatingDesc = question->GetComponent<game::MirelText>();
    }
    for (int star = 1; star <= game::RateHelper::kStars; ++star) {
        // The texts count from 1 and the list from 0: "rate.comment1" fills entry 0 and
        // "rate.comment5" entry 4.
        const std::string id = "rate.comment" + std::to_string(star);
        rate.listOfComment[static_cast<std::size_t>(star - 1)] = texts.Text(id, "RatePopup comments");
    }
    if (engine::GameObject* row = builder.Child("RatePopup", "animator")) {
        rate.animator = &row->AddComponent<engine::Animator>();
        WireStarRow(*row, rate);
    }
    // The popup is its own canvas's only rating object: the trigger shows the popup and plays
    // its "Show" on the popup's animator, as the popup itself does.
    if (game::ActiveRate* trigger = game::ActiveRate::instance) {
        // Without a trigger in the scene the popup is still complete; it is only not linked to
        // one.
        trigger->RatePopup = &popup;
        trigger->RateAnimator = rate.CloseAnimator;
    }
}

// The phone number as typed: a plain text in the field, never the bilingual label's conversion.
engine::InputField* WirePhoneField(engine::Scene& scene, engine::GameObject* field) {
    // Null is handed on, so the wheel's PhoneNum is null when the description has no phone field.
    if (field == nullptr) {
        return nullptr;
    }
    auto& input = field->AddComponent<game::MirelInputField>();
    input.SetContentType(engine::ContentType::PhoneNumber);
    input.SetCharacterLimit(game::spinner::kPhoneNumberLimit);
    // The description gives only the field; the label that shows the typed number is made here as
    // its child. It spans the field less 20 units of width, so a field 300 wide leaves 280 for the
    // text.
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
    // The slider component is added here to a bar that comes from the description; null is
    // returned when there is no such bar.
    engine::GameObject* bar = builder.Child("SpinnerPanel", "LockPanel/Slider");
    if (bar == nullptr) {
        return nullptr;
    }
    auto& slider = bar->AddComponent<engine::Slider>();
    slider.SetInteractable(false);
    // The fill is optional: without it the slider still works as a value but has no part to
    // resize.
    if (engine::GameObject* fill = builder.Child("SpinnerPanel", "LockPanel/Slider/Fill")) {
        slider.SetFillRect(fill->GetComponent<engine::RectTransform>());
    }
    // The bar starts empty, and setting it this way raises no change event.
    slider.SetValueWithoutNotify(0.0f);
    return &slider;
}

// Finds a label by its path under SpinnerPanel. Null means either that the object is missing or
// that it carries no MirelText, so the wheel's label fields may be null.
game::MirelText* Label(const UiBuilder& builder, const std::string& path) {
    engine::GameObject* object = builder.Child("SpinnerPanel", path);
    return object != nullptr ? object->GetComponent<game::MirelText>() : nullptr;
}

// The wheel's component on its panel, whose every activation is an opening.
void WireWheel(const SceneParts& parts, const UiBuilder& builder) {
    engine::GameObject* panel = builder.Panel("SpinnerPanel");
    // Without the panel there is no wheel, and the early return also leaves out the
    // PendingWheelPrize object made at the end.
    if (panel == nullptr) {
        return;
    }
    auto& wheel = panel->AddComponent<game::spinner>();
    // The build settings are an optional service; without them both addresses keep the component's
    // own defaults. The item address is used whole, while the prize address is put together from a
    // server and a path.
    if (const auto* settings = parts.scene.runtime().services().Get<platform::BuildSettings>()) {
        wheel.itemsUrl = settings->addresses.wheelItems;
        wheel.prizeUrl = platform::Address(settings->servers.prize, settings->paths.prize);
    }
    wheel.Spinner = builder.Child("SpinnerPanel", "Spinner");
    for (int i = 0; i < game::kWheelSegments; ++i) {
        // Entry i has to be segment i. A missing segment is still added, as null, so the ones
        // after it keep their places.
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
    // The button object carries its handler's name, which is why the path reads like a method.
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
    // These three get an animator of their own, each only if the description has it.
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
void WirePopups(const SceneParts& parts, const UiBuilder& builder, const UiTexts& texts,
                game::AppodealIntrestitialManager& ads) {
    // Each popup is wired separately, so a panel missing from the description leaves the others
    // working.
    WireWheel(parts, builder);
    // The ads manager already exists in the scene, so it only receives references here, while the
    // other popups get a new component on their panel.
    ads.MirelAdsPopUp = builder.Panel("MirelAdsPopUp");
    ads.AdsImage = builder.Child("MirelAdsPopUp", "AdsImage");
    ads.AdsBtnText = builder.Child("MirelAdsPopUp", "OnAdsClick/AdsBtnText");
    if (engine::GameObject* follow = builder.Panel("InstaPopUp")) {
        follow->AddComponent<game::InstaPopUp>().FollowText = builder.Child("InstaPopUp", "FollowText");
    }
    if (engine::GameObject* rate = builder.Panel("RatePopup")) {
        WireRatePopup(builder, texts, *rate);
    }
}

}  // namespace

// Builds "EngagementCanvas" and links its popups to the game. The order matters: the builder takes
// the filled handler list, BuildCanvas() makes the objects, and only then can WirePopups() look
// them up. The scene must already hold the ads manager, and the parts the HUD canvas, so this runs
// after the world and the HUD are built.
void BuildEngagementPopups(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    auto& ads = *scene.FindObjectOfType<game::AppodealIntrestitialManager>(true);
    UiHandlers handlers;
    AddHandlers(handlers, ads);
    UiBuilder builder(scene, UiLibraryOf(parts), handlers, parts.persian);
    engine::GameObject* canvas = builder.BuildCanvas("EngagementCanvas");
    WirePopups(parts, builder, UiLibraryOf(parts).texts(), ads);
    if (game::ActiveRate::instance != nullptr) {
        // The trigger is reached through its class-wide instance; when there is none, the canvas
        // stands without this link.
        game::ActiveRate::instance->RateCanvas = canvas;
        if (engine::GameObject* follow = builder.Panel("InstaPopUp")) {
            // Set only when the panel was built, so a missing one does not overwrite the field
            // with null.
            game::ActiveRate::instance->InstaPopup = follow;
        }
    }
    // The donation button stands in the HUD's top band under the settings button (described
    // with the HUD); every level start hides it.
    if (engine::Transform* donate = parts.hudCanvas->transform().Find("safeAreaPanel/Donate")) {
        // The button belongs to the HUD's canvas, so it is found by its path there and not through
        // this builder. If the HUD has no such button, the manager's field stays as it was.
        ads.Donate = &donate->gameObject();
    }
}

}  // namespace scene
