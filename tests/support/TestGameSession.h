#pragma once
// The real "Game" scene for tests, without the programs' wiring: the scene builder runs on
// in-memory stores, the kit's settings over them, a level database (the game's own file, or the
// test's JSON), no tutorials (theirs name the game's own levels), the game's clips and the real Persian
// shaper, and store changes made whole over those stores. A test adds its own services (a recording audio
// backend, an application, hooks) to runtime() before Start; the builder adds only those still missing.
//
//     TestGameSession session;
//     session.UseLevels(R"({"obstacles": [], "movableObjects": [...], "levels": [...]})");
//     session.Start();

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "doubles/InMemoryPreferencesStore.h"
#include "doubles/InMemorySaveDataStore.h"
#include "doubles/InMemoryStoreTransaction.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/audio/ClipLibrary.h"
#include "game/core/GameServices.h"
#include "kit/GameConfigurations.h"
#include "kit/GameConfigurationsLoader.h"
#include "kit/LevelDatabase.h"
#include "kit/LevelDatabaseLoader.h"
#include "kit/PrefsSettings.h"
#include "kit/SkinFiles.h"
#include "kit/TutorialDatabase.h"
#include "scene/GameScene.h"
#include "scene/GameSceneContext.h"
#include "services/FriBidiTextShaper.h"

namespace support {

class TestGameSession {
public:
    TestGameSession()
        : TestGameSession(doubles::InMemoryPreferencesStore(), doubles::InMemorySaveDataStore()) {}

    // A launch on stores as an earlier run left them (copies: nothing this session writes goes back).
    TestGameSession(doubles::InMemoryPreferencesStore preferences, doubles::InMemorySaveDataStore saveData)
        : preferences_(std::move(preferences)),
          saveData_(std::move(saveData)),
          settings_(preferences_, kit::PrefsSettings::BuiltInInitialValues()),
          levels_(kit::LevelDatabaseLoader::LoadFileOrBuiltIn(ZELBAR_ASSETS_DIR "/levels/levels.json")),
          configurations_(kit::GameConfigurationsLoader::LoadFileOrBuiltIn(
              ZELBAR_ASSETS_DIR "/config/game_configurations.json")),
          skins_(kit::SkinFiles::LoadFolder(ZELBAR_ASSETS_DIR "/skins")),
          clips_(engine::ClipLibrary::Load(ZELBAR_ASSETS_DIR "/audio/clips.json")),
          runtime_(std::make_unique<engine::Runtime>()) {
        runtime_->services().Add<platform::StoreTransaction>(
            std::make_unique<doubles::InMemoryStoreTransaction>());
    }

    ~TestGameSession() { Close(); }
    TestGameSession(const TestGameSession&) = delete;
    TestGameSession& operator=(const TestGameSession&) = delete;

    // The levels the scene plays, in the database's JSON form; a test fails when they do not load.
    void UseLevels(const std::string& json) {
        kit::LevelDatabaseLoadResult loaded = kit::LevelDatabaseLoader::LoadText(json, "test");
        ASSERT_TRUE(loaded.database.has_value()) << loaded.error;
        levels_ = std::move(*loaded.database);
    }

    // A step of the test's own that runs after every build of the scene, before its first frame
    // (a reload builds it again).
    void SetAfterBuild(std::function<void(engine::Scene&)> afterBuild) {
        afterBuild_ = std::move(afterBuild);
    }

    // Registers the real builder and loads the scene; its first frame runs the game's start-up.
    void Start() {
        scene::RegisterGameScene(sceneContext());
        if (afterBuild_) {
            runtime_->scenes().Register(scene::kGameSceneName,
                                        [context = sceneContext(), this](engine::Scene& scene) {
                                            scene::BuildGameScene(scene, context);
                                            afterBuild_(scene);
                                        });
        }
        runtime_->scenes().LoadScene(scene::kGameSceneName);
        runtime_->advance(runtime_->frameTime());
    }

    // Ends the scene; a later Start opens it again on the same stores, as a relaunch would.
    void Close() { runtime_->scenes().Shutdown(); }

    scene::GameSceneContext sceneContext() {
        return {*runtime_,       ZELBAR_ASSETS_DIR, {},     services(), settings_, levels_,
                configurations_, tutorials_,        skins_, clips_,     shaper_};
    }
    game::GameServices services() { return game::GameServices{preferences_, saveData_, settings_}; }

    engine::Runtime& runtime() { return *runtime_; }
    doubles::InMemoryPreferencesStore& preferences() { return preferences_; }
    doubles::InMemorySaveDataStore& saveData() { return saveData_; }
    kit::PrefsSettings& settings() { return settings_; }
    const kit::LevelDatabase& levels() const { return levels_; }

private:
    doubles::InMemoryPreferencesStore preferences_;
    doubles::InMemorySaveDataStore saveData_;
    kit::PrefsSettings settings_;
    kit::LevelDatabase levels_;
    kit::GameConfigurations configurations_;
    kit::TutorialDatabase tutorials_;
    kit::SkinFiles skins_;
    engine::ClipLibrary clips_;
    services::FriBidiTextShaper shaper_;
    std::function<void(engine::Scene&)> afterBuild_;
    // Last: its scene is torn down while the stores it writes to still exist.
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace support
