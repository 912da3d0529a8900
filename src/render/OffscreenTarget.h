#pragma once
// A framebuffer of our own to draw a frame into and read it back: screenshots and previews,
// with or without a display. With samples > 0 it draws multisampled and resolves on read.

#include <memory>

#include <glm/vec2.hpp>

#include "render/Image.h"

namespace render {

class OffscreenTarget {
public:
    // nullptr, with a log line, when the driver cannot make such a framebuffer.
    static std::unique_ptr<OffscreenTarget> Create(glm::ivec2 size, int samples);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Draws from now on go to this target.
    void Bind() const;
    enum class Alpha { Opaque, Kept };
    // The drawn frame, rows from the top down; leaves the default framebuffer bound. A frame is
    // opaque whatever the blending left in alpha; a picture drawn to lie over others keeps it.
    Image Read(Alpha alpha = Alpha::Opaque) const;

    // Shows the drawn frame in the window's own framebuffer of `windowSize` pixels, scaled to
    // fill it; leaves the default framebuffer bound.
    void Present(glm::ivec2 windowSize) const;

    glm::ivec2 Size() const { return size_; }

private:
    OffscreenTarget() = default;
    void Resolve() const;

    glm::ivec2 size_{0};
    unsigned drawFramebuffer_ = 0;  // multisampled, or the resolve target itself
    unsigned resolveFramebuffer_ = 0;
    unsigned colorSamples_ = 0;
    unsigned depth_ = 0;
    unsigned colorResolved_ = 0;
};

}  // namespace render
