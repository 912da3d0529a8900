#include "app/ScriptRunner.h"

#include "app/GameSession.h"
#include "app/HeadlessGame.h"
#include "app/SceneState.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "game/level/LevelObjectsSpawner.h"
#include "game/level/MoveUndo.h"
#include "game/ui/SoundSwitches.h"
#include "game/ui/langSetting.h"
#include "kit/MovableController.h"
#include "platform/LanguageType.h"
#include "services/SimulatedAdDevice.h"

namespace app {

ScriptRunner::ScriptRunner(GameSession& session, StateReporter& reporter, std::FILE* out)
    : session_(session), finger_(session), reporter_(reporter), out_(out) {}

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    // Scripts are written against "Game" as it loads: the start-up logo plays out first, so a
    // replay's commands meet the scene where they always did, only later on the clock.
    if (!WaitForGameScene(session_)) {
        error_ = "the start-up logo never gave way to \"Game\"";
        return kBadScript;
    }
    for (const ScriptCommand& command : commands) {
        if (finger_.QuitRequested()) {
            break;
        }
        if (std::string failure = Execute(command); !failure.empty()) {
            error_ = "line " + std::to_string(command.line) + ": " + failure;
            return kBadScript;
        }
    }
    std::fflush(out_);
    return kDone;
}

std::string ScriptRunner::Execute(const ScriptCommand& command) {
    engine::Runtime& runtime = session_.runtime();
    engine::InputSystem& input = engine::InputSystem::Install(runtime);
    switch (command.verb) {
        case ScriptVerb::Advance:
            finger_.Advance(command.seconds);
            return {};
        case ScriptVerb::Down:
            input.Inject({engine::PointerPhase::Down, command.point});
            return {};
        case ScriptVerb::Drag:
            input.Inject({engine::PointerPhase::Move, command.point});
            return {};
        case ScriptVerb::Up:
            input.Inject({engine::PointerPhase::Up, command.point});
            return {};
        case ScriptVerb::SwipeCar:
            return SwipeCar(command.carIndex, command.direction);
        case ScriptVerb::Click:
            return finger_.Click(command.argument);
        case ScriptVerb::Back:
            input.InjectBackKey();
            return {};
        case ScriptVerb::Type:
            input.InjectText(command.argument);
            return {};
        case ScriptVerb::Pause:
            runtime.SetApplicationPaused(true);
            return {};
        case ScriptVerb::Resume:
            runtime.SetApplicationPaused(false);
            return {};
        case ScriptVerb::Lang:
            return PickLanguage(command.argument);
        case ScriptVerb::Ads:
            return SetAds(command.argument, command.value);
        case ScriptVerb::Key:
            input.InjectKey(command.key);
            return {};
        case ScriptVerb::Undo:
            return Undo();
        case ScriptVerb::Sound:
            return SetSoundSwitch(command.argument, command.value == "on");
        case ScriptVerb::State:
            std::fprintf(out_, "%s\n", reporter_.Line().c_str());
            return {};
    }
    return "unhandled command";
}

std::string ScriptRunner::SwipeCar(int index, const engine::Vector2& direction) {
    const kit::MovableController* car = game::LevelObjectsSpawner::GetCar(index);
    if (car == nullptr) {
        return "swipe-car: no car at index " + std::to_string(index) + " (the level has " +
               std::to_string(game::LevelObjectsSpawner::MovablesCount()) + ")";
    }
    if (std::string failure = finger_.SwipeCar(*car, direction); !failure.empty()) {
        return "swipe-car: car " + std::to_string(index) + ": " + failure;
    }
    return {};
}

// A finger's press on the HUD's undo button, refused where a player could not press it.
std::string ScriptRunner::Undo() {
    const game::MoveUndo* undo = game::MoveUndo::instance;
    if (undo == nullptr || undo->undoButton == nullptr) {
        return "undo: the scene has no undo button";
    }
    if (!undo->undoButton->gameObject().activeInHierarchy()) {
        return "undo: the undo button is not shown (a level with a limit, or not in play)";
    }
    if (!undo->CanUndo()) {
        return "undo: nothing to take back now (" + std::to_string(undo->MovesToUndo()) +
               " moves to undo; cars still driving, a tutorial or the win under way)";
    }
    return finger_.Click("UndoButton");
}

// The language popup's own choice, whether or not the popup is open: it saves the language and
// the answered flag, schedules the reminders and reloads the scene when the language changes.
std::string ScriptRunner::PickLanguage(const std::string& code) {
    auto* popup = session_.runtime().scene().FindObjectOfType<game::langSetting>(true);
    if (popup == nullptr) {
        return "lang: no language popup in the scene";
    }
    popup->OnSetLang(code == "fa" ? platform::LanguageType::Persian : platform::LanguageType::English);
    return {};
}

// What a press on the drawer's switch does, whether or not the drawer is open.
std::string ScriptRunner::SetSoundSwitch(const std::string& name, bool on) {
    auto* switches = session_.runtime().scene().FindObjectOfType<game::SoundSwitches>(true);
    if (switches == nullptr) {
        return "sound: no sound switches in the scene";
    }
    switches->Set(*game::SoundSettings::Named(name), on);
    return {};
}

// The settings of the simulated ad networks, or a press on the ad's close button as a player's
// finger would make it (through the input system, whose filter hands it to the ad).
std::string ScriptRunner::SetAds(const std::string& setting, const std::string& value) {
    engine::Runtime& runtime = session_.runtime();
    auto* device = runtime.services().Get<services::SimulatedAdDevice>();
    if (device == nullptr) {
        return "ads: this run has no simulated ad networks";
    }
    services::AdSimulationSettings& settings = device->settings();
    if (setting == "fill") {
        settings.fill = value == "on";
    } else if (setting == "show-fails") {
        settings.showFails = value == "on";
    } else if (setting == "close") {
        using Close = services::AdSimulationSettings::Close;
        settings.close = value == "end" ? Close::AtEnd : value == "early" ? Close::Early : Close::ByPlayer;
    } else if (setting == "lose") {
        settings.lostCallback = value == "none" ? "" : value;
    } else if (setting == "press") {
        if (!device->overlay().FullScreen()) {
            return "ads press close: no ad on the screen";
        }
        const engine::Vector2 point = device->overlay().fullScreen.closeButton.center();
        engine::InputSystem& input = engine::InputSystem::Install(runtime);
        input.Inject({engine::PointerPhase::Down, point});
        input.Inject({engine::PointerPhase::Up, point});
        finger_.StepFrame();
    }
    return {};
}

}  // namespace app
