#pragma once
// The real "Game" scene played as a player plays it: scripts of pointer events, named clicks and
// game time (app/Script.h) on a fresh data folder, read back through the `state` line. On top of
// the scripted run it knows the opening of a first launch and how to resume at a given level, as
// a returning player with those saved level numbers would.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/ScriptedGameFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "kit/MovableController.h"
#include "kit/PrefsSettings.h"
#include "scene/GameScene.h"

namespace app::testing {

// A first launch: the language popup answered in English, the welcome character closed, the start
// panel faded in (input on).
inline constexpr const char* kFirstLaunchOpening =
    "advance 0.5\nclick onEnClick\nadvance 1\nclick onClickCloseTutorial\nadvance 1\n";
// The same in Persian: the answer reloads the scene, which greets again.
inline constexpr const char* kPersianFirstLaunchOpening =
    "advance 0.5\nlang fa\nadvance 1.5\nclick onClickCloseTutorial\nadvance 1\n";

// The first tap on the start screen, and the bounce-in until input is on.
inline constexpr const char* kFirstTap = "down 270 300\nup 270 300\nadvance 2.5\n";

// Whether a state line lists `name` among the open popups and panels.
inline bool IsOpen(const nlohmann::json& state, std::string_view name) {
    for (const nlohmann::json& open : state["open"]) {
        if (open == name) {
            return true;
        }
    }
    return false;
}

// How many times a state line reports `clip` started.
inline int Plays(const nlohmann::json& state, std::string_view clip) {
    int count = 0;
    for (const nlohmann::json& play : state["clips"]) {
        count += play["clip"] == clip ? 1 : 0;
    }
    return count;
}

class PlayedGame {
public:
    explicit PlayedGame(unsigned seed = 7u) : game_(seed) {}
    // A launch on the data folder `dataDir`: a second PlayedGame on it is the next launch.
    explicit PlayedGame(const std::string& dataDir) : game_(7u, "", "", dataDir) {}
    // On the levels of `assets` (a FixtureAssets folder), which must outlive the game.
    PlayedGame(unsigned seed, const std::string& assetsDir) : game_(seed, "", "", "", assetsDir) {}

    // Plays `script` and returns the last state line (the script should end with `state`). A
    // command the game cannot carry out ends the test with a failure naming the line.
    nlohmann::json Run(std::string_view script) {
        const ScriptResult result = game_.Play(script);
        if (result.code != ScriptRunner::kDone) {
            throw std::runtime_error(result.error + "\nin:\n" + std::string(script));
        }
        return result.states.empty() ? nlohmann::json::object() : result.states.back();
    }

    nlohmann::json State() { return Run("state"); }

    // The scene reopened on the start screen of level `actualId` shown as `currentId` + 1, as a
    // relaunch with those saved numbers; the first launch is over and the language answered.
    void ResumeAt(int currentId, int actualId) {
        Run(kFirstLaunchOpening);
        kit::PrefsSettings& settings = game_.session().settings();
        settings.SetInt(kit::PrefsSettings::Key::CurrentLevelID, currentId);
        settings.SetInt(kit::PrefsSettings::Key::ActualLevelID, actualId);
        game_.session().runtime().scenes().LoadScene(scene::kGameSceneName);
        Run("advance 1.5");
    }
    void ResumeAt(int levelId) { ResumeAt(levelId, levelId); }

    // From the start screen (or play) to the win screen of the level being played: the game's own
    // player makes the swipes, through real pointer events. "" when won, else why not.
    std::string WinWithSolver() {
        Autoplayer player(game_.session(), stdout);
        return player.Play(1) == Autoplayer::kAllWon ? std::string() : player.error();
    }

    // Cars standing in the scene (active), listed by the spawner or not: more than it lists are
    // cars left behind by an earlier placing.
    int StandingCars() {
        int standing = 0;
        for (engine::GameObject* root : scene().RootObjects()) {
            standing += static_cast<int>(root->GetComponentsInChildren<kit::MovableController>().size());
        }
        return standing;
    }

    ScriptedGame& scripted() { return game_; }
    GameSession& session() { return game_.session(); }
    engine::Scene& scene() { return game_.scene(); }

private:
    ScriptedGame game_;
};

}  // namespace app::testing
