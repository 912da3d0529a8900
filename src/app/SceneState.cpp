#include "app/SceneState.h"

#include "app/GameSession.h"
#include "app/SceneStateKeyboard.h"
#include "app/SceneStatePlacements.h"
#include "app/SceneStateRewardsAndReminders.h"
#include "app/SceneStateStars.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/engagement/ActiveRate.h"
#include "game/engagement/PendingWheelPrize.h"
#include "game/engagement/RateHelper.h"
#include "game/engagement/spinner.h"
#include "game/level/LevelController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "game/ui/SoundSettings.h"
#include "kit/Level.h"
#include "kit/Vibration.h"
#include "scene/GameScene.h"
#include "scene/GameSceneObjects.h"
#include "scene/OpenPanels.h"
#include "services/HttpGameBackend.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <string>

namespace app {

using scene::kLevelLabel;
using scene::OpenPanel;
using scene::OpenPanels;

namespace {

using Json = nlohmann::ordered_json;

Json PrizeState(const std::optional<game::items>& prize) {
    if (!prize) {
        return nullptr;
    }
    return {{"name", prize->name}, {"type", prize->type}, {"val", prize->val}};
}

// The prize wheel: its counters, the latest spin's segment and a prize drawn but not yet granted.
Json WheelState(const engine::Scene& scene) {
    const auto* wheel = scene.FindObjectOfType<game::spinner>(true);
    if (wheel == nullptr) {
        return nullptr;
    }
    return {{"spins", game::GameController::SpinnerCount()},
            {"counter", game::GameController::CounterToUnlockSpinner()},
            {"lastPrize", PrizeState(wheel->LastPrize)},
            {"owed", PrizeState(game::PendingPrize())}};
}

// Game time to the millisecond: enough to tell frames apart, and short to read.
double Milliseconds(double seconds) {
    return std::round(seconds * 1000.0) / 1000.0;
}

Json OpenPopupsAndPanels(engine::Runtime& runtime) {
    Json open = Json::array();
    for (const OpenPanel& panel : OpenPanels(runtime)) {
        open.push_back(panel.description->name);
    }
    return open;
}

Json LevelLabel(const engine::Scene& scene) {
    const engine::GameObject* label = scene.Find(kLevelLabel);
    const engine::Text* text = label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? Json(text->text()) : Json(nullptr);
}

// The level being played: its limit as the level data gives it, and the counters of this try.
Json LevelState() {
    Json level;
    const kit::Level* current = game::LevelController::CurrentLevel;
    if (current != nullptr) {
        level["size"] = {current->Size().x, current->Size().y};
        level["limit"] = current->MoveLimit ? "moves" : current->TimerLimit ? "time" : "none";
        level["CountMoveLimit"] = current->CountMoveLimit;
        level["LimitTimeSecound"] = current->LimitTimeSecound;
    }
    if (const game::LevelController* controller = game::LevelController::instance) {
        level["MoveLimit"] = controller->MoveLimit;
        level["TimeLimit"] = controller->TimeLimit;
        level["MoveCount"] = controller->MoveCount;
        level["TimeCount"] = controller->TimeCount;
        level["timeStarted"] = controller->timeStarted;
        level["finished"] = game::LevelController::IsLevelFinished();
    }
    return level;
}

// The rating prompt's saved flags, the stars of its row and the run's exit flags.
Json RatingState() {
    const game::RateHelper* popup = game::RateHelper::Instance;
    return {{"Rated", game::ActiveRate::IsRated()},
            {"Insta", game::ActiveRate::IsFollowedInsta()},
            {"stars", popup != nullptr ? popup->starCount : 0},
            {"ExitMode", game::RateHelper::ExitMode},
            {"DirectExit", game::RateHelper::DirectExit}};
}

// The game backend's latest answer (never its session ticket); null before the first.
Json BackendAnswer(engine::Runtime& runtime) {
    const auto* backend =
        dynamic_cast<const services::HttpGameBackend*>(runtime.services().Get<platform::GameBackend>());
    if (backend == nullptr || backend->LastAnswer().call.empty()) {
        return nullptr;
    }
    const services::HttpGameBackend::Answer& answer = backend->LastAnswer();
    return {{"call", answer.call}, {"ok", answer.ok}, {"status", answer.status}, {"text", answer.text}};
}

// The settings drawer's sound switches as saved, and how many buzzes reached the vibration
// motor since the run started (a switched-off vibration drops them before they count).
Json SoundState(GameSession& session) {
    const game::GameServices services = session.services();
    const game::SoundSettings settings(services.preferences, services.settings);
    Json sound;
    for (game::SoundSwitch which : game::SoundSettings::kSwitches) {
        sound[std::string(game::SoundSettings::Name(which))] = settings.IsOn(which);
    }
    const auto* vibration = session.runtime().services().Get<kit::Vibration>();
    sound["vibrations"] = vibration != nullptr ? vibration->Count() : 0;
    return sound;
}

// The sounds started since the previous line, taken from the headless recorder so that it keeps
// only what no line has reported. Plays it had to drop meanwhile are owned up to in the log.
Json ClipsSincePreviousLine(engine::Runtime& runtime, Json& log) {
    Json clips = Json::array();
    auto* audio = dynamic_cast<engine::HeadlessAudioBackend*>(runtime.services().Get<engine::AudioBackend>());
    if (audio == nullptr) {
        return clips;
    }
    const engine::HeadlessAudioBackend::TakenPlays taken = audio->TakePlays();
    if (taken.dropped > 0) {
        log.push_back("warning audio: " + std::to_string(taken.dropped) +
                      " clips started before these were not kept (the recorder keeps " +
                      std::to_string(engine::HeadlessAudioBackend::kKeptPlays) + " between two lines)");
    }
    for (const engine::PlayRecord& play : taken.plays) {
        clips.push_back({{"clip", play.clip}, {"at", Milliseconds(play.time)}});
    }
    return clips;
}

}  // namespace

StateReporter::StateReporter(GameSession& session, LogLines logLines) : session_(session) {
    if (logLines == LogLines::Reported) {
        log_.emplace();
    }
}

std::string StateReporter::Line() {
    engine::Runtime& runtime = session_.runtime();
    const engine::Scene& scene = runtime.scene();
    Json state;
    state["time"] = Milliseconds(runtime.clock().time());
    state["scene"] = scene.name();
    // The game's counters are read from the stores "Game" hands the game when it is built: the
    // start-up logo before it (the window's F9 and the page's hook may ask then) has none.
    if (scene.name() == scene::kGameSceneName) {
        state["StartStage"] = game::GameController::StartStage();
        state["WinStage"] = game::GameController::WinStage();
        state["CurrentLevelID"] = game::GameController::CurrentLevelId();
        state["ActualLevelID"] = game::GameController::ActualLevelId();
        state["coins"] = game::GameController::CoinsCount();
        state["SpinnerCount"] = game::GameController::SpinnerCount();
        state["CounterToUnlockSpinner"] = game::GameController::CounterToUnlockSpinner();
    }
    state["wheel"] = WheelState(scene);
    state["level"] = LevelState();
    state["cars"] = {{"left", game::LevelObjectsSpawner::MovablesCount()},
                     {"inLot", game::LevelObjectsSpawner::InMapCars()}};
    state["open"] = OpenPopupsAndPanels(runtime);
    state["levelText"] = LevelLabel(scene);
    if (game::GameController::instance != nullptr) {
        state["rating"] = RatingState();
    }
    state["backend"] = BackendAnswer(runtime);
    state["sound"] = SoundState(session_);
    if (game::GameController::instance != nullptr) {
        state.update(StarsAndHint());
    }

    state.update(ScreenPlacements(session_));
    state.update(UndoAndFocus(session_));
    state.update(adsAndNetwork_.Members(runtime));
    state.update(RewardsAndReminders(session_));
    Json log = Json::array();
    if (log_) {
        for (const engine::LogLine& line : log_->Lines()) {
            log.push_back(std::string(engine::ToString(line.level)) + " " + line.source + ": " + line.text);
        }
        log_->Clear();
    }
    state["log"] = std::move(log);

    state["clips"] = ClipsSincePreviousLine(runtime, state["log"]);
    return state.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace app
