#include "engine/Random.h"

namespace engine {

int Random::Range(int min, int maxExclusive) {
    if (min == maxExclusive) {
        return min;
    }
    // Work in 64 bits so that spans near the full int range do not overflow.
    const std::int64_t low = min < maxExclusive ? min : static_cast<std::int64_t>(maxExclusive) + 1;
    const std::int64_t span = min < maxExclusive ? static_cast<std::int64_t>(maxExclusive) - min
                                                 : static_cast<std::int64_t>(min) - maxExclusive;
    return static_cast<int>(low + Below(static_cast<std::uint32_t>(span)));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(generator_() >> 8) / static_cast<float>((1u << 24) - 1u);
}

std::uint32_t Random::Below(std::uint32_t bound) {
    // Reject the top sliver that would make small values more likely.
    const std::uint32_t limit = static_cast<std::uint32_t>(-bound) % bound;  // 2^32 mod bound
    for (;;) {
        const std::uint32_t draw = generator_();
        if (draw >= limit) {
            return draw % bound;
        }
    }
}

}  // namespace engine
