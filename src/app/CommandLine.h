#pragma once
// The switches of the `zelbar` program.

#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace app {

struct CommandLine {
    bool headless = false;
    std::string dataDir;       // empty: $XDG_DATA_HOME/zelbar (or ~/.local/share/zelbar)
    std::string assetsDir;     // empty: beside the program or under its prefix (app/assets/AssetsFolder.h)
    std::string settingsFile;  // --settings FILE: laid over assets/config/settings.json
    std::string cacheDir;      // --cache-dir DIR; empty: the settings' cacheDir, else $XDG_CACHE_HOME/zelbar
    std::string lang;          // "fa" or "en"; empty: the saved choice
    std::string market;        // the store the build targets: GooglePlay, CafeBazaar, Myket or AppleStore;
                               // empty: the settings' (CafeBazaar as shipped)
    std::string scriptFile;    // --script FILE
    std::string screenshotFile;
    int frames = 120;  // --frames N, with --screenshot: past the start-up logo's 90 and 30 of the game
    // --window WxH: the window's size in screen points (0 x 0: the portrait default, 540 x 960).
    // A window that does not fit the display is shrunk to fit, keeping its shape.
    int windowWidth = 0;
    int windowHeight = 0;
    // --render-scale F: the window draws at F times its pixels, as a high-DPI screen would.
    float renderScale = 1.0f;
    // --msaa N: the window's frames (and a screenshot) drawn with N samples (0, 2, 4 or 8);
    // nothing: chosen by the driver (render/MultisampleChoice.h), a screenshot 4.
    std::optional<int> samples;
    bool developer = false;  // --developer: the developer panel open
    std::optional<int> autoplayLevels;
    std::optional<unsigned> seed;
    // --display-text TEXT --lang fa|en [--width PIXELS] [--font-size N]
    std::optional<std::string> displayText;
    float width = 0.0f;  // 0: no wrapping
    int fontSize = 32;
    // --log-level: the least important lines kept, on the console and in the log file; nothing:
    // $ZELBAR_LOG_LEVEL, else info.
    std::optional<engine::LogLevel> logLevel;
    std::string logFile;  // --log-file FILE; empty: zelbar.log in the state folder (ResolveLogFile)
    bool help = false;
    bool version = false;
};

struct ParseResult {
    CommandLine line;
    std::string error;  // empty when the arguments were understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);

// The short form, for a usage error on standard error.
const char* CommandLineUsage();

// The data folder the stores live in: `dataDir` when given, else $XDG_DATA_HOME/zelbar,
// else $HOME/.local/share/zelbar.
std::string ResolveDataDir(const std::string& dataDir);

// The folder of the HTTP response cache: `cacheDir` (the command line's) when given, else
// `settingsCacheDir` (the settings file's), else $XDG_CACHE_HOME/zelbar, else $HOME/.cache/zelbar.
std::string ResolveCacheDir(const std::string& cacheDir, const std::string& settingsCacheDir);

// What --help prints: the usage and every option with what it does.
std::string CommandLineHelp();

// What --version prints: "zelbar " and the version, one line.
std::string CommandLineVersion();

// The log file: `logFile` when given, else $XDG_STATE_HOME/zelbar/zelbar.log, else
// $HOME/.local/state/zelbar/zelbar.log.
std::string ResolveLogFile(const std::string& logFile);

}  // namespace app
