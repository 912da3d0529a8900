// zelbar for the browser: the page (web/shell.html) passes its address's options as the command
// line (--seed is the one it knows); the assets are packed beside the program and the data
// folder is the page's own.

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ProgramLog.h"
#include "app/web/WebGame.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        // A bad option in the address is no reason to refuse the game: it starts without them.
        std::fprintf(stderr, "zelbar: %s; starting without the page's options\n", parsed.error.c_str());
    }
    app::CommandLine line = parsed.error.empty() ? parsed.line : app::CommandLine{};
    line.assetsDir = app::kWebAssetsDir;
    line.dataDir = app::kWebDataDir;
    line.cacheDir = app::kWebCacheDir;
    // main returns before the game starts, once the data folder is being loaded; the log stays
    // for the frames.
    static const app::ProgramLog log(app::kWebLogFile, app::ChosenLogLevel(line.logLevel));
    app::RunWebGame(line);
    return 0;
}
