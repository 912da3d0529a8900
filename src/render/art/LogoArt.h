#pragma once
// The studio's mark for the start-up logo: a blue rounded tile with a white "Z" whose lower
// stroke runs out into the road as a lane does, and a gold car leaving along it. Anti-aliased,
// transparent outside the tile.

#include "render/Image.h"

namespace render {

// A square picture of `size` pixels (at least 8).
Image PaintLogoMark(int size);

}  // namespace render
