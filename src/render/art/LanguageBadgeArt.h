#pragma once
// The two badges of the language picture: a blue tag lettered "EN" and a green one lettered
// "فا", white strokes on a rounded tag with an ink rim, drawn like the other icons.

#include <vector>

#include "render/art/IconShapes.h"

namespace render {

std::vector<icon::Layer> LanguageBadgeLayers(bool persian);

}  // namespace render
