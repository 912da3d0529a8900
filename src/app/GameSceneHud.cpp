// The HUD of the "Game" scene (GameUIController on the canvas "Canvas"): the bar at the top
// (settings, level label, coins, progress bar, limit panel), the row of buttons at the bottom
// (skip and replay sliding in and out at the edges, gift, free coins, shop), the shop hint and
// the hidden developer panel. The HUD's own popups (gift code, coins added, no connection, the extra-limit
// shop) are in GameSceneHudPopups.cpp.

#include <array>
#include <functional>
#include <string>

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
#include "game/ui/HudBands.h"
#include "game/ui/MirelText.h"
#include "game/ui/ProgressController.h"
#include "game/ui/settingpanel.h"
#include "kit/UICanvasAbstract.h"
#include "kit/UIController.h"
#include "scene/UiLibrary.h"

#include <array>
#include <functional>
#include <string>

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

// A text of the interface texts table, by id.
std::string Text(const SceneParts& parts, const char* id) {
    return UiLibraryOf(parts).texts().Text(id, std::string("the HUD: ") + id);
}

Sides SidesFor(bool persian) {
    return persian ? Sides{1.0f, 0.0f, -1.0f} : Sides{0.0f, 1.0f, 1.0f};
}

// The HUD keeps to two bands the camera leaves free of the lot (game::HudBands gives their
// sizes to kit::CameraController): the top one for the level, coins, limit and progress, the
// bottom one for the buttons, so no button ever covers a car. On a wide canvas the limit moves
// up beside the level and the top band takes one row.
constexpr float kTopBand = 134.0f;
constexpr float kWideTopBand = 90.0f;
using hud::kLimitRowY;
using hud::kTopRowY;
// Units between the screen's edges and the HUD: rounded corners stay whole.
constexpr float kEdgeMargin = 10.0f;
constexpr float kBottomRowY = 48.0f;
constexpr float kBottomButtonHeight = 60.0f;
constexpr float kBottomBand = kBottomRowY + kBottomButtonHeight / 2.0f;
// Five buttons across the bottom: skip and replay at the edges, gift, free coins and shop
// between them, the free coins one wider for its longer caption. The gaps between them are
// equal on any width of the row.
constexpr std::array<float, 5> kBottomWidths{90.0f, 90.0f, 124.0f, 90.0f, 90.0f};
// On a wide canvas the row stands in two columns in the bottom corners, the skip and replay
// buttons at their feet: the reading start's holds skip, gift and free coins, the end's replay
// and shop. A column is as wide as its widest button.
constexpr float kColumnWidth = 124.0f;
constexpr float kColumnStep = kBottomButtonHeight + 10.0f;

// Where the left edge of bottom slot `slot` sits: a fraction slot/4 of the row's width plus an
// offset, so that the first starts at the row's left edge, the last ends at its right edge and
// the gaps between are equal.
Place BottomSlot(int slot) {
    float before = 0.0f;
    float total = 0.0f;
    for (int i = 0; i < static_cast<int>(kBottomWidths.size()); ++i) {
        total += kBottomWidths[static_cast<std::size_t>(i)];
        if (i < slot) {
            before += kBottomWidths[static_cast<std::size_t>(i)];
        }
    }
    const float fraction = static_cast<float>(slot) / 4.0f;
    return {{fraction, 0.0f},
            {before - fraction * total, kBottomRowY},
            {kBottomWidths[static_cast<std::size_t>(slot)], kBottomButtonHeight}};
}

void AddTopBar(SceneParts& parts, game::GameUIController& hud) {
    engine::Scene& scene = parts.scene;
    const Sides sides = SidesFor(parts.persian);

    engine::RectTransform& bar = widgets::AddGroup(scene, "safeAreaPanel", *parts.hudCanvas);
    bar.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bar.SetPivot({0.5f, 1.0f});
    bar.SetSizeDelta({0.0f, kTopBand});
    hud.safeAreaPanel = &bar;
    engine::GameObject& top = bar.gameObject();

    widgets::AddPanel(scene, "LevelBadge", top, {{0.5f, 1.0f}, {0.0f, kTopRowY}, {200.0f, 56.0f}},
                      colors::kPanelDark);
    hud.levelText = &widgets::AddLabel(scene, std::string(kLevelLabel), top,
                                       {{0.5f, 1.0f}, {0.0f, kTopRowY}, {190.0f, 52.0f}},
                                       game::GameUIController::LevelLabel(0, parts.persian), 30,
                                       colors::kLight, engine::TextAnchor::MiddleCenter, true);

    engine::GameObject& coins =
        widgets::AddPanel(
            scene, "CoinsPanel", top,
            {{sides.end, 1.0f}, {-sides.inward * (kEdgeMargin + 70.0f), kTopRowY}, {140.0f, 52.0f}},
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
    const Sides sides = SidesFor(parts.persian);
    engine::Image& background = widgets::AddPanel(
        scene, "Targetpanel", top, {{0.5f, 1.0f}, {0.0f, kLimitRowY}, {150.0f, 44.0f}}, colors::kPanel);
    parts.bands->moving.push_back({background.rectTransform(),
                                   {0.5f, 1.0f},
                                   {0.0f, kLimitRowY},
                                   {sides.start, 1.0f},
                                   {sides.inward * hud::kWideLimitCentre, kTopRowY}});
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
    group.SetSizeDelta({-2.0f * kEdgeMargin, 0.0f});
    group.SetAnchoredPosition({0.0f, -lift});
    return widgets::AddButton(parts.scene, handler, group.gameObject(), place, color, std::move(caption),
                              std::move(onClick));
}

// The side buttons slide sideways off the screen's edges: shown, they stand in the first and
// last slots of the bottom row, kEdgeMargin in from the edges; hidden, 200 units further out.
void AddSideButtons(SceneParts& parts, game::GameUIController& hud) {
    const float lift = game::GameUIController::kShownPosition.y - kBottomRowY;
    engine::Button& replay = AddFieldButton(parts, "replayButton", "ReplayButton", lift,
                                            {{1.0f, 0.0f}, {0.0f, 0.0f}, BottomSlot(4).size}, colors::kBlue,
                                            Text(parts, "hud.replay"), [&hud] { hud.ReplayButton(); });
    engine::Button& skip = AddFieldButton(parts, "skipButton", "SkipButton", lift,
                                          {{0.0f, 0.0f}, {0.0f, 0.0f}, BottomSlot(0).size}, colors::kOrange,
                                          Text(parts, "hud.skip"), [&hud] { hud.SkipButton(); });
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

// The bottom band: a row as wide as the screen less its margins, holding the three middle
// buttons (the side ones slide in their own holders, AddSideButtons).
engine::GameObject& AddBottomRow(SceneParts& parts) {
    engine::RectTransform& row = widgets::AddGroup(parts.scene, "BottomRow", *parts.hudCanvas);
    row.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    row.SetPivot({0.5f, 0.0f});
    row.SetSizeDelta({-2.0f * kEdgeMargin, kBottomBand});
    parts.bands->bottomBand = &row;
    return row.gameObject();
}

// A button in a slot of the bottom row, its left edge where BottomSlot puts it; on a wide canvas
// `height` steps up the column on the reading start (or end) side.
engine::Button& AddSlotButton(SceneParts& parts, engine::GameObject& row, const char* name, int slot,
                              bool startSide, int height, const engine::Color& color, std::string caption,
                              std::function<void()> onClick) {
    const Place place = BottomSlot(slot);
    engine::Button& button =
        widgets::AddButton(parts.scene, name, row, place, color, std::move(caption), std::move(onClick));
    auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    rect->SetPivot({0.0f, 0.5f});
    const Sides sides = SidesFor(parts.persian);
    const float side = startSide ? sides.start : sides.end;
    parts.bands->moving.push_back(
        {rect,
         place.anchor,
         place.position,
         {side, 0.0f},
         {-side * place.size.x, kBottomRowY + static_cast<float>(height) * kColumnStep}});
    return button;
}

void AddBottomButtons(SceneParts& parts, game::GameUIController& hud) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& row = AddBottomRow(parts);
    const int giftSlot = parts.persian ? 3 : 1;
    AddSlotButton(parts, row, "GiftButton", giftSlot, true, 1, colors::kRed, Text(parts, "hud.gift"),
                  [&hud] { hud.GiftButton(); });
    AddSlotButton(parts, row, "ShopButton", 4 - giftSlot, false, 1, colors::kBlue, Text(parts, "hud.shop"),
                  [&hud] { hud.ShopButton(); });

    // Free coins in the middle; hidden (faded) until play starts, when the game fires its "Show".
    engine::Button& freeCoins = AddSlotButton(parts, row, "WatchVideo", 2, true, 2, colors::kGreen,
                                              Text(parts, "freeCoins"), [&hud] { hud.WatchVideo(); });
    freeCoins.gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    freeCoins.gameObject().AddComponent<engine::Animator>();
    widgets::AddIcon(scene, "VideoIcon", freeCoins.gameObject(),
                     {{0.0f, 1.0f}, {12.0f, -10.0f}, {22.0f, 22.0f}}, "video");
    hud.FreeCoinBtn = &freeCoins;

    // The shop hint, once a new environment can be unlocked: just above the shop button, as
    // wide as a corner column so that it stays in the column on a wide canvas.
    const Sides sides = SidesFor(parts.persian);
    const Place hintPlace{{sides.end, 0.0f}, {-sides.inward * 150.0f, 130.0f}, {kColumnWidth, 70.0f}};
    engine::Image& hintPanel =
        widgets::AddPanel(scene, "EnvTuto", *parts.hudCanvas, hintPlace, colors::kPanel);
    parts.bands->moving.push_back(
        {hintPanel.rectTransform(),
         hintPlace.anchor,
         hintPlace.position,
         hintPlace.anchor,
         {-sides.inward * (kEdgeMargin + kColumnWidth / 2.0f), kBottomRowY + 2.0f * kColumnStep}});
    parts.bands->overBottomBand.push_back(hintPanel.rectTransform());
    engine::GameObject& hint = hintPanel.gameObject();
    widgets::AddButton(scene, "TutButton", hint, {{0.5f, 0.5f}, {0.0f, 0.0f}, {kColumnWidth - 8.0f, 56.0f}},
                       colors::kGreen, Text(parts, "hud.newPlace"), [&hud] { hud.TutButton(); });
    hint.SetActive(false);
    hud.EnvTuto = &hint;
}

// The progress bar toward the next environment, a thin bar under the level label.
void AddProgressBar(SceneParts& parts, engine::GameObject& top) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& frame =
        widgets::AddPanel(scene, "ProgressBar", top,
                          {{0.5f, 1.0f}, {0.0f, kTopRowY - 38.0f}, {200.0f, 12.0f}}, colors::kPanelDark)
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
    widgets::AddButton(
        scene, "SettingButtonClick", holder,
        {{sides.start, 1.0f}, {sides.inward * (kEdgeMargin + 28.0f), kTopRowY}, {56.0f, 56.0f}},
        colors::kPanelDark, Text(parts, "settings.open"), [&panel] { panel.SettingButtonClick(); });
    engine::Image& drawerImage = widgets::AddPanel(
        scene, "settingItem", holder,
        {{sides.start, 1.0f}, {sides.inward * 118.0f, kTopRowY - 36.0f}, {200.0f, 140.0f}}, colors::kPanel);
    drawerImage.rectTransform()->SetPivot({0.5f, 1.0f});
    engine::GameObject& drawer = drawerImage.gameObject();
    drawer.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);  // closed until the button opens it
    auto& animator = drawer.AddComponent<engine::Animator>();
    animator.MapTrigger(kit::UICanvasAbstract::kShowTrigger, std::string(engine::kDrawerOpenClip));
    animator.MapTrigger(kit::UICanvasAbstract::kHideTrigger, std::string(engine::kDrawerCloseClip));
    const Vector2 size{180.0f, 52.0f};
    widgets::AddButton(scene, std::string(game::settingpanel::kLanguageButton), drawer,
                       {{0.5f, 1.0f}, {0.0f, -38.0f}, size}, colors::kBlue, Text(parts, "settings.language"),
                       [controller] { controller->onLangClick(); });
    widgets::AddButton(scene, std::string(game::settingpanel::kExitButton), drawer,
                       {{0.5f, 1.0f}, {0.0f, -100.0f}, size}, colors::kRed, Text(parts, "settings.exit"),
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
    auto& bands = object.AddComponent<game::HudBands>();
    bands.narrowTopHeight = kTopBand;
    bands.wideTopHeight = kWideTopBand;
    bands.wideSideInset = kEdgeMargin + kColumnWidth;
    parts.bands = &bands;

    AddTopBar(parts, hud);
    bands.topBand = hud.safeAreaPanel;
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
