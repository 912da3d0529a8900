/*
 * Signs the device in to the backend when the component starts. Start() makes sure a title id is
 * set, then sends the stored identifier, and the reply reaches one of two free functions that only
 * log. A run without a backend service does nothing.
 */
#include "game/engagement/PlayFabLogin.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/core/GameController.h"
#include "game/core/GameServices.h"
#include "game/engagement/DeviceIdentifier.h"
#include "platform/GameBackend.h"

namespace game {

namespace {

constexpr const char* kLogSource = "PlayFabLogin";

void OnLoginSuccess(const platform::BackendLogin& login) {
    engine::Log::Info(kLogSource, "Congratulations, you made your first successful API call!");
    engine::Log::Info(kLogSource, "ID : " + login.playerId);
}

void OnLoginFailure(const platform::BackendError& error) {
    engine::Log::Warning(kLogSource, "Something went wrong with your first API call.  :(");
    engine::Log::Error(kLogSource, "Here's some debug information:");
    engine::Log::Error(kLogSource, platform::ErrorReport(error));
}

}  // namespace

void PlayFabLogin::Start() {
    auto* backend = runtime().services().Get<platform::GameBackend>();
    if (backend == nullptr) {
        return;
    }
    // An id that is already set wins over the built-in one. This comes before the login, which is
    // made under that title.
    if (backend->TitleId().empty()) {
        backend->SetTitleId(kBuiltInTitleId);
    }
    backend->LoginWithCustomId(DeviceUniqueIdentifier(GameController::Services().preferences), true,
                               &OnLoginSuccess, &OnLoginFailure);
}

}  // namespace game
