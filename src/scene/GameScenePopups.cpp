// The game's popups above the HUD, built from their descriptions (assets/ui/game.json): on
// "PopupCanvas" the lose popup and the tutorial's panels (the limit explanations and the
// welcome character; the swipe pointer has a canvas of its own, "tutorialCanvas"); the store;
// on "EngagementCanvas" above the store the prize wheel, rating, follow and house-ad popups; on
// "DialogCanvas", above everything, the language popup, the exit confirmation, the HUD's
// no-connection panel and the rewarded video's busy indicator. Each popup
// starts closed; the game opens them and their buttons close them. What stays here is the
// behaviour: the handlers the buttons name, and the components' fields.

#include "scene/GameScenePopups.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AppodealRewarded.h"
#include "game/core/GameController.h"
#include "game/level/LoseEvent.h"
#include "game/level/TutorialController.h"
#include "game/level/TutorialHandler.h"
#include "game/ui/ExitPopUp.h"
#include "game/ui/GameUIController.h"
#include "game/ui/langSetting.h"
#include "scene/GameSceneParts.h"
#include "scene/UiBuilder.h"
#include "scene/UiHandlers.h"

namespace scene {

namespace {

void AddTutorialHandlers(UiHandlers& handlers, game::TutorialController& tutorial,
                         game::TutorialHandler& welcome) {
    handlers.Add("TutorialController.CloseTut",
                 [&tutorial](engine::GameObject& panel) { tutorial.CloseTut(&panel); });
    handlers.Add("TutorialHandler.onClickCloseTutorial",
                 [&welcome](engine::GameObject&) { welcome.onClickCloseTutorial(); });
}

// The swipe pointer lies on a canvas of its own that takes no presses; the tutorial places it in
// canvas units from the canvas's lower-left corner.
void WireTutorial(const UiBuilder& builder, engine::GameObject* pointerCanvas,
                  game::TutorialController& tutorial, game::TutorialHandler& welcome) {
    tutorial.MoveTut = builder.Panel("MoveTut");
    tutorial.TimeTut = builder.Panel("TimeTut");
    welcome.TutorialCharacter = builder.Panel("TutorialCharacter");
    if (pointerCanvas == nullptr) {
        return;
    }
    tutorial.tutorialCanvas = pointerCanvas->GetComponent<engine::Canvas>();
    tutorial.tutorialCanvasRect = pointerCanvas->GetComponent<engine::RectTransform>();
    if (engine::Transform* pointer = pointerCanvas->transform().Find("pointerImage")) {
        tutorial.pointerImage = pointer->gameObject().GetComponent<engine::Image>();
    }
}

// The busy indicator's "Show": three dots that light up in turn, over and over, until "Hide".
// It also brings back the alpha and size the built-in "Hide" took away.
engine::AnimationClip BusyDotsClip(const engine::GameObject& indicator) {
    constexpr float kCycle = 0.9f;
    constexpr float kDim = 0.25f;
    engine::AnimationClip clip{"BusyDots", {}, true};
    clip.tracks.push_back(
        {"", engine::AnimatedProperty::GroupAlpha, {{0.0f, {1, 0, 0, 0}}, {kCycle, {1, 0, 0, 0}}}});
    clip.tracks.push_back(
        {"", engine::AnimatedProperty::Scale, {{0.0f, {1, 1, 1, 0}}, {kCycle, {1, 1, 1, 0}}}});
    for (int dot = 0; dot < 3; ++dot) {
        const std::string path = "Dot" + std::to_string(dot + 1);
        const engine::Transform* child = indicator.transform().Find(path);
        const engine::Image* image =
            child != nullptr ? child->gameObject().GetComponent<engine::Image>() : nullptr;
        if (image == nullptr) {
            continue;
        }
        const engine::Color lit = image->color();
        const engine::Color dim{lit.r, lit.g, lit.b, lit.a * kDim};
        const float peak = kCycle * static_cast<float>(dot + 1) / 4.0f;
        clip.tracks.push_back({path,
                               engine::AnimatedProperty::GraphicColor,
                               {{0.0f, dim, engine::Ease::OutQuad},
                                {peak, lit, engine::Ease::InQuad},
                                {peak + kCycle / 4.0f, dim},
                                {kCycle, dim}}});
    }
    return clip;
}

// In the middle of the screen, above everything, while a rewarded video is on its way.
void WireBusyIndicator(engine::GameObject* dialogCanvas) {
    engine::Transform* found =
        dialogCanvas != nullptr ? dialogCanvas->transform().Find("BusyIndicator") : nullptr;
    if (found == nullptr || game::AppodealRewarded::instance == nullptr) {
        return;
    }
    engine::GameObject& indicator = found->gameObject();
    auto& animator = indicator.AddComponent<engine::Animator>();
    animator.AddClip(BusyDotsClip(indicator));
    animator.MapTrigger("Show", "BusyDots");
    indicator.SetActive(false);
    game::AppodealRewarded::instance->BusyIndicator = &indicator;
}

}  // namespace

void AddLosePopupHandlers(UiHandlers& handlers, game::LoseEvent& lose) {
    handlers.Add("LoseEvent.onGetMoveClick", [&lose](engine::GameObject&) { lose.onGetMoveClick(); });
    handlers.Add("LoseEvent.onGetTimeClick", [&lose](engine::GameObject&) { lose.onGetTimeClick(); });
    handlers.Add("LoseEvent.onReplayClick", [&lose](engine::GameObject&) { lose.onReplayClick(); });
}

void AddDialogHandlers(UiHandlers& handlers) {
    handlers.Add("popup.Close", [](engine::GameObject& panel) { panel.SetActive(false); });
    handlers.Add("langSetting.onFaClick", UiHandlers::OnPanel(&game::langSetting::onFaClick, "langSetting"));
    handlers.Add("langSetting.onEnClick", UiHandlers::OnPanel(&game::langSetting::onEnClick, "langSetting"));
    handlers.Add("ExitPopUp.onYesButton", UiHandlers::OnPanel(&game::ExitPopUp::onYesButton, "ExitPopUp"));
    handlers.Add("ExitPopUp.onNoButton", UiHandlers::OnPanel(&game::ExitPopUp::onNoButton, "ExitPopUp"));
}

void WireLosePopup(const UiBuilder& builder, game::LoseEvent& lose) {
    lose.LoseObject = builder.Panel("LoseObject");
    lose.GetMove = builder.Child("LoseObject", "GetMove");
    lose.GetTime = builder.Child("LoseObject", "GetTime");
}

void WireDialogs(const UiBuilder& builder, game::GameController& controller, game::GameUIController* hud) {
    if (engine::GameObject* language = builder.Panel("PopUpLanguage")) {
        language->AddComponent<game::langSetting>();
        controller.PopUpLanguage = language;
    }
    if (engine::GameObject* exit = builder.Panel("ExitPopUp")) {
        exit->AddComponent<game::ExitPopUp>();
        controller.ExitPopUp = exit;
    }
    // The HUD's no-connection panel, which the rewarded-video watchdog opens, and its
    // coins-added popup: up here so that they show over the store and the lose popup, where
    // videos are asked for too.
    if (hud == nullptr) {
        return;
    }
    if (engine::GameObject* noInternet = builder.Panel("NoInternet")) {
        noInternet->AddComponent<engine::Animator>();
        hud->NoInternet = noInternet;
    }
    hud->AddedCoin = builder.Panel("AddedCoin");
}

void BuildPopups(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    auto& lose = scene.CreateGameObject("LoseEvent").AddComponent<game::LoseEvent>();
    auto& tutorial = *scene.FindObjectOfType<game::TutorialController>(true);
    auto& welcome = *scene.FindObjectOfType<game::TutorialHandler>(true);
    UiHandlers handlers;
    AddLosePopupHandlers(handlers, lose);
    AddTutorialHandlers(handlers, tutorial, welcome);
    AddDialogHandlers(handlers);
    if (game::GameUIController* hud = parts.hud) {
        handlers.Add("GameUIController.closeRewardPopUp",
                     [hud](engine::GameObject&) { hud->closeRewardPopUp(); });
    }
    UiBuilder builder(scene, UiLibraryOf(parts), handlers, parts.persian);

    builder.BuildCanvas("PopupCanvas");
    engine::GameObject* pointerCanvas = builder.BuildCanvas("tutorialCanvas");
    WireLosePopup(builder, lose);
    WireTutorial(builder, pointerCanvas, tutorial, welcome);
    // Above the store screen: the store opens the prize wheel.
    BuildEngagementPopups(parts);
    BuildStore(parts);
    // The questions the player must be able to answer whatever else is open (the back key in
    // the store, the language on a first launch): on a canvas above everything.
    WireBusyIndicator(builder.BuildCanvas("DialogCanvas"));
    WireDialogs(builder, *parts.gameController, parts.hud);
}

}  // namespace scene
