#pragma once
// An RGBA picture in memory, 8 bits per channel, rows from the top down: what the renderer
// uploads as a texture, and what an Image shows in place of a sprite when the picture was decoded
// at run time (a house ad's image from the network; held shared and immutable there, so the
// renderer keeps its texture for as long as some image still shows those pixels).

#include <cstdint>
#include <vector>

namespace engine {

struct ImagePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace engine
