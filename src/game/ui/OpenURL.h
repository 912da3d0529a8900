#pragma once
// A button that opens a web page (the privacy policy by default).
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include <string>

#include "engine/Component.h"

namespace game {

class OpenURL : public engine::Component {
public:
    std::string url;

    void OpenLink();
};

}  // namespace game
