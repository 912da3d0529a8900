#pragma once
// What the "Game" scene is built from, besides the interface descriptions: the runtime it runs
// on, the game's stores and settings, the level, tutorial and driving data, the skins, the sound clips, the
// Persian shaper and the target market. The program's session owns all of them (the stores on
// its database, the shaper on its text library) and outlives its scenes; the scene library
// reaches them only through this, so it builds without the programs' wiring.

#include <string>

#include "game/core/GameServices.h"

namespace engine {
class ClipLibrary;
class Runtime;
}  // namespace engine
namespace kit {
struct GameConfigurations;
class LevelDatabase;
class PrefsSettings;
struct SkinFiles;
class TutorialDatabase;
}  // namespace kit
namespace platform {
class TextShaper;
}

namespace scene {

struct GameSceneContext {
    engine::Runtime& runtime;
    std::string assetsDir;
    std::string market;  // the store the build targets; empty: the scene's default
    game::GameServices services;
    kit::PrefsSettings& settings;
    const kit::LevelDatabase& levelDatabase;
    const kit::GameConfigurations& gameConfigurations;
    const kit::TutorialDatabase& tutorialDatabase;
    const kit::SkinFiles& skins;  // read once per run: a language reload builds the store from them again
    const engine::ClipLibrary& clips;
    const platform::TextShaper& shaper;
};

}  // namespace scene
