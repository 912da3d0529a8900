/*
 * Keeps one or two framebuffers: a single-sampled one for the finished colours and, with samples
 * above 0, a multisampled one to draw into. The order of use is Bind, draw, then Read or Present,
 * which both call Resolve first to bring the samples over. Without samples drawFramebuffer_ and
 * resolveFramebuffer_ hold the same name, and comparing them is how Resolve and the destructor
 * tell the two cases apart.
 */
#include "render/OffscreenTarget.h"

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "render/Gl.h"

namespace render {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(glm::ivec2 size, int samples) {
    // Held by a unique_ptr from the start, so the failing return below also deletes the GL objects
    // made so far; make_unique could not reach the private constructor.
    std::unique_ptr<OffscreenTarget> target(new OffscreenTarget());
    target->size_ = size;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));

    glGenRenderbuffers(1, &target->colorResolved_);
    glBindRenderbuffer(GL_RENDERBUFFER, target->colorResolved_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glGenFramebuffers(1, &target->resolveFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, target->resolveFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target->colorResolved_);

    if (samples > 0) {
        glGenRenderbuffers(1, &target->colorSamples_);
        glBindRenderbuffer(GL_RENDERBUFFER, target->colorSamples_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glGenFramebuffers(1, &target->drawFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, target->drawFramebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  target->colorSamples_);
    } else {
        target->drawFramebuffer_ = target->resolveFramebuffer_;
    }
    // Depth is attached to the framebuffer bound last, the one drawn into, and needs the same
    // sample count as its colour buffer, or the framebuffer is incomplete.
    glGenRenderbuffers(1, &target->depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, target->depth_);
    if (samples > 0) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target->depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        engine::Log::Error("OffscreenTarget", "the driver cannot draw into a " + std::to_string(size.x) +
                                                  "x" + std::to_string(size.y) + " framebuffer");
        return nullptr;
    }
    return target;
}

OffscreenTarget::~OffscreenTarget() {
    // With equal names there is no colorSamples_, and the shared framebuffer is deleted once,
    // below.
    if (drawFramebuffer_ != resolveFramebuffer_) {
        glDeleteFramebuffers(1, &drawFramebuffer_);
        glDeleteRenderbuffers(1, &colorSamples_);
    }
    glDeleteFramebuffers(1, &resolveFramebuffer_);
    glDeleteRenderbuffers(1, &colorResolved_);
    glDeleteRenderbuffers(1, &depth_);
}

// Changes the viewport as well, and neither Read nor Present puts the old one back, so a caller
// that draws to the window next must set its own.
void OffscreenTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glViewport(0, 0, size_.x, size_.y);
}

void OffscreenTarget::Resolve() const {
    if (drawFramebuffer_ != resolveFramebuffer_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
}

void OffscreenTarget::Present(glm::ivec2 windowSize) const {
    // A multisampled buffer cannot be scaled in the same blit that resolves it.
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The stretch does not keep proportions: a 1080 by 1920 frame in a 1080 by 960 window is
    // squeezed to half its height.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image OffscreenTarget::Read(Alpha alpha) const {
    Resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    Image image;
    image.width = size_.x;
    image.height = size_.y;
    image.rgba.resize(static_cast<std::size_t>(size_.x) * size_.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL rows run bottom-up; pictures run top-down.
    const std::size_t row = static_cast<std::size_t>(size_.x) * 4;
    // Each row trades places with its mirror, and halving rounds down: of 5 rows, 0 and 1 swap
    // with 4 and 3, and the middle row 2 stays.
    for (int y = 0; y < size_.y / 2; ++y) {
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((size_.y - 1 - y) * row));
    }
    // Starts at the first pixel's alpha byte and steps a whole pixel at a time; with Alpha::Kept
    // the condition fails at once and nothing is touched.
    for (std::size_t i = 3; alpha == Alpha::Opaque && i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
    return image;
}

}  // namespace render
