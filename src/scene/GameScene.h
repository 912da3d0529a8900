#pragma once
// The "Game" scene, built by code: one instance of every component of the game (the game flow,
// level play, ads, engagement, voices, the kit's environment, camera, pools and store), the HUD,
// the popups and the panels, each with its scene settings and defaults.
//
// Scene objects that a component keeps as a field carry that field's name (`PopUpLanguage`,
// `ExitPopUp`, `LoseObject`, ...), and each button is named after the handler it calls
// (`SkipButton`, `onReplayClick`, ...). Where two buttons share a handler's name, the button is
// reached by its path from a uniquely named ancestor (`InstaPopUp/onClose`). The UI is laid out
// on a portrait 540 x 960 reference canvas.
//
//     scene::RegisterGameScene(session.sceneContext());
//     session.runtime().scenes().LoadScene(scene::kGameSceneName);

#include "scene/GameSceneContext.h"

namespace engine {
class Scene;
}

namespace scene {

inline constexpr const char* kGameSceneName = "Game";

// The pixel size of a headless run's screen: the portrait phone the layout is made for.
inline constexpr int kHeadlessScreenWidth = 540;
inline constexpr int kHeadlessScreenHeight = 960;

// Registers the builder under kGameSceneName. First it adds the runtime services the scene
// needs, each only when the program has not added its own: physics, input with the UI event
// system, the screen size (kHeadlessScreenWidth x kHeadlessScreenHeight), the fonts, the
// display-text cache with the Persian shaper, an audio backend that records every play, the
// vibration, and the game's answers to the kit's hooks. What the context refers to outlives
// the runtime's scenes (the session that owns it all does, by construction).
void RegisterGameScene(const GameSceneContext& context);

// Fills an empty scene. Reloading the scene (a language change) runs it again.
void BuildGameScene(engine::Scene& scene, const GameSceneContext& context);

}  // namespace scene
