// zelbar: the game. See app/CommandLine.h for the switches.

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DisplayTextCommand.h"
#include "app/HeadlessGame.h"
#include "app/ProgramLog.h"
#include "app/assets/AssetsFolder.h"
#include "app/desktop/DesktopGame.h"

// Turns the command line into one run and its exit code: 2 for a bad command line, 1 when no
// assets folder is found, otherwise the chosen mode's own. Help and version return 0 before the
// log is opened or assets are sought, and help wins over version. The log opens ahead of the asset
// search and lives until main returns. Display text takes precedence over headless, and the
// desktop game is the default.
int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "zelbar: %s\n%s", parsed.error.c_str(), app::CommandLineUsage());
        return 2;
    }
    app::CommandLine line = parsed.line;
    if (line.help || line.version) {
        std::fputs((line.help ? app::CommandLineHelp() : app::CommandLineVersion()).c_str(), stdout);
        return 0;
    }
    const app::ProgramLog log(app::ResolveLogFile(line.logFile), app::ChosenLogLevel(line.logLevel));
    const app::AssetsFolder assets = app::FindAssetsFolder(line.assetsDir, app::RunningProgramDir());
    if (assets.path.empty()) {
        std::fprintf(stderr, "zelbar: %s\n", assets.error.c_str());
        return 1;
    }
    line.assetsDir = assets.path;
    if (line.displayText) {
        return app::RunDisplayText(line);
    }
    if (line.headless) {
        return app::RunHeadlessGame(line);
    }
    return app::RunDesktopGame(line);
}
