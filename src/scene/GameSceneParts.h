#pragma once
// Inside the "Game" scene builder: the objects one step of the build makes and a later step
// wires to (the UI's buttons call the components of the world), passed along in one place.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace game {
class GameController;
class GameUIController;
class HudBands;
}  // namespace game

namespace scene {

class UiHandlers;
class UiLibrary;

struct GameSceneContext;

struct SceneParts {
    engine::Scene& scene;
    const GameSceneContext& context;
    game::GameController* gameController = nullptr;
    engine::GameObject* hudCanvas = nullptr;
    game::GameUIController* hud = nullptr;
    game::HudBands* bands = nullptr;  // the HUD's elements that move between its two arrangements
    bool persian = true;              // the language the scene is built in: texts and mirroring follow it
};

// The interface descriptions and texts the scene is built from (a runtime service).
const UiLibrary& UiLibraryOf(const SceneParts& parts);

// The camera, the game's components and the kit's environment, pools and sounds.
void BuildWorld(SceneParts& parts);
// The HUD canvas and its buttons.
void BuildHud(SceneParts& parts);
// The HUD's own popups: the extra-limit shop, the gift code, coins added, no connection. Gives
// the extra-limit popup, which the HUD's button opens (nullptr when it is not described).
engine::GameObject* BuildHudPopups(SceneParts& parts);
// The popups and panels above the HUD.
void BuildPopups(SceneParts& parts);
// The hint button's handler, added before the HUD is built; and, once the HUD's popups are
// built, the hint and par components with their fields (`extraLimit`: the shop whose
// not-enough-coins popup the hint opens too).
void AddHintHandler(UiHandlers& handlers);
void WireHintAndPar(engine::GameObject& hudCanvas, engine::GameObject* extraLimit);
// The prize wheel, the rating and follow popups and the house ad.
void BuildEngagementPopups(SceneParts& parts);
// The reminder notifications and their messages in both languages.
void AddNotificationHelper(SceneParts& parts);
// The skin store's screen, and the coins that rain and fly to the counters.
void BuildStore(SceneParts& parts);

}  // namespace scene
