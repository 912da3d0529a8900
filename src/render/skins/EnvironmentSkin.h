#pragma once
// The renderer draws an environment skin as its file says (kit/SkinFile.h): the lot, its lines,
// the road around it, the scenery, and for every obstacle model of the level database (by index)
// the kind of object drawn for it.

#include "kit/SkinFile.h"

namespace render {

using kit::EnvironmentColors;
using kit::ObstacleKind;
using kit::ObstacleLook;
using kit::PropKind;
using EnvironmentSkin = kit::EnvironmentSkinFile;

}  // namespace render
