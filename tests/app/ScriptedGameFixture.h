#pragma once
// The real "Game" scene on a fresh data folder, as `zelbar --headless --script` runs it, with the
// script's output caught in memory: tests play scripts and read the `state` lines as JSON.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/HeadlessApplication.h"
#include "app/HeadlessGame.h"
#include "app/SceneState.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "services/TempDirectory.h"

namespace app::testing {

struct ScriptResult {
    int code = 0;
    std::string error;
    std::vector<nlohmann::json> states;
    std::string output;  // exactly what the run printed
};

class ScriptedGame {
public:
    // `dataDir` empty: a fresh folder of its own; a folder an earlier game used is a relaunch.
    // `assetsDir` empty: the build's asset folder.
    explicit ScriptedGame(std::optional<unsigned> seed = 7u, const std::string& lang = "",
                          const std::string& market = "", const std::string& dataDir = "",
                          const std::string& assetsDir = "")
        : session_(SessionOptions{dataDir.empty() ? directory_.Path().string() : dataDir, assetsDir, seed,
                                  market}),
          reporter_(session_) {
        InstallHeadlessHost(session_);
        StartGameScene(session_, lang);
        EXPECT_TRUE(WaitForGameScene(session_));
    }

    // Parses and plays `script`; a script that does not parse fails the test.
    ScriptResult Play(std::string_view script) {
        const ScriptParse parsed = ParseScript(script);
        EXPECT_EQ(parsed.error, "");
        char* buffer = nullptr;
        size_t size = 0;
        std::FILE* out = open_memstream(&buffer, &size);
        ScriptRunner runner(session_, reporter_, out);
        ScriptResult result;
        result.code = runner.Run(parsed.commands);
        result.error = runner.error();
        std::fclose(out);
        result.output.assign(buffer, size);
        std::free(buffer);
        size_t start = 0;
        for (size_t end; (end = result.output.find('\n', start)) != std::string::npos; start = end + 1) {
            result.states.push_back(nlohmann::json::parse(result.output.substr(start, end - start)));
        }
        return result;
    }

    GameSession& session() { return session_; }
    engine::Scene& scene() { return session_.runtime().scene(); }

private:
    services::TempDirectory directory_;
    GameSession session_;
    StateReporter reporter_;
};

}  // namespace app::testing
