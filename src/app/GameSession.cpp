#include "app/GameSession.h"

#include "engine/Log.h"
#include "kit/GameConfigurationsLoader.h"
#include "kit/LevelDatabaseLoader.h"
#include "kit/TutorialDatabaseLoader.h"
#include "services/SimulatedAds.h"

namespace app {

namespace {

std::string AssetsDirOrDefault(const std::string& assetsDir) {
    return assetsDir.empty() ? std::string(ZELBAR_DEFAULT_ASSETS_DIR) : assetsDir;
}

}  // namespace

GameSession::GameSession(const SessionOptions& options)
    : assetsDir_(AssetsDirOrDefault(options.assetsDir)),
      market_(options.market),
      database_(options.dataDir),
      preferences_(database_),
      saveData_(database_),
      settings_(std::make_unique<kit::PrefsSettings>(
          preferences_, kit::PrefsSettings::LoadInitialValues(assetsDir_ + "/config/kit_settings.json"))),
      levelDatabase_(kit::LevelDatabaseLoader::LoadFileOrBuiltIn(assetsDir_ + "/levels/levels.json")),
      gameConfigurations_(
          kit::GameConfigurationsLoader::LoadFileOrBuiltIn(assetsDir_ + "/config/game_configurations.json")),
      tutorialDatabase_(kit::TutorialDatabaseLoader::LoadFileOrEmpty(assetsDir_ + "/levels/tutorials.json",
                                                                     levelDatabase_)),
      clips_(engine::ClipLibrary::Load(assetsDir_ + "/audio/clips.json")),
      runtime_(std::make_unique<engine::Runtime>()) {
    if (options.seed) {
        runtime_->random().Seed(*options.seed);
    }
    // The phone's ad networks are simulated: their ads, countdowns and callbacks run in-process.
    services::InstallSimulatedAds(*runtime_);
    engine::Log::Info("GameSession", "data in " + database_.FilePath().string() + ", " +
                                         std::to_string(levelDatabase_.LevelsCount()) + " levels");
}

GameSession::~GameSession() {
    // The scene goes first: its components may still write to the stores while they are torn down.
    runtime_.reset();
}

game::GameServices GameSession::services() {
    return game::GameServices{preferences_, saveData_, *settings_};
}

}  // namespace app
