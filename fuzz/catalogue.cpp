// The house-ad catalogue, read as a download's body is, then what the game does with it at a
// win: the level-end decision over a run of levels and a draw among its entries.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Random.h"
#include "game/ads/AppodealIntrestitialManager.h"
#include "game/core/InternalAds.h"
#include "platform/JsonRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<game::InternalAds> catalogue;
    if (!platform::ReadRecordArray(text, catalogue)) {
        return 0;
    }
    for (int level = 1; level <= 64; ++level) {
        game::AppodealIntrestitialManager::Decide(level, catalogue);
    }
    engine::Random random(7);
    for (std::size_t control = 0; control <= catalogue.size() && control < 16; ++control) {
        game::AppodealIntrestitialManager::DrawHouseAd(catalogue, control, random);
    }
    return 0;
}
