#include "render/ui/Texture.h"

#include <vector>

#include "render/Gl.h"

namespace render {

Texture::Texture(const Image& image) : size_(image.width, image.height), format_(Format::Rgba) {
    Allocate(image.rgba.data(), true);
}

Texture::Texture(glm::ivec2 size, Format format) : size_(size), format_(format) {
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(size.x) *
                                              static_cast<std::size_t>(size.y) *
                                              (format == Format::Rgba ? 4 : 1),
                                          0);
    Allocate(zeros.data(), false);
}

Texture::~Texture() {
    glDeleteTextures(1, &id_);
}

void Texture::Allocate(const std::uint8_t* texels, bool mipmapped) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format_ == Format::Rgba) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size_.x, size_.y, 0, GL_RED, GL_UNSIGNED_BYTE, texels);
    }
    // Pictures are often drawn a few times smaller than they are painted (a detailed icon in a
    // small window): without mipmaps their outlines would break up into stairs. A texture that
    // changes by Write (the glyph atlas, rasterised at the size it is drawn) keeps one level.
    if (mipmapped) {
        glGenerateMipmap(GL_TEXTURE_2D);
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
}

void Texture::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace render
