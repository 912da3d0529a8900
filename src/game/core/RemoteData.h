#pragma once
// The two downloads the studio changes the game with: the remote configuration (ReadConfig) and
// the house-ad catalogue (ReadAndCreateData). Each is one GET, no retry; a failure of any kind (no
// server set, no network, a server error, a body that is not the expected JSON) falls back to the
// last good copy in the save-data store, else to the built-in configuration or an empty catalogue.
//
// Remote numbers are not trusted: coin amounts are clamped to [0, kMaxRemoteCoins] and a levels-
// per-spin of 0 or below earns no spin. A gift code is also a save-data key (its redemption flag),
// so a code spelled like one of the game's own keys is refused instead of overwriting that value.
//
// The routines write `out` only when they end (the catalogue also once at the start, from its
// saved copy); `out` and the store must outlive them, which the game controller's members do.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"
#include "game/core/InternalAds.h"
#include "game/core/configsetting.h"

namespace platform {
class HttpClient;
class SaveDataStore;
}  // namespace platform

namespace game {

inline constexpr int kMaxRemoteCoins = 1'000'000;

// A configuration body: members matched without regard to case, a missing one left empty (no
// text, 0), numbers clamped as above. False (and `out` untouched) when it is not a JSON object or
// a member has the wrong type: such an answer must not replace the last good copy.
bool ParseConfig(std::string_view body, configsetting& out);

// True when a gift code may be a save-data key of its own: not empty and none of the game's keys.
bool IsUsableGiftCode(std::string_view code);

// `client` may be null (no HTTP in this run): the failure path then runs at once, as it does for
// an empty address (no server set).
engine::Routine ReadConfig(platform::HttpClient* client, std::string address, platform::SaveDataStore& store,
                           configsetting& out);

// On success the images of the new catalogue are requested in the cache-only mode, so the house
// ads that show them later are served from the persistent cache; nobody waits for them.
engine::Routine ReadAndCreateData(platform::HttpClient* client, std::string address,
                                  platform::SaveDataStore& store, std::vector<InternalAds>& out);

}  // namespace game
