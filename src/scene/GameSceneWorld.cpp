// The world half of the "Game" scene: the camera, one object per game component (named after
// its class, so a reader of a scene dump finds them), and the kit's pools, sounds and store.
// The level's environment is not made here: the level controller builds it for the selected
// environment skin at start-up.

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "game/ads/AppodealBanner.h"
#include "game/ads/AppodealInintializer.h"
#include "game/ads/AppodealIntrestitialManager.h"
#include "game/ads/AppodealRewarded.h"
#include "game/ads/IabHelper.h"
#include "game/core/GameController.h"
#include "game/engagement/ActiveRate.h"
#include "game/engagement/PlayFabLogin.h"
#include "game/engagement/RateHelper.h"
#include "game/level/KeyboardPlay.h"
#include "game/level/LevelController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "game/level/MoveUndo.h"
#include "game/level/TutorialController.h"
#include "game/level/TutorialHandler.h"
#include "game/level/UITouchHandler.h"
#include "game/ui/SetFPS.h"
#include "game/ui/Sound.h"
#include "kit/CameraController.h"
#include "kit/GameAudioController.h"
#include "kit/LevelPoolHandler.h"
#include "kit/SkinProducts.h"
#include "kit/StoreController.h"
#include "platform/LanguageType.h"
#include "scene/GameSceneContext.h"
#include "scene/GameSceneParts.h"

namespace scene {

namespace {

template <class T>
T& AddSingle(engine::Scene& scene, const char* name) {
    return scene.CreateGameObject(name).AddComponent<T>();
}

void AddGameFlow(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    const GameSceneContext& context = parts.context;

    auto& controller = AddSingle<game::GameController>(scene, "GameController");
    controller.levelDatabase = &context.levelDatabase;
    controller.gameConfigurations = &context.gameConfigurations;
    parts.gameController = &controller;
    parts.persian = controller.Language() == platform::LanguageType::Persian;

    AddSingle<game::LevelController>(scene, "LevelController");
    auto& pools = AddSingle<kit::LevelPoolHandler>(scene, "LevelPoolHandler");
    AddSingle<game::LevelObjectsSpawner>(scene, "LevelObjectsSpawner").poolHandler = &pools;
    // The welcome character's close hands input back to the touch handler on its own object.
    auto& touch = AddSingle<game::UITouchHandler>(scene, "UITouchHandler");
    touch.gameObject().AddComponent<game::TutorialHandler>();
    AddSingle<game::TutorialController>(scene, "TutorialController").database = &context.tutorialDatabase;
    AddSingle<game::MoveUndo>(scene, "MoveUndo");
    AddSingle<game::KeyboardPlay>(scene, "KeyboardPlay");
}

// Before the game controller: its start-up greets a first-time player through Sound, and first
// frames run in creation order.
game::Sound& AddSounds(SceneParts& parts) {
    const GameSceneContext& context = parts.context;
    auto& audio = AddSingle<kit::GameAudioController>(parts.scene, "GameAudioController");
    audio.Setup(&context.clips, &context.settings);

    engine::GameObject& soundObject = parts.scene.CreateGameObject("Sound");
    soundObject.AddComponent<engine::AudioSource>();
    auto& sound = soundObject.AddComponent<game::Sound>();
    sound.saveData = &context.services.saveData;
    sound.soundSettings.emplace(context.services.preferences, context.services.settings);
    return sound;
}

void AddStore(SceneParts& parts) {
    const GameSceneContext& context = parts.context;
    auto& store = AddSingle<kit::StoreController>(parts.scene, "StoreController");
    store.Setup(kit::SkinProducts::From(context.skins), &context.settings, &context.services.preferences);
}

void AddServicesOfTheGame(engine::Scene& scene, const std::string& market) {
    AddSingle<game::AppodealRewarded>(scene, "AppodealRewarded");
    AddSingle<game::AppodealIntrestitialManager>(scene, "AppodealIntrestitialManager");
    AddSingle<game::AppodealBanner>(scene, "AppodealBanner");
    AddSingle<game::AppodealInintializer>(scene, "AppodealInintializer");
    auto& store = AddSingle<game::IabHelper>(scene, "IabHelper");
    if (!market.empty()) {
        // The session has checked the name already (command line and settings file alike).
        if (const auto named = game::IabHelper::MarketNamed(market)) {
            store.IabMarket = *named;
        } else {
            engine::Log::Error("IabHelper", "unknown market \"" + market + "\"; the build's default stays");
        }
    }
    AddSingle<game::ActiveRate>(scene, "ActiveRate");
    AddSingle<game::PlayFabLogin>(scene, "PlayFabLogin");
    AddSingle<game::SetFPS>(scene, "SetFPS");
}

}  // namespace

void BuildWorld(SceneParts& parts) {
    kit::CameraController::CreateObject(parts.scene);
    game::Sound& sound = AddSounds(parts);
    AddGameFlow(parts);
    // The voices of the language the scene is built in (choosing another reloads the scene).
    sound.LoadClips(parts.context.clips,
                    parts.persian ? platform::LanguageType::Persian : platform::LanguageType::English);
    AddStore(parts);
    AddServicesOfTheGame(parts.scene, parts.context.market);
    AddNotificationHelper(parts);
}

}  // namespace scene
