#pragma once
// The start-up scene: the studio's logo (its mark, the game's name and a line in the player's
// language) on a plain screen, held by `MirelLogo`, which loads "Game" when the show ends. The
// frame-rate setter is in it too, so the window keeps the game's pace from its first frame.
//
//     scene::RegisterGameScene(context);
//     scene::RegisterLogoScene(context);
//     runtime.scenes().LoadScene(scene::kLogoSceneName);

#include "scene/GameSceneContext.h"

namespace engine {
class Scene;
}

namespace scene {

inline constexpr const char* kLogoSceneName = "Logo";

// Registers the builder under kLogoSceneName. It draws with the services RegisterGameScene adds
// (the fonts, the display texts, the UI's texts), so it is registered after it.
void RegisterLogoScene(const GameSceneContext& context);

void BuildLogoScene(engine::Scene& scene, const GameSceneContext& context);

}  // namespace scene
