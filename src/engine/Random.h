#pragma once
// The game's one source of randomness: every random draw of the game goes through the
// runtime's Random, so a seed replays a session exactly. The mapping from the generator's
// output to ranges is our own (the standard distributions differ between standard libraries),
// so the same seed gives the same sequence on every platform.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static constexpr std::uint32_t kDefaultSeed = 5489u;

    explicit Random(std::uint32_t seed = kDefaultSeed) : generator_(seed) {}

    void Seed(std::uint32_t seed) { generator_.seed(seed); }

    // An integer in [min, maxExclusive). Equal bounds give min; reversed bounds give a value in
    // (maxExclusive, min], as the authoring engine's integer Range does.
    int Range(int min, int maxExclusive);
    // A float in [min, max] (either order).
    float Range(float min, float max);
    // A float in [0, 1].
    float Value();

private:
    // Uniform in [0, bound) without modulo bias.
    std::uint32_t Below(std::uint32_t bound);

    std::mt19937 generator_;
};

}  // namespace engine
