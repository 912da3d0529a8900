#pragma once
// A fresh session on a data folder of its own with the largest level in play on a tall phone
// screen (the most scenery), for the tests that count what drawing it costs.

#include <cstdio>
#include <string>

#include <glm/vec2.hpp>

#include "app/GameSession.h"
#include "app/LargestLevelInPlay.h"
#include "app/SceneState.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/Log.h"
#include "services/TempDirectory.h"

namespace e2e {

inline constexpr glm::ivec2 kPhoneScreen{1080, 1920};

class LargestLevelSession {
public:
    LargestLevelSession()
        : session_(Options(data_)), level_(app::StartLargestLevelInPlay(session_, kPhoneScreen, error_)) {}

    app::GameSession& session() { return session_; }
    // Plays `script` (docs/scripting.md) on the level; what went wrong, or empty.
    std::string Play(const std::string& script) {
        app::StateReporter reporter(session_);
        std::FILE* sink = std::fopen("/dev/null", "w");
        app::ScriptRunner runner(session_, reporter, sink);
        const int code = runner.Run(app::ParseScript(script).commands);
        if (sink != nullptr) {
            std::fclose(sink);
        }
        return code == app::ScriptRunner::kDone ? "" : runner.error();
    }
    int level() const { return level_; }  // < 0 when it did not start, with error() saying why
    const std::string& error() const { return error_; }

private:
    static app::SessionOptions Options(const services::TempDirectory& data) {
        app::SessionOptions options;
        options.dataDir = data.Path().string();
        options.seed = 1;
        return options;
    }

    engine::CaptureLog quiet_;
    services::TempDirectory data_;
    std::string error_;
    app::GameSession session_;
    int level_;
};

}  // namespace e2e
