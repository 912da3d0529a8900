#pragma once
// An RGBA picture in memory, 8 bits per channel, rows from the top down: the engine's own.

#include "engine/ui/ImagePixels.h"

namespace render {

using Image = engine::ImagePixels;

}  // namespace render
