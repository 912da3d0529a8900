#include "app/GameSession.h"

#include "engine/Log.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/input/ScreenMetrics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/DisplayTextCache.h"
#include "kit/GameConfigurationsLoader.h"
#include "kit/LevelDatabaseLoader.h"

namespace app {

namespace {

std::string AssetsDirOrDefault(const std::string& assetsDir) {
    return assetsDir.empty() ? std::string(ZELBAR_DEFAULT_ASSETS_DIR) : assetsDir;
}

}  // namespace

GameSession::GameSession(const SessionOptions& options)
    : assetsDir_(AssetsDirOrDefault(options.assetsDir)),
      database_(options.dataDir),
      preferences_(database_),
      saveData_(database_),
      settings_(std::make_unique<kit::PrefsSettings>(
          preferences_, kit::PrefsSettings::LoadInitialValues(assetsDir_ + "/config/kit_settings.json"))),
      levelDatabase_(kit::LevelDatabaseLoader::LoadFileOrBuiltIn(assetsDir_ + "/levels/levels.json")),
      gameConfigurations_(
          kit::GameConfigurationsLoader::LoadFileOrBuiltIn(assetsDir_ + "/config/game_configurations.json")),
      clips_(engine::ClipLibrary::Load(assetsDir_ + "/audio/clips.json")),
      runtime_(std::make_unique<engine::Runtime>()) {
    if (options.seed) {
        runtime_->random().Seed(*options.seed);
    }
    InstallRuntimeServices();
    engine::Log::Info("GameSession", "data in " + database_.FilePath().string() + ", " +
                                         std::to_string(levelDatabase_.LevelsCount()) + " levels");
}

GameSession::~GameSession() {
    // The scene goes first: its components may still write to the stores while they are torn down.
    runtime_.reset();
}

void GameSession::InstallRuntimeServices() {
    engine::Runtime& runtime = *runtime_;
    engine::PhysicsWorld::Install(runtime);
    engine::EventSystem::Install(runtime);
    runtime.services().Emplace<engine::ScreenMetrics>().SetSize(kHeadlessScreenWidth, kHeadlessScreenHeight);
    // Fonts before the cache: services go in reverse order, and cached layouts point at fonts.
    runtime.services().Emplace<engine::FontLibrary>(assetsDir_ + "/fonts");
    runtime.services().Emplace<game::DisplayTextCache>(shaper_);
    runtime.services().Add<engine::AudioBackend>(std::make_unique<engine::HeadlessAudioBackend>(runtime.clock()));
}

game::GameServices GameSession::services() { return game::GameServices{preferences_, saveData_, *settings_}; }

}  // namespace app
