// zelbar: the game. See app/CommandLine.h for the switches.

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DisplayTextCommand.h"
#include "app/GameSession.h"
#include "game/core/GameController.h"

namespace {

// The game's window and the "Game" scene are not wired into the program yet: for now it starts
// the headless runtime on the player's stores and level database, runs one second of game time
// and reports what it found.
int RunHeadlessRuntime(const app::CommandLine& line) {
    app::GameSession session(
        app::SessionOptions{app::ResolveDataDir(line.dataDir), line.assetsDir, line.seed});
    game::GameController::UseServices(session.services());
    session.runtime().advance(1.0);
    std::printf(
        "zelbar: headless runtime ran %.1f s of game time: %d levels, level %d, %d coins "
        "(data in %s). The playable scene is not wired into this program yet.\n",
        session.runtime().clock().time(), session.levelDatabase().LevelsCount(),
        game::GameController::CurrentLevelId() + 1, game::GameController::CoinsCount(),
        session.database().FilePath().c_str());
    game::GameController::ResetStatics();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "zelbar: %s\n%s", parsed.error.c_str(), app::CommandLineUsage());
        return 2;
    }
    const app::CommandLine& line = parsed.line;
    if (line.help) {
        std::fputs(app::CommandLineUsage(), stdout);
        return 0;
    }
    if (line.displayText) {
        return app::RunDisplayText(line);
    }
    return RunHeadlessRuntime(line);
}
