#pragma once
// The tunable limits of the backend's accounts and prize requests. The server program fills them
// from its flags; tests set the clock to step past a ticket's life or a retention period.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace server::backend {

// The title id the game sends when its build settings name none (its built-in one).
inline constexpr const char* kGameTitleId = "5E0B7";

struct BackendOptions {
    // The one game this backend serves: a login naming another title (or none) is refused, so a
    // build pointed at the wrong server fails its login instead of mixing players of two games.
    std::string titleId = kGameTitleId;
    // A ticket outlives any run of the game (which logs in once per start of the "Game" scene and
    // never again in that run), so only a stale ticket makes the mirror take its error path.
    std::int64_t ticketLifetimeSeconds = 7 * 24 * 3600;
    // How long a prize request keeps its phone number; the row itself stays without it.
    std::int64_t phoneRetentionSeconds = 30 * 24 * 3600;
    // The largest change one addition may make, either way: the mirror sends the difference
    // between the device and the backend, which stays far below this for any honest player.
    std::int64_t maxAmount = 100'000'000;
    // A balance never leaves the 32-bit signed range the game reads it in.
    std::int64_t minBalance = -2'147'483'648LL;
    std::int64_t maxBalance = 2'147'483'647LL;
    // Bodies and query values past these are refused before anything is parsed or written.
    std::size_t maxBodyBytes = 4096;
    std::size_t maxPrizeValueBytes = 256;
    // The currencies a player may hold; any other code is refused, so no caller can grow a
    // player's rows without bound.
    std::vector<std::string> currencies{"CN", "LV"};
    // Seconds since the epoch; empty means the system clock.
    std::function<std::int64_t()> now;
    // Where the routes report what they refused or stored; never given a ticket or a phone
    // number. Empty means standard error.
    std::function<void(const std::string&)> log;
};

// The options' clock, or the system's.
std::int64_t NowSeconds(const BackendOptions& options);
// One line to the options' log, or to standard error.
void LogLine(const BackendOptions& options, const std::string& line);

}  // namespace server::backend
