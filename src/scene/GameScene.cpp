#include "scene/GameScene.h"

#include "engine/AssetPath.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/input/ScreenMetrics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameController.h"
#include "game/core/StoreHooksImpl.h"
#include "game/level/EnvironmentHooksImpl.h"
#include "game/level/LevelControllerHooks.h"
#include "game/ui/DisplayTextCache.h"
#include "game/ui/GameUIController.h"
#include "kit/Vibration.h"
#include "scene/GameSceneParts.h"
#include "scene/UiLibrary.h"

namespace scene {

namespace {

constexpr const char* kLogSource = "GameScene";

template <class T, class... Args>
void AddIfMissing(engine::Runtime& runtime, Args&&... args) {
    if (runtime.services().Get<T>() == nullptr) {
        runtime.services().Emplace<T>(std::forward<Args>(args)...);
    }
}

// Under the kit's interface, so the kit's pieces find it; a test may have put a fake there.
template <class Interface, class Implementation, class... Args>
void AddHooksIfMissing(engine::Runtime& runtime, Args&... args) {
    if (runtime.services().Get<Interface>() == nullptr) {
        runtime.services().Add<Interface>(std::make_unique<Implementation>(args...));
    }
}

// What every scene of the game relies on. A program that brings its own (the desktop window's
// screen size, mixer and fonts) adds them first; the rest are the headless defaults.
void AddMissingServices(const GameSceneContext& context) {
    engine::Runtime& runtime = context.runtime;
    engine::PhysicsWorld::Install(runtime);
    engine::EventSystem::Install(runtime);
    if (runtime.services().Get<engine::ScreenMetrics>() == nullptr) {
        runtime.services().Emplace<engine::ScreenMetrics>().SetSize(kHeadlessScreenWidth,
                                                                    kHeadlessScreenHeight);
    }
    // Fonts before the cache: services go in reverse order, and cached layouts point at fonts.
    AddIfMissing<engine::FontLibrary>(runtime,
                                      engine::AssetPathInside(context.assetsDir, "fonts", kLogSource));
    AddIfMissing<game::DisplayTextCache>(runtime, context.shaper);
    if (runtime.services().Get<engine::AudioBackend>() == nullptr) {
        runtime.services().Add<engine::AudioBackend>(
            std::make_unique<engine::HeadlessAudioBackend>(runtime.clock()));
    }
    AddIfMissing<kit::Vibration>(runtime, &context.settings);
    AddIfMissing<UiLibrary>(runtime, engine::AssetPathInside(context.assetsDir, "ui", kLogSource));

    AddHooksIfMissing<kit::LevelHooks, game::LevelControllerHooks>(runtime);
    AddHooksIfMissing<kit::EnvironmentHooks, game::EnvironmentHooksImpl>(runtime, runtime);
    AddHooksIfMissing<kit::StoreHooks, game::StoreHooksImpl>(runtime);
    AddHooksIfMissing<kit::UIControllerHooks, game::GameUIControllerHooks>(runtime);
}

}  // namespace

void RegisterGameScene(const GameSceneContext& context) {
    AddMissingServices(context);
    context.runtime.scenes().Register(kGameSceneName,
                                      [context](engine::Scene& scene) { BuildGameScene(scene, context); });
}

const UiLibrary& UiLibraryOf(const SceneParts& parts) {
    return *parts.context.runtime.services().Get<UiLibrary>();
}

void BuildGameScene(engine::Scene& scene, const GameSceneContext& context) {
    // The class-wide members reach the stores from the first Awake on.
    game::GameController::UseServices(context.services);
    SceneParts parts{scene, context};
    BuildWorld(parts);
    BuildHud(parts);
    BuildPopups(parts);
}

}  // namespace scene
