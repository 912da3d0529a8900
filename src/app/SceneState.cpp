#include "app/SceneState.h"

#include "app/GameSession.h"
#include "app/SceneStateKeyboard.h"
#include "app/SceneStatePlacements.h"
#include "app/SceneStateRewardsAndReminders.h"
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
#include "kit/Level.h"
#include "scene/GameSceneObjects.h"
#include "scene/OpenPanels.h"
#include "services/HttpGameBackend.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>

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
    state["StartStage"] = game::GameController::StartStage();
    state["WinStage"] = game::GameController::WinStage();
    state["CurrentLevelID"] = game::GameController::CurrentLevelId();
    state["ActualLevelID"] = game::GameController::ActualLevelId();
    state["coins"] = game::GameController::CoinsCount();
    state["SpinnerCount"] = game::GameController::SpinnerCount();
    state["CounterToUnlockSpinner"] = game::GameController::CounterToUnlockSpinner();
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

    Json clips = Json::array();
    if (const auto* audio = dynamic_cast<const engine::HeadlessAudioBackend*>(
            runtime.services().Get<engine::AudioBackend>())) {
        const auto& plays = audio->plays();
        for (std::size_t i = playsReported_; i < plays.size(); ++i) {
            clips.push_back({{"clip", plays[i].clip}, {"at", Milliseconds(plays[i].time)}});
        }
        playsReported_ = plays.size();
    }
    state["clips"] = std::move(clips);
    return state.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace app
