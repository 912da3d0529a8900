#pragma once
// The game in the browser's page: the session on the packed assets (/assets) and the data folder
// (/data), drawn into the page's canvas by the browser's own frame loop (emscripten_set_main_loop).
// Each animation frame runs one frame of the game on the real clock and draws it; nothing sleeps
// and nothing polls: the page's events reach the game between frames through their callbacks.

#include <string>

#include "app/CommandLine.h"

namespace app {

// Where the page's packed assets are mounted, and the data folder the stores live in.
inline constexpr const char* kWebAssetsDir = "/assets";
inline constexpr const char* kWebDataDir = "/data";
// The HTTP response cache is kept with the data, so it outlives the page as the stores do.
inline constexpr const char* kWebCacheDir = "/data/cache";
// The log's file lives in the page's memory only: the console is where a browser's log is read.
inline constexpr const char* kWebLogFile = "/tmp/zelbar.log";

// Loads the data folder from IndexedDB (app/web/WebStorage.h), then starts the game and hands
// the page's frames to it; returns at once. When the game cannot start (no WebGL 2 context) it
// logs why. `line` gives the seed; the folders are the page's own.
void RunWebGame(const CommandLine& line);

// The state line the desktop prints on F9 (app/SceneState.h), for the page's test hooks; what it
// reports "since the previous line" is since the previous call. Empty before the game runs.
std::string WebGameStateLine();

}  // namespace app
