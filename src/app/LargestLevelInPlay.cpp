/*
 * Brings the largest level into play by writing its index to the settings, starting the game scene
 * and running a short built-in script of clicks and one tap. The settings and the screen size are
 * set before the scene starts, so the scene comes up with both in place. The script's exit code
 * and the number of cars on the lot then decide between the index and -1.
 */
#include "app/LargestLevelInPlay.h"

#include <cstdio>

#include "app/GameSession.h"
#include "app/HeadlessGame.h"
#include "app/SceneState.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/Runtime.h"
#include "engine/input/ScreenMetrics.h"
#include "game/level/LevelObjectsSpawner.h"
#include "kit/LargestLevel.h"
#include "kit/PrefsSettings.h"

namespace app {

int StartLargestLevelInPlay(GameSession& session, glm::ivec2 screen, std::string& error) {
    const int level = kit::LargestLevelIndex(session.levelDatabase());
    session.settings().SetInt(kit::PrefsSettings::Key::CurrentLevelID, level);
    session.settings().SetInt(kit::PrefsSettings::Key::ActualLevelID, level);
    engine::ScreenMetrics* metrics = session.runtime().services().Get<engine::ScreenMetrics>();
    if (metrics == nullptr) {
        metrics = &session.runtime().services().Emplace<engine::ScreenMetrics>();
    }
    metrics->SetSize(screen.x, screen.y);
    InstallHeadlessHost(session);
    StartGameScene(session, "en");
    StateReporter reporter(session);
    std::FILE* sink = std::fopen("/dev/null", "w");
    ScriptRunner runner(session, reporter, sink);
    // Integer halves give the centre: a 1080 by 2340 screen taps at "540 1170", the same point for
    // down and up.
    const std::string tap = std::to_string(screen.x / 2) + " " + std::to_string(screen.y / 2);
    const int code = runner.Run(ParseScript("advance 0.5\nclick onEnClick\nadvance 1\n"
                                            "click onClickCloseTutorial\nadvance 1\n"
                                            "down " +
                                            tap + "\nup " + tap + "\nadvance 3\n")
                                    .commands);
    if (sink != nullptr) {
        std::fclose(sink);
    }
    // A script can run to its end with no car on the lot, so the count is checked as well.
    if (code != ScriptRunner::kDone || game::LevelObjectsSpawner::InMapCars() == 0) {
        error = "the level did not start: " + runner.error();
        return -1;
    }
    return level;
}

}  // namespace app
