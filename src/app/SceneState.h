#pragma once
// The `state` line of a scripted run: one JSON object on one line describing the game now —
// the stage flags, both level numbers, coins, the spin counters, the level's limits and counters,
// the cars left and still on the lot, the open popups and panels by object name, the HUD's level
// label as displayed, the game backend's last answer (never its ticket), where things are on the
// screen (app/SceneStatePlacements.h), the ads and HTTP requests since the previous line with the
// banner and the ad on the screen (app/SceneStateAds.h), the redeemed gift codes and the reminder
// schedule (app/SceneStateRewardsAndReminders.h), and the log lines written and clips played since
// the previous line.
//
// Everything in it comes from game time and the run's seeded random source, never from the
// wall clock or addresses, so the same script and seed give the same lines.

#include <optional>
#include <string>

#include "app/SceneStateAds.h"
#include "engine/Log.h"

namespace app {

class GameSession;

class StateReporter {
public:
    enum class LogLines {
        Reported,         // collected for the line (they no longer reach standard error)
        ToStandardError,  // left where they go; the line's `log` stays empty (the window's way)
    };

    explicit StateReporter(GameSession& session, LogLines logLines = LogLines::Reported);

    // The line, without its line feed; forgets the log lines, clips, ad events and finished
    // requests it reported.
    std::string Line();

private:
    GameSession& session_;
    std::optional<engine::CaptureLog> log_;
    AdAndNetworkReport adsAndNetwork_;
};

}  // namespace app
