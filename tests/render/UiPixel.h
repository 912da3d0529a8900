#pragma once
// One pixel of a frame read back from the GPU, addressed as the UI is laid out: x right, y up
// from the lower-left corner.

#include <cstddef>

#include <glm/vec3.hpp>

#include "render/Image.h"

namespace render::testing {

inline glm::ivec3 Pixel(const Image& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(image.height - 1 - y) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

}  // namespace render::testing
