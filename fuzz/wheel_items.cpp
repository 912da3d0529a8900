// The prize wheel's items, read as a download's body is, then a spin over them: the segment a
// draw picks and where the wheel stops for it.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "game/engagement/WheelRules.h"
#include "game/engagement/items.h"
#include "platform/JsonRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<game::items> segments;
    if (!platform::ReadRecordArray(text, segments)) {
        return 0;
    }
    for (const double draw : {0.0, 0.25, 0.5, 0.999999}) {
        if (const auto chosen = game::ChooseSegment(segments, draw)) {
            game::SpinEndAngle(*chosen, 29);
            game::SegmentAngle(*chosen);
        }
    }
    return 0;
}
