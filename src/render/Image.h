#pragma once
// An RGBA picture in memory, 8 bits per channel, rows from the top down.

#include <cstdint>
#include <vector>

namespace render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace render
