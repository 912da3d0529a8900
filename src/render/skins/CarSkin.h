#pragma once
// The renderer draws a car skin as its file says (kit/SkinFile.h): for every car model of the
// level database (by index) the body style it is drawn in and its colours.

#include "kit/SkinFile.h"

namespace render {

using kit::CarModelLook;
using kit::CarStyle;
using CarSkin = kit::CarSkinFile;

}  // namespace render
