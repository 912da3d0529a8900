#pragma once
// The game's regular font from the asset folder, loaded once for every text test.

#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"

namespace engine {

inline const Font* ShippedFont() {
    static FontLibrary library(ZELBAR_ASSETS_DIR "/fonts");
    return library.Get(FontLibrary::kRegular);
}

}  // namespace engine
