// The HUD of the "Game" scene (GameUIController on the canvas "Canvas"): the bar at the top
// (settings, level label, coins, progress bar, limit panel), the row of buttons at the bottom
// (skip and replay sliding in and out at the edges, gift, free coins, shop), the shop hint and
// the hidden developer panel. The HUD's own popups (gift code, coins added, no connection, the extra-limit
// shop) are in GameSceneHudPopups.cpp.

#include "app/GameSceneObjects.h"
#include "app/GameSceneParts.h"
#include "app/SceneWidgets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/BuiltinAnimationClips.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/level/Targetpanel.h"
#include "game/ui/GameUIController.h"
#include "game/ui/MirelText.h"
#include "game/ui/ProgressController.h"
#include "game/ui/settingpanel.h"
#include "kit/UICanvasAbstract.h"
#include "kit/UIController.h"

namespace app {

using engine::Vector2;
using widgets::Place;
namespace colors = widgets::colors;

namespace {

// Persian reads from the right: the start side (settings, skip, gift) and the end side (coins,
// replay, shop) swap.
struct Sides {
    float start;   // anchor x of the reading start
    float end;     // anchor x of the reading end
    float inward;  // +1 when moving away from the start edge goes right
};

Sides SidesFor(bool persian) {
    return persian ? Sides{1.0f, 0.0f, -1.0f} : Sides{0.0f, 1.0f, 1.0f};
}

// The HUD keeps to two bands the camera leaves free of the lot (kit::CameraController's safe
// area): the top one for the level, coins, limit and progress, the bottom one for the buttons,
// so no button ever covers a car.
constexpr float kTopBand = 134.0f;
constexpr float kBottomRowY = 48.0f;
constexpr Vector2 kBottomButton{100.0f, 60.0f};
// Five buttons across the bottom: skip and replay at the edges, gift, free coins and shop
// between them, 10 units apart.
constexpr float kBottomStep = 110.0f;

void AddTopBar(SceneParts& parts, game::GameUIController& hud) {
    engine::Scene& scene = parts.scene;
    const Sides sides = SidesFor(parts.persian);

    engine::RectTransform& bar = widgets::AddGroup(scene, "safeAreaPanel", *parts.hudCanvas);
    bar.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bar.SetPivot({0.5f, 1.0f});
    bar.SetSizeDelta({0.0f, kTopBand});
    hud.safeAreaPanel = &bar;
    engine::GameObject& top = bar.gameObject();

    widgets::AddPanel(scene, "LevelBadge", top, {{0.5f, 1.0f}, {0.0f, -38.0f}, {200.0f, 56.0f}},
                      colors::kPanelDark);
    hud.levelText = &widgets::AddLabel(scene, std::string(kLevelLabel), top,
                                       {{0.5f, 1.0f}, {0.0f, -38.0f}, {190.0f, 52.0f}},
                                       game::GameUIController::LevelLabel(0, parts.persian), 30,
                                       colors::kLight, engine::TextAnchor::MiddleCenter, true);

    engine::GameObject& coins =
        widgets::AddPanel(scene, "CoinsPanel", top,
                          {{sides.end, 1.0f}, {-sides.inward * 82.0f, -38.0f}, {140.0f, 52.0f}},
                          colors::kPanelDark)
            .gameObject();
    widgets::AddIcon(scene, "CoinIcon", coins,
                     {{sides.start, 0.5f}, {sides.inward * 28.0f, 0.0f}, {38.0f, 38.0f}}, "coin");
    hud.coinsAmountText = &widgets::AddLabel(scene, "coinsAmountText", coins,
                                             {{0.5f, 0.5f}, {sides.inward * 18.0f, 0.0f}, {84.0f, 46.0f}},
                                             std::to_string(game::GameController::CoinsCount()), 26,
                                             colors::kGold, engine::TextAnchor::MiddleCenter, true);
}

// The limit display in the top band's second row: the moves or seconds left, with the matching
// icon; the extra-limit button beside it (made with its shop, GameSceneHudPopups.cpp).
void AddTargetPanel(SceneParts& parts, engine::GameObject& top) {
    engine::Scene& scene = parts.scene;
    engine::Image& background = widgets::AddPanel(
        scene, "Targetpanel", top, {{0.5f, 1.0f}, {0.0f, -110.0f}, {150.0f, 44.0f}}, colors::kPanel);
    engine::GameObject& object = background.gameObject();
    object.AddComponent<engine::Animator>();
    auto& panel = object.AddComponent<game::Targetpanel>();
    const Place icon{{0.0f, 0.5f}, {28.0f, 0.0f}, {34.0f, 34.0f}};
    const Place value{{0.5f, 0.5f}, {18.0f, 0.0f}, {96.0f, 40.0f}};
    panel.MoveIcon = &widgets::AddIcon(scene, "MoveIcon", object, icon, "moves").gameObject();
    panel.TimeIcon = &widgets::AddIcon(scene, "TimeIcon", object, icon, "clock").gameObject();
    panel.MoveValue = &widgets::AddLabel(scene, "MoveValue", object, value, "", 26, colors::kInk,
                                         engine::TextAnchor::MiddleCenter, true)
                           .gameObject();
    panel.TimeValue = &widgets::AddLabel(scene, "TimeValue", object, value, "", 26, colors::kInk,
                                         engine::TextAnchor::MiddleCenter, true)
                           .gameObject();
}

// A button that a field of the HUD refers to as a button: a group named after the field holds
// the button, named after the handler it calls, so both names find it. The group lies along the
// screen's bottom edge, `lift` units below it, so that the button's anchored position (the
// game's, for the slides) lands in the bottom band.
engine::Button& AddFieldButton(SceneParts& parts, const char* field, const char* handler, float lift,
                               const Place& place, const engine::Color& color, std::string caption,
                               std::function<void()> onClick) {
    engine::RectTransform& group = widgets::AddGroup(parts.scene, field, *parts.hudCanvas);
    group.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    group.SetPivot({0.5f, 0.0f});
    group.SetSizeDelta({0.0f, 0.0f});
    group.SetAnchoredPosition({0.0f, -lift});
    return widgets::AddButton(parts.scene, handler, group.gameObject(), place, color, std::move(caption),
                              std::move(onClick));
}

// The side buttons slide sideways off the screen's edges: the replay button's far edge and the
// skip button's near edge meet the screen's edges when shown.
void AddSideButtons(SceneParts& parts, game::GameUIController& hud) {
    const float lift = game::GameUIController::kShownPosition.y - kBottomRowY;
    engine::Button& replay = AddFieldButton(parts, "replayButton", "ReplayButton", lift,
                                            {{1.0f, 0.0f}, {0.0f, 0.0f}, kBottomButton}, colors::kBlue,
                                            "تکرار|Replay", [&hud] { hud.ReplayButton(); });
    engine::Button& skip =
        AddFieldButton(parts, "skipButton", "SkipButton", lift, {{0.0f, 0.0f}, {0.0f, 0.0f}, kBottomButton},
                       colors::kOrange, "رد کردن|Skip", [&hud] { hud.SkipButton(); });
    for (auto [button, pivotX, hidden] :
         {std::tuple{&replay, 1.0f, game::GameUIController::kReplayHiddenPosition},
          std::tuple{&skip, 0.0f, game::GameUIController::kSkipHiddenPosition}}) {
        auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
        rect->SetPivot({pivotX, 0.5f});
        rect->SetAnchoredPosition(hidden);  // the game slides them in when play starts
    }
    hud.replayButton = &replay;
    hud.skipButton = &skip;
    widgets::AddIcon(parts.scene, "VideoIcon", skip.gameObject(),
                     {{0.0f, 1.0f}, {12.0f, -10.0f}, {22.0f, 22.0f}}, "video");
}

void AddBottomButtons(SceneParts& parts, game::GameUIController& hud) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& canvas = *parts.hudCanvas;
    const Sides sides = SidesFor(parts.persian);
    const float edgeToCentre = kBottomButton.x / 2.0f + kBottomStep;
    widgets::AddButton(scene, "GiftButton", canvas,
                       {{sides.start, 0.0f}, {sides.inward * edgeToCentre, kBottomRowY}, kBottomButton},
                       colors::kRed, "هدیه|Gift", [&hud] { hud.GiftButton(); });
    widgets::AddButton(scene, "ShopButton", canvas,
                       {{sides.end, 0.0f}, {-sides.inward * edgeToCentre, kBottomRowY}, kBottomButton},
                       colors::kBlue, "خرید|Shop", [&hud] { hud.ShopButton(); });

    // Free coins in the middle; hidden (faded) until play starts, when the game fires its "Show".
    engine::Button& freeCoins =
        widgets::AddButton(scene, "WatchVideo", canvas, {{0.5f, 0.0f}, {0.0f, kBottomRowY}, kBottomButton},
                           colors::kGreen, "سکه رایگان|Free coins", [&hud] { hud.WatchVideo(); });
    freeCoins.gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    freeCoins.gameObject().AddComponent<engine::Animator>();
    widgets::AddIcon(scene, "VideoIcon", freeCoins.gameObject(),
                     {{0.0f, 1.0f}, {12.0f, -10.0f}, {22.0f, 22.0f}}, "video");
    hud.FreeCoinBtn = &freeCoins;

    // The shop hint, just above the shop button, once a new environment can be unlocked.
    engine::GameObject& hint =
        widgets::AddPanel(scene, "EnvTuto", canvas,
                          {{sides.end, 0.0f}, {-sides.inward * 150.0f, 130.0f}, {240.0f, 70.0f}},
                          colors::kPanel)
            .gameObject();
    widgets::AddButton(scene, "TutButton", hint, {{0.5f, 0.5f}, {0.0f, 0.0f}, {224.0f, 56.0f}},
                       colors::kGreen, "محیط جدید!|New place!", [&hud] { hud.TutButton(); });
    hint.SetActive(false);
    hud.EnvTuto = &hint;
}

// The progress bar toward the next environment, a thin bar under the level label.
void AddProgressBar(SceneParts& parts, engine::GameObject& top) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& frame =
        widgets::AddPanel(scene, "ProgressBar", top, {{0.5f, 1.0f}, {0.0f, -76.0f}, {200.0f, 12.0f}},
                          colors::kPanelDark)
            .gameObject();
    engine::Image& fill = widgets::AddPanel(scene, "progressImage", frame,
                                            {{0.5f, 0.5f}, {0.0f, 0.0f}, {194.0f, 8.0f}}, colors::kGreen);
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetFillOrigin(parts.persian ? engine::FillOrigin::Right : engine::FillOrigin::Left);
    fill.SetFillAmount(0.0f);
    auto& progress = frame.AddComponent<game::ProgressController>();
    progress.progressImage = &fill.gameObject();
}

// The settings button on the reading start of the top row; its drawer hangs below it, its start
// edge in line with the button's, and unfolds downward from its top edge when opened.
void AddSettings(SceneParts& parts, engine::GameObject& top) {
    engine::Scene& scene = parts.scene;
    const Sides sides = SidesFor(parts.persian);
    game::GameController* controller = parts.gameController;
    engine::GameObject& holder = widgets::AddGroup(scene, "settingpanel", top).gameObject();
    auto& panel = holder.AddComponent<game::settingpanel>();
    widgets::AddButton(scene, "SettingButtonClick", holder,
                       {{sides.start, 1.0f}, {sides.inward * 46.0f, -38.0f}, {56.0f, 56.0f}},
                       colors::kPanelDark, "≡", [&panel] { panel.SettingButtonClick(); });
    engine::Image& drawerImage = widgets::AddPanel(
        scene, "settingItem", holder,
        {{sides.start, 1.0f}, {sides.inward * 118.0f, -74.0f}, {200.0f, 140.0f}}, colors::kPanel);
    drawerImage.rectTransform()->SetPivot({0.5f, 1.0f});
    engine::GameObject& drawer = drawerImage.gameObject();
    drawer.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);  // closed until the button opens it
    auto& animator = drawer.AddComponent<engine::Animator>();
    animator.MapTrigger(kit::UICanvasAbstract::kShowTrigger, std::string(engine::kDrawerOpenClip));
    animator.MapTrigger(kit::UICanvasAbstract::kHideTrigger, std::string(engine::kDrawerCloseClip));
    const Vector2 size{180.0f, 52.0f};
    widgets::AddButton(scene, std::string(game::settingpanel::kLanguageButton), drawer,
                       {{0.5f, 1.0f}, {0.0f, -38.0f}, size}, colors::kBlue, "زبان|Language",
                       [controller] { controller->onLangClick(); });
    widgets::AddButton(scene, std::string(game::settingpanel::kExitButton), drawer,
                       {{0.5f, 1.0f}, {0.0f, -100.0f}, size}, colors::kRed, "خروج|Exit",
                       [controller] { controller->OnExitClick(); });
    panel.settingItem = &animator;
}

void AddDeveloperPanel(SceneParts& parts, game::GameUIController& hud) {
    engine::Scene& scene = parts.scene;
    engine::Image& panel =
        widgets::AddPanel(scene, "devPanel", *parts.hudCanvas,
                          {{0.5f, 0.0f}, {0.0f, 130.0f}, {500.0f, 80.0f}}, colors::kPanelDark);
    engine::GameObject& row = panel.gameObject();
    const struct {
        const char* name;
        const char* caption;
        void (game::GameUIController::*handler)();
    } buttons[] = {
        {"FirstLevelButton", "|<", &game::GameUIController::FirstLevelButton},
        {"Previous10Level", "<<", &game::GameUIController::Previous10Level},
        {"PreviousLevel", "<", &game::GameUIController::PreviousLevel},
        {"NextLevelButton", ">", &game::GameUIController::NextLevelButton},
        {"Next10Level", ">>", &game::GameUIController::Next10Level},
        {"HideButton", "x", &game::GameUIController::HideButton},
    };
    float x = -205.0f;
    for (const auto& button : buttons) {
        auto handler = button.handler;
        widgets::AddButton(scene, button.name, row, {{0.5f, 0.5f}, {x, 0.0f}, {70.0f, 60.0f}}, colors::kBlue,
                           button.caption, [&hud, handler] { (hud.*handler)(); });
        x += 82.0f;
    }
    // A tool for testing levels, not for players: present but closed.
    row.SetActive(false);
    hud.devPanel = panel.rectTransform();
}

}  // namespace

void BuildHud(SceneParts& parts) {
    engine::Canvas& canvas = widgets::AddCanvas(parts.scene, "Canvas", 0);
    engine::GameObject& object = canvas.gameObject();
    parts.hudCanvas = &object;
    auto& hud = object.AddComponent<game::GameUIController>();
    parts.hud = &hud;
    parts.scene.CreateGameObject("UIController").AddComponent<kit::UIController>();

    AddTopBar(parts, hud);
    engine::GameObject& top = hud.safeAreaPanel->gameObject();
    AddTargetPanel(parts, top);
    AddProgressBar(parts, top);
    AddSettings(parts, top);
    AddSideButtons(parts, hud);
    AddBottomButtons(parts, hud);
    AddDeveloperPanel(parts, hud);
    BuildHudPopups(parts);
}

}  // namespace app
