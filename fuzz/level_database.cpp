// The level database as the game and `zelbar-levels validate` read it, then what the game builds
// of each level it accepted: the solver's board and the lot around the grid.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "kit/LevelBoard.h"
#include "kit/LevelDatabaseLoader.h"
#include "kit/LotGeometry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kit::LevelDatabaseLoadResult result = kit::LevelDatabaseLoader::LoadText(text, "levels.json");
    if (!result.database) {
        return 0;
    }
    for (const kit::Level& level : result.database->levels()) {
        kit::BoardOf(level);
        const kit::Vector2Int grid = level.Size();
        kit::LotGeometry::TreeSpots(grid);
        const engine::Vector2 lot{static_cast<float>(grid.x), static_cast<float>(grid.y)};
        for (const kit::RoadSide side :
             {kit::RoadSide::Top, kit::RoadSide::Right, kit::RoadSide::Bottom, kit::RoadSide::Left}) {
            kit::LotGeometry::RoadBounds(side, lot);
            kit::LotGeometry::FinishPosition(side, lot);
        }
    }
    return 0;
}
