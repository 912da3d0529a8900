#pragma once
// The language picture: at its first frame it shows FaImage on its own object's image in
// Persian and EnImage in any other language. A language change reloads the scene, so one choice
// per scene is enough.
//
//     auto& badge = icon.AddComponent<game::ImageSwitcher>();
//     badge.FaImage = "icon:langFa";
//     badge.EnImage = "icon:langEn";

#include <string>

#include "engine/Component.h"

namespace game {

class ImageSwitcher : public engine::Component {
public:
    // Scene settings: sprite names.
    std::string FaImage;
    std::string EnImage;

protected:
    void Start() override;
};

}  // namespace game
