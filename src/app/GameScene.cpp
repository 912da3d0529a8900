/*
 * Registers the game scene's builder with the runtime and builds the scene in stages: world, HUD,
 * then popups. The stages share one SceneParts, through which later ones reach what earlier ones
 * made.
 */
#include "app/GameScene.h"

#include "app/GameSceneParts.h"
#include "app/GameSession.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/core/GameController.h"
#include "kit/Vibration.h"

namespace app {

void RegisterGameScene(GameSession& session) {
    engine::Runtime& runtime = session.runtime();
    // The builder keeps a reference to session, so session must outlive every load of the scene.
    runtime.scenes().Register(kGameSceneName, [&session](engine::Scene& scene) { BuildGameScene(scene, session); });
    runtime.services().Emplace<kit::Vibration>(&session.settings());
}

void BuildGameScene(engine::Scene& scene, GameSession& session) {
    // The class-wide members reach the stores from the first Awake on.
    game::GameController::UseServices(session.services());
    SceneParts parts{scene, session};
    BuildWorld(parts);
    BuildHud(parts);
    BuildPopups(parts);
}

}  // namespace app
