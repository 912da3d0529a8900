#pragma once
// One run of the game: the engine runtime and everything the game reads and remembers — the
// build's settings (servers, ad ids, market), the two local stores (one database file in the data
// folder), the kit's typed settings, the level and tutorial databases, the driving settings, the
// sound clips and the HTTP client — created in dependency order and torn down in reverse. The desktop
// program, the headless runner and the game tests all start the game through it.
//
// The runtime's services (physics, input, fonts, audio, ...) are added by RegisterGameScene
// (scene/GameScene.h, given sceneContext()), after the program has added the ones it brings itself.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Runtime.h"
#include "engine/audio/ClipLibrary.h"
#include "game/core/GameServices.h"
#include "kit/GameConfigurations.h"
#include "kit/LevelDatabase.h"
#include "kit/PrefsSettings.h"
#include "kit/SkinFiles.h"
#include "kit/TutorialDatabase.h"
#include "platform/BuildSettings.h"
#include "scene/GameSceneContext.h"
#include "services/FriBidiTextShaper.h"
#include "services/SqliteDatabase.h"
#include "services/SqlitePreferencesStore.h"
#include "services/SqliteSaveDataStore.h"

namespace app {

struct SessionOptions {
    std::string dataDir;    // resolved already (see ResolveDataDir)
    std::string assetsDir;  // empty: the one found beside the running program (app/assets/AssetsFolder.h)
    std::optional<unsigned> seed;
    std::string market = {};        // the store the build targets (IabHelper's market); empty: the settings'
    std::string settingsFile = {};  // laid over assets/config/settings.json; empty: none
    std::string cacheDir = {};      // the HTTP cache's folder; empty: see ResolveCacheDir
    // Called after each frame whose commit changed the stores (the browser writes its data folder
    // back then); empty: nothing to do.
    std::function<void()> afterStoreCommit = {};
};

class GameSession {
public:
    explicit GameSession(const SessionOptions& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Runtime& runtime() { return *runtime_; }
    game::GameServices services();
    // What the "Game" scene is built from; it refers to this session, which outlives its scenes.
    scene::GameSceneContext sceneContext();
    const std::string& assetsDir() const { return assetsDir_; }
    const std::string& market() const { return market_; }
    const platform::BuildSettings& buildSettings() const { return buildSettings_; }
    const std::string& cacheDir() const { return cacheDir_; }
    const kit::LevelDatabase& levelDatabase() const { return levelDatabase_; }
    const kit::GameConfigurations& gameConfigurations() const { return gameConfigurations_; }
    const kit::TutorialDatabase& tutorialDatabase() const { return tutorialDatabase_; }
    // The store and the renderer both draw on this one reading of the skin folder.
    const kit::SkinFiles& skinFiles() const { return skinFiles_; }
    const engine::ClipLibrary& clips() const { return clips_; }
    const platform::TextShaper& shaper() const { return shaper_; }
    kit::PrefsSettings& settings() { return *settings_; }
    services::SqliteDatabase& database() { return database_; }

private:
    std::string assetsDir_;
    platform::BuildSettings buildSettings_;
    std::string market_;
    std::string cacheDir_;
    services::SqliteDatabase database_;
    services::SqlitePreferencesStore preferences_;
    services::SqliteSaveDataStore saveData_;
    std::unique_ptr<kit::PrefsSettings> settings_;
    kit::LevelDatabase levelDatabase_;
    kit::GameConfigurations gameConfigurations_;
    kit::TutorialDatabase tutorialDatabase_;
    kit::SkinFiles skinFiles_;
    engine::ClipLibrary clips_;
    services::FriBidiTextShaper shaper_;
    // Last: its scene is torn down while the stores it writes to still exist.
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace app
