#pragma once
// A fingerprint of what a frame would put on the screen, taken from the draw lists before any of
// it reaches the GPU: the 3D pass's items and camera, every UI item with what its graphic shows,
// and the size drawn at. Two frames with the same signature draw the same picture, so the window
// can keep the one it shows instead of drawing it again (on a software rasteriser a frame is
// milliseconds of a core).

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/UIDrawList.h"

namespace render {

class SceneRenderer;

class PictureSignature {
public:
    void AddScene(const SceneRenderer& scene);
    void AddUi(const std::vector<engine::UIDrawItem>& items);
    void AddSize(glm::ivec2 size);

    std::uint64_t Value() const { return hash_; }

private:
    void AddBytes(const void* data, std::size_t size);
    template <typename T>
    void Add(const T& value) {
        AddBytes(&value, sizeof value);
    }

    std::uint64_t hash_ = 14695981039346656037ull;  // FNV-1a's offset basis
};

}  // namespace render
