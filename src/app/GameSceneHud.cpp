// The HUD of the "Game" scene (GameUIController on the canvas "Canvas"): the bar at the top
// (settings, level label, coins), the limit panel and the extra-limit button under it, the side
// buttons that slide in and out (replay from the right, skip and free coins from the left), the
// shop and gift buttons, the environment progress bar, the shop hint and the hidden developer
// panel. The HUD's own popups (gift code, coins added, no connection, the extra-limit shop) are
// in GameSceneHudPopups.cpp.

#include "app/GameSceneObjects.h"
#include "app/GameSceneParts.h"
#include "app/SceneWidgets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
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
#include "kit/UIController.h"

namespace app {

using engine::Vector2;
using widgets::Place;
namespace colors = widgets::colors;

namespace {

// Persian reads from the right: the bar's start side (settings) and end side (coins) swap.
struct Sides {
    float start;   // anchor x of the reading start
    float end;     // anchor x of the reading end
    float inward;  // +1 when moving away from the start edge goes right
};

Sides SidesFor(bool persian) { return persian ? Sides{1.0f, 0.0f, -1.0f} : Sides{0.0f, 1.0f, 1.0f}; }

void AddTopBar(SceneParts& parts, game::GameUIController& hud) {
    engine::Scene& scene = parts.scene;
    const Sides sides = SidesFor(parts.persian);

    engine::RectTransform& bar = widgets::AddGroup(scene, "safeAreaPanel", *parts.hudCanvas);
    bar.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bar.SetPivot({0.5f, 1.0f});
    bar.SetSizeDelta({0.0f, 110.0f});
    hud.safeAreaPanel = &bar;
    engine::GameObject& top = bar.gameObject();

    widgets::AddPanel(scene, "LevelBadge", top, {{0.5f, 0.5f}, {0.0f, -4.0f}, {230.0f, 62.0f}}, colors::kPanelDark);
    hud.levelText = &widgets::AddLabel(scene, std::string(kLevelLabel), top,
                                       {{0.5f, 0.5f}, {0.0f, -4.0f}, {220.0f, 56.0f}},
                                       game::GameUIController::LevelLabel(0, parts.persian), 32, colors::kLight,
                                       engine::TextAnchor::MiddleCenter, true);

    engine::GameObject& coins =
        widgets::AddPanel(scene, "CoinsPanel", top, {{sides.end, 0.5f}, {-sides.inward * 92.0f, -4.0f}, {150.0f, 56.0f}},
                          colors::kPanelDark)
            .gameObject();
    widgets::AddIcon(scene, "CoinIcon", coins, {{sides.start, 0.5f}, {sides.inward * 30.0f, 0.0f}, {40.0f, 40.0f}},
                     "coin");
    hud.coinsAmountText =
        &widgets::AddLabel(scene, "coinsAmountText", coins, {{0.5f, 0.5f}, {sides.inward * 18.0f, 0.0f}, {90.0f, 48.0f}},
                           std::to_string(game::GameController::CoinsCount()), 28, colors::kGold,
                           engine::TextAnchor::MiddleCenter, true);
}

// The limit display under the level label: the moves or seconds left, with the matching icon.
void AddTargetPanel(SceneParts& parts, engine::GameObject& top) {
    engine::Scene& scene = parts.scene;
    engine::Image& background =
        widgets::AddPanel(scene, "Targetpanel", top, {{0.5f, 0.0f}, {0.0f, -36.0f}, {170.0f, 56.0f}}, colors::kPanel);
    engine::GameObject& object = background.gameObject();
    object.AddComponent<engine::Animator>();
    auto& panel = object.AddComponent<game::Targetpanel>();
    const Place icon{{0.0f, 0.5f}, {34.0f, 0.0f}, {40.0f, 40.0f}};
    const Place value{{0.5f, 0.5f}, {22.0f, 0.0f}, {100.0f, 48.0f}};
    panel.MoveIcon = &widgets::AddIcon(scene, "MoveIcon", object, icon, "moves").gameObject();
    panel.TimeIcon = &widgets::AddIcon(scene, "TimeIcon", object, icon, "clock").gameObject();
    panel.MoveValue = &widgets::AddLabel(scene, "MoveValue", object, value, "", 30, colors::kInk,
                                         engine::TextAnchor::MiddleCenter, true)
                           .gameObject();
    panel.TimeValue = &widgets::AddLabel(scene, "TimeValue", object, value, "", 30, colors::kInk,
                                         engine::TextAnchor::MiddleCenter, true)
                           .gameObject();
}

// A button that a field of the HUD refers to as a button: a group named after the field holds
// the button, named after the handler it calls, so both names find it.
engine::Button& AddFieldButton(SceneParts& parts, const char* field, const char* handler, const Place& place,
                               const engine::Color& color, std::string caption, std::function<void()> onClick) {
    engine::GameObject& group = widgets::AddGroup(parts.scene, field, *parts.hudCanvas).gameObject();
    return widgets::AddButton(parts.scene, handler, group, place, color, std::move(caption), std::move(onClick));
}

// The side buttons sit at the screen's edges, 515 units up, and slide out sideways: the replay
// button's right edge and the skip button's left edge meet the screen's edge when shown.
void AddSideButtons(SceneParts& parts, game::GameUIController& hud) {
    const Vector2 size{150.0f, 72.0f};
    engine::Button& replay =
        AddFieldButton(parts, "replayButton", "ReplayButton", {{1.0f, 0.0f}, {0.0f, 0.0f}, size}, colors::kBlue,
                       "تکرار|Replay", [&hud] { hud.ReplayButton(); });
    engine::Button& skip = AddFieldButton(parts, "skipButton", "SkipButton", {{0.0f, 0.0f}, {0.0f, 0.0f}, size},
                                          colors::kOrange, "رد کردن|Skip", [&hud] { hud.SkipButton(); });
    for (auto [button, pivotX, hidden] : {std::tuple{&replay, 1.0f, game::GameUIController::kReplayHiddenPosition},
                                          std::tuple{&skip, 0.0f, game::GameUIController::kSkipHiddenPosition}}) {
        auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
        rect->SetPivot({pivotX, 0.5f});
        rect->SetAnchoredPosition(hidden);  // the game slides them in when play starts
    }
    hud.replayButton = &replay;
    hud.skipButton = &skip;
    widgets::AddIcon(parts.scene, "VideoIcon", skip.gameObject(), {{0.0f, 1.0f}, {14.0f, -6.0f}, {30.0f, 30.0f}},
                     "video");

    engine::Button& freeCoins =
        AddFieldButton(parts, "FreeCoinBtn", "WatchVideo", {{0.0f, 0.0f}, {0.0f, 425.0f}, {150.0f, 72.0f}},
                       colors::kGreen, "سکه رایگان|Free coins", [&hud] { hud.WatchVideo(); });
    auto* freeRect = freeCoins.gameObject().GetComponent<engine::RectTransform>();
    freeRect->SetPivot({0.0f, 0.5f});
    freeCoins.gameObject().AddComponent<engine::CanvasGroup>();
    freeCoins.gameObject().AddComponent<engine::Animator>();
    widgets::AddIcon(parts.scene, "VideoIcon", freeCoins.gameObject(), {{0.0f, 1.0f}, {14.0f, -6.0f}, {30.0f, 30.0f}},
                     "video");
    hud.FreeCoinBtn = &freeCoins;
}

void AddBottomButtons(SceneParts& parts, game::GameUIController& hud) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& canvas = *parts.hudCanvas;
    const Sides sides = SidesFor(parts.persian);
    const Vector2 size{120.0f, 64.0f};
    widgets::AddButton(scene, "ShopButton", canvas, {{sides.end, 0.0f}, {-sides.inward * 80.0f, 150.0f}, size},
                       colors::kBlue, "فروشگاه|Shop", [&hud] { hud.ShopButton(); });
    widgets::AddButton(scene, "GiftButton", canvas, {{sides.start, 0.0f}, {sides.inward * 80.0f, 150.0f}, size},
                       colors::kRed, "هدیه|Gift", [&hud] { hud.GiftButton(); });

    // The shop hint, pointing at the shop button once a new environment can be unlocked.
    engine::GameObject& hint =
        widgets::AddPanel(scene, "EnvTuto", canvas, {{sides.end, 0.0f}, {-sides.inward * 130.0f, 250.0f}, {240.0f, 90.0f}},
                          colors::kPanel)
            .gameObject();
    widgets::AddButton(scene, "TutButton", hint, {{0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 70.0f}}, colors::kGreen,
                       "محیط جدید!|New place!", [&hud] { hud.TutButton(); });
    hint.SetActive(false);
    hud.EnvTuto = &hint;
}

// The progress bar toward the next environment, just under the top bar.
void AddProgressBar(SceneParts& parts, engine::GameObject& top) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& frame =
        widgets::AddPanel(scene, "ProgressBar", top, {{0.5f, 0.0f}, {0.0f, -84.0f}, {240.0f, 16.0f}}, colors::kPanelDark)
            .gameObject();
    engine::Image& fill =
        widgets::AddPanel(scene, "progressImage", frame, {{0.5f, 0.5f}, {0.0f, 0.0f}, {232.0f, 10.0f}}, colors::kGreen);
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetFillOrigin(parts.persian ? engine::FillOrigin::Right : engine::FillOrigin::Left);
    fill.SetFillAmount(0.0f);
    auto& progress = frame.AddComponent<game::ProgressController>();
    progress.progressImage = &fill.gameObject();
}

// The settings drawer under the settings button, on the reading side's start.
void AddSettings(SceneParts& parts, engine::GameObject& top) {
    engine::Scene& scene = parts.scene;
    const Sides sides = SidesFor(parts.persian);
    game::GameController* controller = parts.gameController;
    engine::GameObject& holder = widgets::AddGroup(scene, "settingpanel", top).gameObject();
    auto& panel = holder.AddComponent<game::settingpanel>();
    widgets::AddButton(scene, "SettingButtonClick", holder, {{sides.start, 0.5f}, {sides.inward * 50.0f, -4.0f}, {64.0f, 64.0f}},
                       colors::kPanelDark, "≡", [&panel] { panel.SettingButtonClick(); });
    engine::GameObject& drawer =
        widgets::AddPanel(scene, "settingItem", holder, {{sides.start, 0.5f}, {sides.inward * 110.0f, -150.0f}, {200.0f, 190.0f}},
                          colors::kPanel)
            .gameObject();
    drawer.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    drawer.AddComponent<engine::Animator>();
    const Vector2 size{180.0f, 52.0f};
    widgets::AddButton(scene, "LanguageButton", drawer, {{0.5f, 1.0f}, {0.0f, -36.0f}, size}, colors::kBlue,
                       "زبان|Language", [controller] { controller->onLangClick(); });
    widgets::AddButton(scene, "ExitButton", drawer, {{0.5f, 1.0f}, {0.0f, -96.0f}, size}, colors::kRed,
                       "خروج|Exit", [controller] { controller->OnExitClick(); });
    panel.settingItem = &drawer;
}

void AddDeveloperPanel(SceneParts& parts, game::GameUIController& hud) {
    engine::Scene& scene = parts.scene;
    engine::Image& panel = widgets::AddPanel(scene, "devPanel", *parts.hudCanvas,
                                             {{0.5f, 0.0f}, {0.0f, 330.0f}, {500.0f, 80.0f}}, colors::kPanelDark);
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
