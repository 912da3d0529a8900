#include "render/ui/Texture.h"

#include <algorithm>
#include <vector>

#include "render/Gl.h"

namespace render {

namespace {

// Levels until the texture is one texel wide or high, as a mipmap chain with no limit has.
int FullChain(glm::ivec2 size) {
    int levels = 0;
    for (int side = std::max(size.x, size.y); side > 1; side /= 2) {
        ++levels;
    }
    return levels;
}

}  // namespace

Texture::Texture(const Image& image) : size_(image.width, image.height), format_(Format::Rgba) {
    Allocate(image.rgba.data(), FullChain(size_));
}

Texture::Texture(glm::ivec2 size, Format format, int maxLevel) : size_(size), format_(format) {
    if (maxLevel > 0) {
        Allocate(nullptr, maxLevel);
        return;
    }
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(size.x) *
                                              static_cast<std::size_t>(size.y) *
                                              (format == Format::Rgba ? 4 : 1),
                                          0);
    Allocate(zeros.data(), 0);
}

Texture::~Texture() {
    glDeleteTextures(1, &id_);
}

void Texture::Allocate(const std::uint8_t* texels, int maxLevel) {
    mipmapped_ = maxLevel > 0;
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint internalFormat = format_ == Format::Rgba ? GL_RGBA8 : GL_R8;
    const GLenum texelFormat = format_ == Format::Rgba ? GL_RGBA : GL_RED;
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, size_.x, size_.y, 0, texelFormat, GL_UNSIGNED_BYTE,
                 texels);
    // An unset texture gets its smaller levels now, with the first: made by the first
    // glGenerateMipmap instead, they would make the driver allocate the whole chain again and
    // copy the first level into it (on a software renderer, memory touched for texels no one wrote).
    for (int level = 1; texels == nullptr && level <= maxLevel; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, internalFormat, std::max(size_.x >> level, 1),
                     std::max(size_.y >> level, 1), 0, texelFormat, GL_UNSIGNED_BYTE, nullptr);
    }
    // Pictures are often drawn a few times smaller than they are painted (a detailed icon in a
    // small window): without mipmaps their outlines would break up into stairs. The glyph atlas,
    // rasterised at the size it is drawn, keeps one level.
    if (mipmapped_) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, maxLevel);
        if (texels != nullptr) {
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Texture::Write(glm::ivec2 at, glm::ivec2 size, const std::uint8_t* texels) {
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, size.x, size.y, format_ == Format::Rgba ? GL_RGBA : GL_RED,
                    GL_UNSIGNED_BYTE, texels);
    mipsStale_ = mipmapped_;
}

void Texture::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id_);
    if (mipsStale_) {
        glGenerateMipmap(GL_TEXTURE_2D);
        mipsStale_ = false;
    }
}

}  // namespace render
