#pragma once
// A pair of 32-bit integers: a grid size (columns x, rows y), a grid cell or a footprint in cells.

#include <cstdint>

namespace kit {

struct Vector2Int {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const Vector2Int&, const Vector2Int&) = default;
};

}  // namespace kit
