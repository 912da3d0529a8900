/*
 * Yes looks up the application service and asks it to quit, or logs an error and leaves the popup
 * open without one; No deactivates the popup's object.
 */
#include "game/ui/ExitPopUp.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/Application.h"

namespace game {

void ExitPopUp::onYesButton() {
    platform::Application* application = runtime().services().Get<platform::Application>();
    if (application == nullptr) {
        engine::Log::Error("ExitPopUp", "no application service: the game cannot quit");
        return;
    }
    application->Quit();
}

void ExitPopUp::onNoButton() {
    gameObject().SetActive(false);
}

}  // namespace game
