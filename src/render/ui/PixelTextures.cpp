#include "render/ui/PixelTextures.h"

namespace render {

const Texture* PixelTextures::Find(const std::shared_ptr<const engine::ImagePixels>& pixels) {
    if (pixels == nullptr || pixels->Empty() ||
        pixels->rgba.size() <
            static_cast<std::size_t>(pixels->width) * static_cast<std::size_t>(pixels->height) * 4) {
        return nullptr;
    }
    Entry& entry = textures_[pixels.get()];
    // An expired entry at this address belonged to pixels gone since, which new ones now reuse.
    if (entry.texture == nullptr || entry.pixels.expired()) {
        entry.pixels = pixels;
        entry.texture = std::make_unique<Texture>(*pixels);
    }
    return entry.texture.get();
}

void PixelTextures::DropUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        it = it->second.pixels.expired() ? textures_.erase(it) : std::next(it);
    }
}

}  // namespace render
