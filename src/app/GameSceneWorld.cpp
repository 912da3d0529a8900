// The world half of the "Game" scene: the camera, one object per game component (named after
// its class, so the game's own lookups and a reader of a scene dump find them), and the kit's
// pools and sounds.

#include "app/GameSceneParts.h"
#include "app/GameSession.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/input/ScreenMetrics.h"
#include "game/ads/AppodealBanner.h"
#include "game/ads/AppodealInintializer.h"
#include "game/ads/AppodealIntrestitialManager.h"
#include "game/ads/AppodealRewarded.h"
#include "game/ads/IabHelper.h"
#include "game/core/GameController.h"
#include "game/engagement/ActiveRate.h"
#include "game/engagement/NotificationHelper.h"
#include "game/engagement/PlayFabLogin.h"
#include "game/engagement/RateHelper.h"
#include "game/ui/SetFPS.h"
#include "kit/GameAudioController.h"
#include "kit/LevelPoolHandler.h"
#include "platform/LanguageType.h"

namespace app {

namespace {

template <class T>
T& AddSingle(engine::Scene& scene, const char* name) {
    return scene.CreateGameObject(name).AddComponent<T>();
}

void AddCamera(SceneParts& parts) {
    engine::GameObject& object = parts.scene.CreateGameObject("Main Camera");
    object.SetTag(engine::Camera::kMainCameraTag);
    auto& camera = object.AddComponent<engine::Camera>();
    // Pointer positions and the camera's pixels must be the same pixels for the ray casts.
    if (const auto* screen = parts.scene.runtime().services().Get<engine::ScreenMetrics>()) {
        camera.SetPixelSize(screen->width(), screen->height());
    }
}

}  // namespace

void BuildWorld(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    GameSession& session = parts.session;
    AddCamera(parts);

    parts.gameController = &AddSingle<game::GameController>(scene, "GameController");
    parts.persian = parts.gameController->Language() == platform::LanguageType::Persian;

    auto& audio = AddSingle<kit::GameAudioController>(scene, "GameAudioController");
    audio.Setup(&session.clips(), &session.settings());
    AddSingle<kit::LevelPoolHandler>(scene, "LevelPoolHandler");

    AddSingle<game::AppodealRewarded>(scene, "AppodealRewarded");
    AddSingle<game::AppodealIntrestitialManager>(scene, "AppodealIntrestitialManager");
    AddSingle<game::AppodealBanner>(scene, "AppodealBanner");
    AddSingle<game::AppodealInintializer>(scene, "AppodealInintializer");
    AddSingle<game::IabHelper>(scene, "IabHelper");
    AddSingle<game::RateHelper>(scene, "RateHelper");
    AddSingle<game::ActiveRate>(scene, "ActiveRate");
    AddSingle<game::NotificationHelper>(scene, "NotificationHelper");
    AddSingle<game::PlayFabLogin>(scene, "PlayFabLogin");
    AddSingle<game::SetFPS>(scene, "SetFPS");
}

}  // namespace app
