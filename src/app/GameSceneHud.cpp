// The HUD of the "Game" scene: the bar at the top (settings, level label, coins), the limit
// panel, the side buttons that slide in and out (replay, skip, free coins), the shop and gift
// buttons, the environment progress bar and the hidden developer panel.

#include "app/GameSceneParts.h"
#include "app/GameSceneObjects.h"
#include "app/SceneWidgets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MirelText.h"

namespace app {

using engine::Vector2;
using widgets::Place;
namespace colors = widgets::colors;

namespace {

// The top bar: settings on the reading side's start, the level label in the middle, the coins
// on the other side. Persian reads from the right, so the bar is mirrored for it.
void AddTopBar(SceneParts& parts, engine::GameObject& canvas) {
    engine::Scene& scene = parts.scene;
    const float start = parts.persian ? 1.0f : 0.0f;
    const float end = 1.0f - start;
    const float inward = parts.persian ? -1.0f : 1.0f;

    engine::RectTransform& bar = widgets::AddGroup(scene, "safeAreaPanel", canvas);
    bar.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bar.SetPivot({0.5f, 1.0f});
    bar.SetSizeDelta({0.0f, 120.0f});
    engine::GameObject& top = bar.gameObject();

    widgets::AddLabel(scene, std::string(kLevelLabel), top, {{0.5f, 0.5f}, {0.0f, 0.0f}, {260.0f, 60.0f}},
                      "مرحله 1|Level 1", 34, colors::kLight, engine::TextAnchor::MiddleCenter, true);

    engine::GameObject& coins =
        widgets::AddPanel(scene, "CoinsPanel", top, {{end, 0.5f}, {-inward * 90.0f, 0.0f}, {150.0f, 56.0f}},
                          colors::kPanelDark)
            .gameObject();
    widgets::AddIcon(scene, "CoinIcon", coins, {{start, 0.5f}, {inward * 30.0f, 0.0f}, {40.0f, 40.0f}}, "coin");
    widgets::AddLabel(scene, "coinsAmountText", coins, {{0.5f, 0.5f}, {inward * 18.0f, 0.0f}, {90.0f, 48.0f}}, "0",
                      28, colors::kGold, engine::TextAnchor::MiddleCenter, true);
}

}  // namespace

void BuildHud(SceneParts& parts) {
    engine::Canvas& canvas = widgets::AddCanvas(parts.scene, "Canvas", 0);
    parts.hudCanvas = &canvas.gameObject();
    AddTopBar(parts, canvas.gameObject());
}

}  // namespace app
