#include "app/SceneState.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/GameSceneObjects.h"
#include "app/GameSession.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// Game time to the millisecond: enough to tell frames apart, and short to read.
double Milliseconds(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

Json OpenPopupsAndPanels(const engine::Scene& scene) {
    Json open = Json::array();
    for (std::string_view name : kPopupsAndPanels) {
        const engine::GameObject* object = scene.Find(name);
        if (object != nullptr && object->activeInHierarchy()) {
            open.push_back(std::string(name));
        }
    }
    return open;
}

Json LevelLabel(const engine::Scene& scene) {
    const engine::GameObject* label = scene.Find(kLevelLabel);
    const engine::Text* text = label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? Json(text->text()) : Json(nullptr);
}

}  // namespace

StateReporter::StateReporter(GameSession& session) : session_(session) {}

std::string StateReporter::Line() {
    engine::Runtime& runtime = session_.runtime();
    const engine::Scene& scene = runtime.scene();
    Json state;
    state["time"] = Milliseconds(runtime.clock().time());
    state["scene"] = scene.name();
    state["CurrentLevelID"] = game::GameController::CurrentLevelId();
    state["ActualLevelID"] = game::GameController::ActualLevelId();
    state["coins"] = game::GameController::CoinsCount();
    state["SpinnerCount"] = game::GameController::SpinnerCount();
    state["CounterToUnlockSpinner"] = game::GameController::CounterToUnlockSpinner();
    state["open"] = OpenPopupsAndPanels(scene);
    state["levelText"] = LevelLabel(scene);

    Json log = Json::array();
    for (const engine::LogLine& line : log_.Lines()) {
        log.push_back(std::string(engine::ToString(line.level)) + " " + line.source + ": " + line.text);
    }
    log_.Clear();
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
