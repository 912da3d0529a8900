#pragma once
// A 2D texture on the GPU: RGBA pictures (sprites, icons) or one-channel coverage (the glyph
// atlas). Rows are uploaded from the top down, so a texture coordinate's t = 0 is the top row;
// the UI shader turns its y-up coordinates around.

#include <cstdint>

#include <glm/vec2.hpp>

#include "render/Image.h"

namespace render {

class Texture {
public:
    enum class Format { Rgba, Coverage };

    // Filled with `image` (RGBA), with mipmaps for drawing it smaller than painted.
    explicit Texture(const Image& image);
    // Cleared to zero, to be filled with Write; one level only.
    Texture(glm::ivec2 size, Format format);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces a block of texels; `texels` holds size.x * size.y texels of the texture's format.
    void Write(glm::ivec2 at, glm::ivec2 size, const std::uint8_t* texels);
    void Bind(int unit) const;

    glm::ivec2 Size() const { return size_; }
    Format TexelFormat() const { return format_; }

private:
    void Allocate(const std::uint8_t* texels, bool mipmapped);

    unsigned id_ = 0;
    glm::ivec2 size_{0};
    Format format_;
};

}  // namespace render
