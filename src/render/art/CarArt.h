#pragma once
// Cars drawn by code: body, cabin, glass, wheels, lamps, and the extras of each body style
// (taxi sign, police light bar, pickup bed, van box, sport spoiler).
//
// A car is built in its own frame: centred on its footprint, standing on y = 0, its length
// along +z with the front at +z, as a piece turned by 0 degrees lies on the grid. It keeps a
// small gap to the cell edges so that neighbouring cars never touch.

#include "render/art/MeshData.h"
#include "render/skins/CarSkin.h"

namespace render {

// `variant` picks the body colour from the look's list (wrapping around).
MeshData BuildCar(const CarModelLook& look, int variant);

}  // namespace render
