#pragma once
// Textures of the pictures decoded at run time (engine::Image::pixels, a house ad's image),
// uploaded the first time one is drawn and kept while some image still holds those pixels.
// Needs a current GL context.

#include <map>
#include <memory>

#include "engine/ui/ImagePixels.h"
#include "render/ui/Texture.h"

namespace render {

class PixelTextures {
public:
    // nullptr for an empty picture.
    const Texture* Find(const std::shared_ptr<const engine::ImagePixels>& pixels);
    // Deletes the textures whose pixels every image has let go of (once per drawn frame).
    void DropUnused();

private:
    struct Entry {
        std::weak_ptr<const engine::ImagePixels> pixels;
        std::unique_ptr<Texture> texture;
    };

    std::map<const engine::ImagePixels*, Entry> textures_;
};

}  // namespace render
