/*
 * Runs the game headless in one of three modes: a script, autoplay, or a few seconds of idling
 * that end in a printed summary. Each mode builds a session from the command line, installs the
 * headless services for quitting, opening links and launching the store, and starts at the logo
 * scene. The outcome of the mode becomes the return code, with reasons for failure going to stderr
 * or the log. The Play functions expect a session whose host services are installed already, since
 * they do not add them.
 */
#include "app/HeadlessGame.h"

#include "app/Autoplay.h"
#include "app/DeveloperPanel.h"
#include "app/GameSession.h"
#include "app/HeadlessApplication.h"
#include "app/HeadlessUrlOpener.h"
#include "app/SceneState.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/Log.h"
#include "game/core/GameController.h"
#include "game/core/SaveKeys.h"
#include "game/ui/MirelLogo.h"
#include "platform/SaveDataStore.h"
#include "platform/StoreLauncher.h"
#include "scene/GameScene.h"
#include "scene/LogoScene.h"
#include "services/RecordingStoreLauncher.h"

#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace app {

namespace {

// A few seconds of the start screen: enough for every component's start-up to have run.
constexpr double kUnscriptedSeconds = 3.0;
// Far more than the logo's show, so only a logo that never ends runs out of them.
constexpr double kLogoWaitLimitSeconds = 4.0 * game::MirelLogo::kShowSeconds + 1.0;

// The script is read before the session exists, so a bad one ends the run without opening the
// database.
int RunScript(const CommandLine& line) {
    const std::optional<std::vector<ScriptCommand>> commands = ReadCommandLineScript(line);
    if (!commands) {
        return ScriptRunner::kBadScript;
    }
    GameSession session(SessionOptionsOf(line));
    InstallHeadlessHost(session);
    return PlayScript(session, line, *commands);
}

int RunAutoplay(const CommandLine& line) {
    GameSession session(SessionOptionsOf(line));
    InstallHeadlessHost(session);
    return PlayAutoplay(session, line);
}

int RunUnscripted(const CommandLine& line) {
    GameSession session(SessionOptionsOf(line));
    InstallHeadlessHost(session);
    StartGameScene(session, line.lang);
    if (!WaitForGameScene(session)) {
        return 1;
    }
    session.runtime().advance(kUnscriptedSeconds);
    // Level ids count from zero, so id 0 is printed as level 1.
    std::printf("zelbar: headless game ran %.1f s of game time: %d levels, level %d, %d coins (data in %s)\n",
                session.runtime().clock().time(), session.levelDatabase().LevelsCount(),
                game::GameController::CurrentLevelId() + 1, game::GameController::CoinsCount(),
                session.database().FilePath().c_str());
    return 0;
}

}  // namespace

void InstallHeadlessHost(GameSession& session) {
    HeadlessApplication::Install(session.runtime());
    session.runtime().services().Add<platform::UrlOpener>(std::make_unique<HeadlessUrlOpener>());
    session.runtime().services().Add<platform::StoreLauncher>(
        std::make_unique<services::RecordingStoreLauncher>(session.buildSettings().applicationId));
}

// The language is saved before the logo is loaded, because the world builder asks the game
// controller for it while laying out the scene. An empty lang leaves the saved choice alone; "fa"
// gives Persian and anything else, such as "de", English.
void StartGameScene(GameSession& session, const std::string& lang) {
    if (!lang.empty()) {
        const auto language =
            lang == "fa" ? platform::LanguageType::Persian : platform::LanguageType::English;
        session.services().saveData.Save(game::SaveKeys::kLanguage, language);
    }
    const scene::GameSceneContext context = session.sceneContext();
    scene::RegisterGameScene(context);
    scene::RegisterLogoScene(context);
    session.runtime().scenes().LoadScene(scene::kLogoSceneName);
}

bool WaitForGameScene(GameSession& session) {
    engine::Runtime& runtime = session.runtime();
    const auto gameLoaded = [&runtime] { return runtime.scene().name() == scene::kGameSceneName; };
    // The limit becomes a whole number of frames, the fraction dropped: 9 s at 0.25 s a frame
    // would be 36.
    const int maxFrames = static_cast<int>(kLogoWaitLimitSeconds / runtime.frameTime());
    if (runtime.StepUntil(maxFrames, gameLoaded)) {
        return true;
    }
    engine::Log::Error("HeadlessGame", "the start-up logo never gave way to \"Game\"");
    return false;
}

// Filled by position, so the order must match SessionOptions; afterStoreCommit is left out and
// stays empty.
SessionOptions SessionOptionsOf(const CommandLine& line) {
    return SessionOptions{ResolveDataDir(line.dataDir),
                          line.assetsDir,
                          line.seed,
                          line.market,
                          line.settingsFile,
                          line.cacheDir};
}

std::optional<std::vector<ScriptCommand>> ReadCommandLineScript(const CommandLine& line) {
    ScriptParse parsed = ReadScriptFile(line.scriptFile);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "zelbar: %s: %s\n", line.scriptFile.c_str(), parsed.error.c_str());
        return std::nullopt;
    }
    // A member of a local is not moved implicitly, so without std::move the vector would be
    // copied.
    return std::move(parsed.commands);
}

int PlayScript(GameSession& session, const CommandLine& line, const std::vector<ScriptCommand>& commands) {
    StateReporter reporter(session);
    // Set up ahead of StartGameScene, which requests the first scene.
    if (line.developer) {
        OpenDeveloperPanelOnEveryLoad(session.runtime());
    }
    StartGameScene(session, line.lang);
    ScriptRunner runner(session, reporter, stdout);
    const int code = runner.Run(commands);
    if (code != ScriptRunner::kDone) {
        std::fprintf(stderr, "zelbar: %s: %s\n", line.scriptFile.c_str(), runner.error().c_str());
    }
    return code;
}

int PlayAutoplay(GameSession& session, const CommandLine& line) {
    StartGameScene(session, line.lang);
    Autoplayer player(session, stdout);
    player.WaitForLastLevelEndAd(true);
    const int code = player.Play(line.autoplayLevels.value_or(0));
    if (code != Autoplayer::kAllWon) {
        std::fprintf(stderr, "zelbar: autoplay stopped: %s\n", player.error().c_str());
    }
    return code;
}

// A script wins over autoplay when both are given. autoplayLevels is tested for presence, so a
// count of 0 still picks autoplay.
int RunHeadlessGame(const CommandLine& line) {
    if (!line.scriptFile.empty()) {
        return RunScript(line);
    }
    return line.autoplayLevels ? RunAutoplay(line) : RunUnscripted(line);
}

}  // namespace app
