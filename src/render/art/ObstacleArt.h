#pragma once
// Obstacles drawn by code: cones, striped barriers, planters, bollards, a turning barrier arm
// and a walking figure. Built centred on the footprint, standing on y = 0, the footprint's
// second number along z, like a car. A kind that moves by itself is one mesh that the kit
// turns or walks as a whole: the turning arm spins about its post at the origin.
//
// Colours by kind: `color` is the main paint (cone, barrier stripes, planter box, bollard,
// arm stripes, shirt), `accent` the second one (reflective bands, white stripes, plants,
// trousers).

#include "render/art/MeshData.h"
#include "render/skins/EnvironmentSkin.h"

namespace render {

MeshData BuildObstacle(const ObstacleLook& look, const EnvironmentColors& colors);

}  // namespace render
