#pragma once
// Shows the Persian or the English picture on its own image.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include <string>

#include "engine/Component.h"

namespace game {

class ImageSwitcher : public engine::Component {
public:
    std::string FaImage;
    std::string EnImage;
};

}  // namespace game
