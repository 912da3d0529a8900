#pragma once
// The two figures of the interface, painted by code like the icons: the hand that shows a new
// player which way to swipe, and the character who welcomes them.

#include <vector>

#include "render/art/IconShapes.h"

namespace render {

// A gloved hand pointing up and a little to the left. The tip of the index finger lies just
// above and left of the middle: placed by its middle, it touches what it points at while the
// glove stays in view below and to the right.
std::vector<icon::Layer> PointingHandLayers();

// A smiling car-park attendant in a cap and a safety vest, waving, in a round sky-blue frame.
std::vector<icon::Layer> WelcomeCharacterLayers();

}  // namespace render
