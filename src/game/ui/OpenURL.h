#pragma once
// A button that opens a web page in the browser: the privacy policy in the settings drawer,
// whose address the scene builds from the studio's download server. With no address (a build
// that names no server) the button does nothing.

#include <string>

#include "engine/Component.h"

namespace game {

class OpenURL : public engine::Component {
public:
    // Scene setting: the page; empty: none.
    std::string url;

    // The button.
    void OpenLink();
};

}  // namespace game
