#pragma once
// The faces of the rating popup, one for each number of stars: from a red frown with sad brows
// (one star) through a straight mouth (three) to a wide open grin (five). Icon layers, drawn
// the cartoon way like the other icons.

#include <vector>

#include "render/art/IconShapes.h"

namespace render {

// `stars` from 1 to 5 (clamped).
std::vector<icon::Layer> RatingFaceLayers(int stars);

}  // namespace render
