#pragma once
// The picture the level editor draws for a model on its grid. The running game never reads it.

#include <string>

namespace kit {

struct EditorTexture {
    std::string texture;  // image name
    float horizontalOffset = 0.0f;
    float verticalOffset = 0.0f;
};

}  // namespace kit
