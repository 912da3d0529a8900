/*
 * Builds the long-lived state of one run from its options, then fills the engine runtime with the
 * services that sit on it. Paths come first, because the settings file is found through the assets
 * folder, and the market and cache folder can fall back on those settings. The preferences and
 * save data share one database, which the frame commit, the store transaction and the reminder
 * schedule use as well. The finished session hands the game its stores and the scene builders a
 * context; no scene is loaded here.
 */
#include "app/GameSession.h"

#include "app/CommandLine.h"
#include "app/assets/AssetsFolder.h"
#include "engine/AssetPath.h"
#include "engine/Log.h"
#include "kit/GameConfigurationsLoader.h"
#include "kit/LevelDatabaseLoader.h"
#include "kit/TutorialDatabaseLoader.h"
#include "platform/HttpClient.h"
#include "platform/LocalNotifications.h"
#include "platform/WallClock.h"
#include "services/BuildSettingsFile.h"
#ifdef __EMSCRIPTEN__
#include "services/FetchHttpClient.h"
#else
#include "services/CurlHttpClient.h"
#endif
#include "services/HttpGameBackend.h"
#include "services/SimulatedAds.h"
#include "services/SqliteFrameCommit.h"
#include "services/SqliteNotificationSchedule.h"
#include "services/SqliteStoreTransaction.h"
#include "services/StbImageDecoder.h"

namespace app {

namespace {

std::string Asset(const std::string& assetsDir, const char* relative) {
    return engine::AssetPathInside(assetsDir, relative, "GameSession");
}

}  // namespace

// Members are initialised in the order the header declares them, whatever the order written here,
// and several read earlier ones: buildSettings_ needs assetsDir_, and the tutorials are loaded
// against levelDatabase_. Moving a declaration can therefore make an initialiser read a member
// that is not constructed yet.
GameSession::GameSession(const SessionOptions& options)
    : assetsDir_(AssetsDirOrFound(options.assetsDir)),
      buildSettings_(
          services::LoadBuildSettings(Asset(assetsDir_, "config/settings.json"), options.settingsFile)),
      market_(options.market.empty() ? buildSettings_.market : options.market),
      cacheDir_(ResolveCacheDir(options.cacheDir, buildSettings_.network.cacheDir)),
      database_(options.dataDir),
      preferences_(database_),
      saveData_(database_),
      settings_(std::make_unique<kit::PrefsSettings>(
          preferences_,
          kit::PrefsSettings::LoadInitialValues(Asset(assetsDir_, "config/kit_settings.json")))),
      levelDatabase_(kit::LevelDatabaseLoader::LoadFileOrBuiltIn(Asset(assetsDir_, "levels/levels.json"))),
      gameConfigurations_(kit::GameConfigurationsLoader::LoadFileOrBuiltIn(
          Asset(assetsDir_, "config/game_configurations.json"))),
      tutorialDatabase_(kit::TutorialDatabaseLoader::LoadFileOrEmpty(
          Asset(assetsDir_, "levels/tutorials.json"), levelDatabase_)),
      skinFiles_(kit::SkinFiles::LoadFolder(Asset(assetsDir_, "skins"))),
      clips_(engine::ClipLibrary::Load(Asset(assetsDir_, "audio/clips.json"))),
      runtime_(std::make_unique<engine::Runtime>()) {
    // Tests for presence, not value, so a seed of 0 is applied too.
    if (options.seed) {
        runtime_->random().Seed(*options.seed);
    }
    // The services own a copy, so later changes to buildSettings_ would not reach it.
    runtime_->services().Add(std::make_unique<platform::BuildSettings>(buildSettings_));
#ifdef __EMSCRIPTEN__
    platform::InstallHttpClient(
        *runtime_, std::make_unique<services::FetchHttpClient>(buildSettings_.network, cacheDir_));
#else
    platform::InstallHttpClient(
        *runtime_, std::make_unique<services::CurlHttpClient>(buildSettings_.network, cacheDir_));
#endif
    runtime_->services().Add<platform::ImageDecoder>(std::make_unique<services::StbImageDecoder>());
    services::InstallHttpGameBackend(*runtime_, buildSettings_.backend);
    services::InstallFrameCommit(*runtime_, database_, options.afterStoreCommit);
    runtime_->services().Add<platform::StoreTransaction>(
        std::make_unique<services::SqliteStoreTransaction>(database_));
    // No notification system here: the reminders are recorded in the database, due on the real clock.
    const auto& clock =
        runtime_->services().Add<platform::WallClock>(std::make_unique<platform::SystemWallClock>());
    // The schedule is handed the clock that the services own, so the clock has to be added first.
    runtime_->services().Add<platform::LocalNotifications>(
        std::make_unique<services::SqliteNotificationSchedule>(database_, clock));
    // The phone's ad networks are simulated: their ads, countdowns and callbacks run in-process.
    services::InstallSimulatedAds(*runtime_);
    engine::Log::Info("GameSession", "data in " + database_.FilePath().string() + ", " +
                                         std::to_string(levelDatabase_.LevelsCount()) +
                                         " levels, HTTP cache in " + cacheDir_);
}

// Member destructors run only after this body, so every store is still alive during the reset.
GameSession::~GameSession() {
    // The scene goes first: its components may still write to the stores while they are torn down.
    runtime_.reset();
}

game::GameServices GameSession::services() {
    return game::GameServices{preferences_, saveData_, *settings_};
}

// The list is positional: an entry must stand where GameSceneContext declares its field.
scene::GameSceneContext GameSession::sceneContext() {
    return {*runtime_,           assetsDir_,        market_,    services(), *settings_, levelDatabase_,
            gameConfigurations_, tutorialDatabase_, skinFiles_, clips_,     shaper_};
}

}  // namespace app
