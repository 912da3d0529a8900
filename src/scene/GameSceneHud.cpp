// The HUD of the "Game" scene (GameUIController on the canvas "Canvas"), built from its
// description (assets/ui/game.json): the bar at the top (settings, level label, coins, progress
// bar, limit panel), the row of buttons at the bottom (skip and replay sliding in and out at the
// edges, gift, free coins, shop), the shop hint and the hidden developer panel. What stays here
// is the behaviour: the handlers the buttons name, the components and their fields, the slides'
// starting places, and the bands the HUD keeps to in each arrangement. The HUD's own popups are
// built after it on the same canvas (GameSceneHudPopups.cpp), so they draw over it.

#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/BuiltinAnimationClips.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/level/KeyboardPlay.h"
#include "game/level/MoveUndo.h"
#include "game/level/Targetpanel.h"
#include "game/ui/GameUIController.h"
#include "game/ui/HudBands.h"
#include "game/ui/ImageSwitcher.h"
#include "game/ui/MirelText.h"
#include "game/ui/OpenURL.h"
#include "game/ui/ProgressController.h"
#include "game/ui/SoundSwitches.h"
#include "game/ui/settingpanel.h"
#include "kit/UICanvasAbstract.h"
#include "kit/UIController.h"
#include "platform/BuildSettings.h"
#include "scene/GameSceneContext.h"
#include "scene/GameSceneObjects.h"
#include "scene/GameSceneParts.h"
#include "scene/SceneWidgets.h"
#include "scene/UiBuilder.h"
#include "scene/UiHandlers.h"
#include "scene/UiLibrary.h"

namespace scene {

namespace {

// The top band's height in its two rows (the description's "safeAreaPanel") and in the one row
// of a wide canvas; on a wide canvas the bottom row's buttons stand in two columns in the bottom
// corners, each as wide as its widest button, with the screen's margin beside it.
constexpr float kWideTopBand = 90.0f;
constexpr float kEdgeMargin = 10.0f;
constexpr float kColumnWidth = 124.0f;

// Components the handlers call that are made after the buttons: the drawer's, on its described
// holder, and the extra-limit popup, built after the HUD so that it draws over it.
struct LaterTargets {
    game::settingpanel* settings = nullptr;
    engine::GameObject* extraLimit = nullptr;
    game::OpenURL* privacy = nullptr;
    game::SoundSwitches* soundSwitches = nullptr;
};

void AddHandlers(UiHandlers& handlers, game::GameUIController& hud, game::GameController* controller,
                 game::MoveUndo* undo, const std::shared_ptr<LaterTargets>& later) {
    using Hud = game::GameUIController;
    handlers.AddMethods<Hud>(hud, {
                                      {"GameUIController.ReplayButton", &Hud::ReplayButton},
                                      {"GameUIController.SkipButton", &Hud::SkipButton},
                                      {"GameUIController.GiftButton", &Hud::GiftButton},
                                      {"GameUIController.ShopButton", &Hud::ShopButton},
                                      {"GameUIController.WatchVideo", &Hud::WatchVideo},
                                      {"GameUIController.TutButton", &Hud::TutButton},
                                      {"GameUIController.FirstLevelButton", &Hud::FirstLevelButton},
                                      {"GameUIController.Previous10Level", &Hud::Previous10Level},
                                      {"GameUIController.PreviousLevel", &Hud::PreviousLevel},
                                      {"GameUIController.NextLevelButton", &Hud::NextLevelButton},
                                      {"GameUIController.Next10Level", &Hud::Next10Level},
                                      {"GameUIController.HideButton", &Hud::HideButton},
                                  });
    handlers.Add("settingpanel.SettingButtonClick", [later](engine::GameObject&) {
        if (later->settings != nullptr) {
            later->settings->SettingButtonClick();
        }
    });
    // The button beside the limit panel only opens the shop.
    handlers.Add("ExtraLimit.Open", [later](engine::GameObject&) {
        if (later->extraLimit != nullptr) {
            later->extraLimit->SetActive(true);
        }
    });
    handlers.Add("OpenURL.OpenLink", [later](engine::GameObject&) {
        if (later->privacy != nullptr) {
            later->privacy->OpenLink();
        }
    });
    using Switches = game::SoundSwitches;
    for (auto [name, method] : {std::pair{"SoundSwitches.onMusicClick", &Switches::onMusicClick},
                                std::pair{"SoundSwitches.onEffectsClick", &Switches::onEffectsClick},
                                std::pair{"SoundSwitches.onVoicesClick", &Switches::onVoicesClick},
                                std::pair{"SoundSwitches.onVibrationClick", &Switches::onVibrationClick}}) {
        handlers.Add(name, [later, method = method](engine::GameObject&) {
            if (later->soundSwitches != nullptr) {
                (later->soundSwitches->*method)();
            }
        });
    }
    handlers.Add("GameController.onLangClick",
                 [controller](engine::GameObject&) { controller->onLangClick(); });
    handlers.Add("GameController.OnDonateClick",
                 [controller](engine::GameObject&) { controller->OnDonateClick(); });
    handlers.Add("GameController.OnExitClick",
                 [controller](engine::GameObject&) { controller->OnExitClick(); });
    if (undo != nullptr) {
        handlers.AddMethods<game::MoveUndo>(*undo, {{"MoveUndo.Undo", &game::MoveUndo::Undo}});
    }
}

// The HUD's described objects by path from its canvas; a missing one is logged.
class HudObjects {
public:
    explicit HudObjects(engine::GameObject& canvas) : canvas_(canvas) {}

    engine::GameObject* operator()(const char* path) const {
        engine::Transform* found = canvas_.transform().Find(path);
        if (found == nullptr) {
            engine::Log::Error("GameScene", std::string("the HUD has no \"") + path + "\"");
            return nullptr;
        }
        return &found->gameObject();
    }
    template <class T>
    T* Get(const char* path) const {
        engine::GameObject* object = (*this)(path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

private:
    engine::GameObject& canvas_;
};

void WireTopBar(const HudObjects& find, game::GameUIController& hud, bool persian) {
    hud.safeAreaPanel = find.Get<engine::RectTransform>("safeAreaPanel");
    hud.levelText = find.Get<game::MirelText>(("safeAreaPanel/" + std::string(kLevelLabel)).c_str());
    if (hud.levelText != nullptr) {
        hud.levelText->SetText(game::GameUIController::LevelLabel(0, persian));
    }
    if (engine::GameObject* donate = find("safeAreaPanel/Donate")) {
        donate->SetActive(false);
    }
    // The extra-limit button shows after a move on a limited level.
    hud.ExtraLimitButton = find("safeAreaPanel/ExtraLimitButton");
    if (hud.ExtraLimitButton != nullptr) {
        hud.ExtraLimitButton->SetActive(false);
    }
    hud.coinsAmountText = find.Get<game::MirelText>("safeAreaPanel/CoinsPanel/coinsAmountText");
    if (hud.coinsAmountText != nullptr) {
        hud.coinsAmountText->SetText(std::to_string(game::GameController::CoinsCount()));
    }

    // The limit display: the moves or seconds left, with the matching icon.
    if (engine::GameObject* limit = find("safeAreaPanel/Targetpanel")) {
        limit->AddComponent<engine::Animator>();
        auto& panel = limit->AddComponent<game::Targetpanel>();
        panel.MoveIcon = find("safeAreaPanel/Targetpanel/MoveIcon");
        panel.TimeIcon = find("safeAreaPanel/Targetpanel/TimeIcon");
        panel.MoveValue = find("safeAreaPanel/Targetpanel/MoveValue");
        panel.TimeValue = find("safeAreaPanel/Targetpanel/TimeValue");
    }

    // The progress bar toward the next environment fills from the reading start.
    if (engine::GameObject* frame = find("safeAreaPanel/ProgressBar")) {
        if (auto* fill = find.Get<engine::Image>("safeAreaPanel/ProgressBar/progressImage")) {
            fill->SetType(engine::ImageType::Filled);
            fill->SetFillMethod(engine::FillMethod::Horizontal);
            fill->SetFillOrigin(persian ? engine::FillOrigin::Right : engine::FillOrigin::Left);
            fill->SetFillAmount(0.0f);
            frame->AddComponent<game::ProgressController>().progressImage = &fill->gameObject();
        }
    }
}

// The undo button stands where a limited level shows its extra-limit button, clear of the
// settings drawer: the two never show together. It dims while there is nothing to take back.
void WireUndoButton(const HudObjects& find, game::MoveUndo* undo) {
    auto* button = find.Get<engine::Button>("safeAreaPanel/UndoButton");
    if (button == nullptr || undo == nullptr) {
        return;
    }
    button->gameObject().AddComponent<engine::CanvasGroup>();
    button->gameObject().SetActive(false);
    undo->undoButton = button;
}

// The keyboard's focus frame: four gold bars on a canvas above everything, taking no presses.
void BuildFocusFrame(engine::Scene& scene, game::KeyboardPlay& keys) {
    constexpr float kBar = 5.0f;
    constexpr int kAboveEverything = 50;
    engine::Canvas& canvas = widgets::AddCanvas(scene, "focusCanvas", kAboveEverything);
    engine::RectTransform& frame = engine::CreateUIObject(scene, "focusFrame", &canvas.gameObject());
    frame.SetAnchors(engine::Vector2(0.0f), engine::Vector2(0.0f));
    frame.SetPivot(engine::Vector2(0.0f));
    struct Edge {
        const char* name;
        engine::Vector2 anchorMin, anchorMax, size;
    };
    for (const Edge& edge :
         {Edge{"Top", {0, 1}, {1, 1}, {0, kBar}}, Edge{"Bottom", {0, 0}, {1, 0}, {0, kBar}},
          Edge{"Left", {0, 0}, {0, 1}, {kBar, 0}}, Edge{"Right", {1, 0}, {1, 1}, {kBar, 0}}}) {
        engine::RectTransform& bar = engine::CreateUIObject(scene, edge.name, &frame.gameObject());
        bar.SetAnchors(edge.anchorMin, edge.anchorMax);
        bar.SetSizeDelta(edge.size);
        auto& image = bar.gameObject().AddComponent<engine::Image>();
        image.SetColor(widgets::colors::kGold);
        image.SetRaycastTarget(false);
    }
    frame.gameObject().SetActive(false);
    keys.focusFrame = &frame;
    keys.focusCanvas = canvas.gameObject().GetComponent<engine::RectTransform>();
}

// The settings drawer hangs below its button and unfolds downward from its top edge.
game::settingpanel* WireSettings(const HudObjects& find) {
    engine::GameObject* holder = find("safeAreaPanel/settingpanel");
    engine::GameObject* drawer = find("safeAreaPanel/settingpanel/settingItem");
    if (holder == nullptr || drawer == nullptr) {
        return nullptr;
    }
    auto& panel = holder->AddComponent<game::settingpanel>();
    drawer->AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);  // closed until the button opens it
    auto& animator = drawer->AddComponent<engine::Animator>();
    animator.MapTrigger(kit::UICanvasAbstract::kShowTrigger, std::string(engine::kDrawerOpenClip));
    animator.MapTrigger(kit::UICanvasAbstract::kHideTrigger, std::string(engine::kDrawerCloseClip));
    panel.settingItem = &animator;
    if (engine::GameObject* badge =
            find("safeAreaPanel/settingpanel/settingItem/LanguageButton/LanguageBadge")) {
        auto& picture = badge->AddComponent<game::ImageSwitcher>();
        picture.FaImage = "icon:langFa";
        picture.EnImage = "icon:langEn";
    }
    return &panel;
}

// The drawer's sound switches, each button named after its handler, in the switches' order.
game::SoundSwitches* WireSoundSwitches(const HudObjects& find, const GameSceneContext& context) {
    constexpr engine::Color kSwitchOff{0.58f, 0.6f, 0.64f, 1.0f};
    engine::GameObject* drawer = find("safeAreaPanel/settingpanel/settingItem");
    if (drawer == nullptr) {
        return nullptr;
    }
    auto& switches = drawer->AddComponent<game::SoundSwitches>();
    switches.soundSettings.emplace(context.services.preferences, context.services.settings);
    switches.onColor = widgets::colors::kGreen;
    switches.offColor = kSwitchOff;
    const char* buttons[] = {"onMusicClick", "onEffectsClick", "onVoicesClick", "onVibrationClick"};
    static_assert(std::size(buttons) == game::SoundSettings::kSwitches.size());
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const std::string path = std::string("safeAreaPanel/settingpanel/settingItem/") + buttons[i];
        switches.switches[i] = {find.Get<engine::Image>(path.c_str()), find((path + "/Off").c_str())};
        if (auto* caption = find.Get<game::MirelText>((path + "/Caption").c_str())) {
            widgets::FitOnOneLine(*caption);
        }
    }
    return &switches;
}

// The drawer's privacy button opens the policy page on the download server, when the build names one.
game::OpenURL* WirePrivacyButton(const HudObjects& find, const engine::Scene& scene) {
    engine::GameObject* button = find("safeAreaPanel/settingpanel/settingItem/PrivacyButton");
    if (button == nullptr) {
        return nullptr;
    }
    auto& link = button->AddComponent<game::OpenURL>();
    if (const auto* settings = scene.runtime().services().Get<platform::BuildSettings>()) {
        link.url = platform::Address(settings->servers.configuration, settings->paths.privacyPolicy);
    }
    return &link;
}

// The side buttons slide sideways off the screen's edges; their holders lie along the screen's
// bottom edge, so that the game's anchored positions for the slides land in the bottom band.
// They start out of sight: the game slides them in when play starts.
void WireBottomRow(const HudObjects& find, game::GameUIController& hud) {
    hud.replayButton = find.Get<engine::Button>("replayButton/ReplayButton");
    hud.skipButton = find.Get<engine::Button>("skipButton/SkipButton");
    for (auto [button, hidden] : {std::pair{hud.replayButton, game::GameUIController::kReplayHiddenPosition},
                                  std::pair{hud.skipButton, game::GameUIController::kSkipHiddenPosition}}) {
        if (button != nullptr) {
            button->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(hidden);
        }
    }
    // Free coins is hidden (faded) until play starts, when the game fires its "Show".
    hud.FreeCoinBtn = find.Get<engine::Button>("BottomRow/WatchVideo");
    if (hud.FreeCoinBtn != nullptr) {
        hud.FreeCoinBtn->gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
        hud.FreeCoinBtn->gameObject().AddComponent<engine::Animator>();
    }
    // The shop hint shows once a new environment can be unlocked.
    hud.EnvTuto = find("EnvTuto");
    if (hud.EnvTuto != nullptr) {
        hud.EnvTuto->SetActive(false);
    }
    // A tool for testing levels, not for players: present but closed.
    hud.devPanel = find.Get<engine::RectTransform>("devPanel");
    if (hud.devPanel != nullptr) {
        hud.devPanel->gameObject().SetActive(false);
    }
}

// The HUD keeps to two bands the camera leaves free of the lot (game::HudBands gives their
// sizes to kit::CameraController), so no button ever covers a car; the shop hint, shown over
// the bottom band, widens it; a banner at the bottom lifts the bottom pieces over it.
void WireBands(game::HudBands& bands, const HudObjects& find, const game::GameUIController& hud,
               const UiBuilder& builder) {
    bands.topBand = hud.safeAreaPanel;
    bands.bottomBand = find.Get<engine::RectTransform>("BottomRow");
    if (bands.topBand != nullptr) {
        bands.narrowTopHeight = bands.topBand->sizeDelta().y;
    }
    bands.wideTopHeight = kWideTopBand;
    bands.wideSideInset = kEdgeMargin + kColumnWidth;
    bands.moving = builder.widePlacements();
    if (hud.EnvTuto != nullptr) {
        bands.overBottomBand.push_back(hud.EnvTuto->GetComponent<engine::RectTransform>());
    }
    // Everything the HUD keeps along the bottom edge stands over a bottom banner.
    for (const char* piece : {"BottomRow", "replayButton", "skipButton", "EnvTuto", "devPanel"}) {
        if (auto* rect = find.Get<engine::RectTransform>(piece); rect != nullptr) {
            bands.overBanner.raised.push_back(rect);
        }
    }
}

}  // namespace

void BuildHud(SceneParts& parts) {
    UiHandlers handlers;
    UiBuilder builder(parts.scene, UiLibraryOf(parts), handlers, parts.persian);
    engine::Canvas& canvas = widgets::AddCanvas(parts.scene, "Canvas", builder.SortingOrder("Canvas"));
    engine::GameObject& object = canvas.gameObject();
    parts.hudCanvas = &object;
    auto& hud = object.AddComponent<game::GameUIController>();
    parts.hud = &hud;
    parts.scene.CreateGameObject("UIController").AddComponent<kit::UIController>();
    auto& bands = object.AddComponent<game::HudBands>();
    parts.bands = &bands;

    const auto later = std::make_shared<LaterTargets>();
    auto* undo = parts.scene.FindObjectOfType<game::MoveUndo>(true);
    AddHandlers(handlers, hud, parts.gameController, undo, later);
    AddHintHandler(handlers);
    builder.BuildElementsOn("Canvas", object);
    const HudObjects find(object);
    WireTopBar(find, hud, parts.persian);
    later->settings = WireSettings(find);
    later->privacy = WirePrivacyButton(find, parts.scene);
    WireUndoButton(find, undo);
    later->soundSwitches = WireSoundSwitches(find, parts.context);
    WireBottomRow(find, hud);
    WireBands(bands, find, hud, builder);
    later->extraLimit = BuildHudPopups(parts);
    if (auto* keys = parts.scene.FindObjectOfType<game::KeyboardPlay>(true); keys != nullptr) {
        BuildFocusFrame(parts.scene, *keys);
    }
    WireHintAndPar(object, later->extraLimit);
}

}  // namespace scene
