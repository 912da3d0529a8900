/*
 * Paints a small picture of a skin named by a sprite string. Paint reads the kind and id from the
 * name, has CarShot or EnvironmentShot choose the meshes, camera and background, draws them into a
 * multisampled offscreen target and reads the pixels back. The pixels are then turned to straight
 * alpha and, for a lot, given rounded corners. The GL state is saved before all this and restored
 * on every way out. An unknown name, a mesh that is not found or a failed target gives an empty
 * Image.
 */
#include "render/ui/SkinPictures.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Log.h"
#include "render/Gl.h"
#include "render/GpuMesh.h"
#include "render/MeshLibrary.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"

namespace render {
namespace {

constexpr const char* kSource = "SkinPictures";
constexpr int kSamples = 4;
// Used both in the name of the lot mesh, which ends in "3x3", and to find the centre the camera
// looks at, (1.5, 0, 1.5).
constexpr glm::ivec2 kLotCells{3, 3};
constexpr float kFovYDegrees = 30.0f;
constexpr float kCornerRadius = 28.0f;  // texels: the rounded corners of a lot picture

// The GL state the 3D pass and an offscreen target change, put back as it was when the picture
// is done: the UI pass that asked for it goes on drawing where it was.
class SavedGlState {
public:
    SavedGlState() {
        // The draw and read framebuffers are separate bindings and may differ, so each is saved by
        // itself. Binding GL_FRAMEBUFFER on the way back would set both to the same one.
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer_);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer_);
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer_);
        glGetIntegerv(GL_VIEWPORT, viewport_);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer_);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blend_[0]);
        glGetIntegerv(GL_BLEND_DST_RGB, &blend_[1]);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend_[2]);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blend_[3]);
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunc_);
        glGetIntegerv(GL_CULL_FACE_MODE, &cullFace_);
        glGetIntegerv(GL_FRONT_FACE, &frontFace_);
        glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment_);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask_);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor_);
        blendOn_ = glIsEnabled(GL_BLEND);
        depthTestOn_ = glIsEnabled(GL_DEPTH_TEST);
        cullOn_ = glIsEnabled(GL_CULL_FACE);
    }
    ~SavedGlState() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer_));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer_));
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbuffer_));
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
        glUseProgram(static_cast<GLuint>(program_));
        glBindVertexArray(static_cast<GLuint>(vertexArray_));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer_));
        // Colour and alpha can have different blend factors, so all four are put back; plain
        // glBlendFunc would make them equal.
        glBlendFuncSeparate(static_cast<GLenum>(blend_[0]), static_cast<GLenum>(blend_[1]),
                            static_cast<GLenum>(blend_[2]), static_cast<GLenum>(blend_[3]));
        glDepthFunc(static_cast<GLenum>(depthFunc_));
        glCullFace(static_cast<GLenum>(cullFace_));
        glFrontFace(static_cast<GLenum>(frontFace_));
        glPixelStorei(GL_PACK_ALIGNMENT, packAlignment_);
        glDepthMask(depthMask_);
        glClearColor(clearColor_[0], clearColor_[1], clearColor_[2], clearColor_[3]);
        Set(GL_BLEND, blendOn_);
        Set(GL_DEPTH_TEST, depthTestOn_);
        Set(GL_CULL_FACE, cullOn_);
    }
    SavedGlState(const SavedGlState&) = delete;
    SavedGlState& operator=(const SavedGlState&) = delete;

private:
    static void Set(GLenum capability, GLboolean on) {
        if (on == GL_TRUE) {
            glEnable(capability);
        } else {
            glDisable(capability);
        }
    }

    GLint drawFramebuffer_ = 0;
    GLint readFramebuffer_ = 0;
    GLint renderbuffer_ = 0;
    GLint viewport_[4] = {0, 0, 1, 1};
    GLint program_ = 0;
    GLint vertexArray_ = 0;
    GLint arrayBuffer_ = 0;
    // From here on the starting values are GL's own defaults, so a query that writes nothing still
    // leaves valid values for the destructor to set.
    GLint blend_[4] = {GL_ONE, GL_ZERO, GL_ONE, GL_ZERO};
    GLint depthFunc_ = GL_LESS;
    GLint cullFace_ = GL_BACK;
    GLint frontFace_ = GL_CCW;
    GLint packAlignment_ = 4;
    GLboolean depthMask_ = GL_TRUE;
    GLfloat clearColor_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    GLboolean blendOn_ = GL_FALSE;
    GLboolean depthTestOn_ = GL_FALSE;
    GLboolean cullOn_ = GL_FALSE;
};

// What one picture shows: the pieces, where it is seen from, and what lies behind them.
struct Shot {
    // The items point to meshes of the MeshLibrary and do not own them.
    std::vector<DrawItem> pieces;
    RenderCamera camera;
    // Alpha 0 leaves the surroundings of the pieces transparent. A car keeps this, while a lot
    // sets an opaque colour.
    glm::vec4 background{0.0f};
    bool roundCorners = false;
};

// The id after `kind` in "skin:<kind>:<id>", if the name is that.
std::optional<int> IdAfter(const std::string& sprite, const std::string& kind) {
    const std::string head = std::string(SkinPictures::kPrefix) + kind + ":";
    // The order matters: the prefix test comes first, so the iterator past the head is valid. At
    // least one digit is required, and at most six, which keeps std::stoi from overflowing.
    // "skin:car:12" gives 12, while "skin:car:", "skin:car:-1" and "skin:car:12:0" give nothing.
    if (sprite.rfind(head, 0) != 0 || sprite.size() == head.size() || sprite.size() > head.size() + 6 ||
        !std::all_of(sprite.begin() + static_cast<std::ptrdiff_t>(head.size()), sprite.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(sprite.substr(head.size()));
}

// Far enough along `direction` from `target` that a sphere of `radius` fills the square picture.
RenderCamera LookAt(const glm::vec3& target, const glm::vec3& direction, float radius) {
    RenderCamera camera;
    camera.fovYDegrees = kFovYDegrees;
    // The sine, not the tangent, makes the edge of the view touch the sphere; the tangent would
    // put the eye too near and cut its rim. At 30 degrees the distance is about 3.86 times the
    // radius.
    const float distance = radius / std::sin(glm::radians(kFovYDegrees) * 0.5f);
    camera.target = target;
    camera.eye = target + glm::normalize(direction) * distance;
    // Since 3.86 radii is less than 4, the difference is negative at this field of view and the
    // floor of 0.05 applies. A radius of 3.9 gives a distance of about 15.07, a near plane of 0.05
    // and a far plane of about 30.67.
    camera.nearPlane = std::max(0.05f, distance - 4.0f * radius);
    camera.farPlane = distance + 4.0f * radius;
    return camera;
}

// Turns the picture's colours back from the resolve's blend with the transparent clear, which
// darkens them by their coverage, so the UI's alpha blending does not draw a dark fringe.
void Unpremultiply(Image& image) {
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const int alpha = image.rgba[i + 3];
        // Alpha 0 would divide by zero and has no colour to recover; alpha 255 would change
        // nothing.
        if (alpha == 0 || alpha == 255) {
            continue;
        }
        for (std::size_t c = 0; c < 3; ++c) {
            // A stored 100 at alpha 128 becomes 199. The cap is for rounding that left a colour
            // above its alpha: 129 at alpha 128 would give 256, which wraps to 0 in a byte.
            image.rgba[i + c] = static_cast<std::uint8_t>(std::min(255, image.rgba[i + c] * 255 / alpha));
        }
    }
}

void RoundCorners(Image& image, float radius) {
    const float halfWidth = static_cast<float>(image.width) * 0.5f;
    const float halfHeight = static_cast<float>(image.height) * 0.5f;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Measures how far the texel's centre lies beyond the straight part of the side; the
            // absolute value folds all four corners into one. Only where both px and py are
            // positive is the texel in a corner square. In an image 200 wide with radius 28, x = 0
            // gives 99.5 - 72 = 27.5.
            const float px = std::abs(static_cast<float>(x) + 0.5f - halfWidth) - (halfWidth - radius);
            const float py = std::abs(static_cast<float>(y) + 0.5f - halfHeight) - (halfHeight - radius);
            if (px <= 0.0f || py <= 0.0f) {
                continue;
            }
            // Fades over one texel across the arc: full half a texel inside it, 0.5 on it and zero
            // half a texel outside.
            const float coverage = std::clamp(0.5f - (std::hypot(px, py) - radius), 0.0f, 1.0f);
            std::uint8_t& alpha = image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
            // Only alpha is scaled, which is right for straight colours; premultiplied ones would
            // have to shrink with it.
            alpha = static_cast<std::uint8_t>(std::lround(alpha * coverage));
        }
    }
}

std::optional<Shot> CarShot(MeshLibrary& meshes, int id) {
    const std::string meshId = "car:" + std::to_string(id) + ":0";
    // The catalog is asked first, so the mesh library is not searched for a car id that no skin
    // has.
    const GpuMesh* car = meshes.Skins().FindCarSkin(id) != nullptr ? meshes.Find(meshId) : nullptr;
    if (car == nullptr) {
        return std::nullopt;
    }
    const Bounds& bounds = car->MeshBounds();
    Shot shot;
    shot.pieces.push_back({car, glm::mat4(1.0f), glm::vec3(1.0f), true});
    // From the front corner and above, as a showroom shows a car: its face and one side.
    const float radius = 0.5f * glm::length(bounds.Size()) * 0.92f;
    // The factor 0.92 takes the radius a little below half the box's diagonal, so the car fills
    // more of the picture than its full bounding sphere would. A diagonal of 4 gives a radius of
    // 1.84 and a distance of about 7.1.
    shot.camera = LookAt(bounds.Center(), {0.95f, 0.8f, 1.25f}, radius);
    return shot;
}

std::optional<Shot> EnvironmentShot(MeshLibrary& meshes, int id) {
    const EnvironmentSkin* skin = meshes.Skins().FindEnvironmentSkin(id);
    const std::string skinId = std::to_string(id);
    const GpuMesh* lot = skin != nullptr ? meshes.Find("lot:" + skinId + ":" + std::to_string(kLotCells.x) +
                                                       "x" + std::to_string(kLotCells.y))
                                         : nullptr;
    // A lot mesh is looked up only when the skin exists, so past this test skin is not null either
    // and its colours can be read below.
    if (lot == nullptr) {
        return std::nullopt;
    }
    Shot shot;
    shot.pieces.push_back({lot, glm::mat4(1.0f), glm::vec3(1.0f), false});
    // The obstacle is optional: without its mesh the lot is pictured empty. It stands at (1.5,
    // 1.5), the middle of the lot.
    if (const GpuMesh* obstacle = meshes.Find("obstacle:" + skinId + ":0")) {
        shot.pieces.push_back(
            {obstacle, glm::translate(glm::mat4(1.0f), {1.5f, 0.0f, 1.5f}), glm::vec3(1.0f), true});
    }
    const glm::vec3 centre(0.5f * static_cast<float>(kLotCells.x), 0.0f,
                           0.5f * static_cast<float>(kLotCells.y));
    // The lot as the game shows it, from the near side and above, its road ring and trees around.
    shot.camera = LookAt(centre, {0.0f, 1.6f, -1.0f}, 3.9f);
    shot.background = glm::vec4(skin->colors.background, 1.0f);
    shot.roundCorners = true;
    return shot;
}

}  // namespace

Image SkinPictures::Paint(const std::string& sprite) {
    // Declared first so that it is destroyed last: the offscreen target goes first, and the
    // caller's bindings are restored after that.
    const SavedGlState saved;
    std::optional<Shot> shot;
    if (const auto car = IdAfter(sprite, "car")) {
        shot = CarShot(meshes_, *car);
    } else if (const auto environment = IdAfter(sprite, "environment")) {
        shot = EnvironmentShot(meshes_, *environment);
    }
    if (!shot) {
        // Reached for a malformed name as well as for a well-formed one whose skin or mesh is not
        // found.
        engine::Log::Warning(kSource, "\"" + sprite + "\" names no skin to picture");
        return {};
    }
    const std::unique_ptr<OffscreenTarget> target = OffscreenTarget::Create(glm::ivec2(kSize), kSamples);
    if (!target) {
        return {};
    }
    target->Bind();
    renderer_.BeginFrame(glm::ivec2(kSize), glm::vec3(shot->background));
    // BeginFrame receives the background without its alpha, so the colour is cleared again with
    // all four components. This gives a car picture its transparent surroundings.
    glClearColor(shot->background.r, shot->background.g, shot->background.b, shot->background.a);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer_.Draw(shot->pieces, shot->camera, Lighting{});
    Image picture = target->Read(OffscreenTarget::Alpha::Kept);
    // Has to come before RoundCorners. The other way round, the division would use the reduced
    // alpha and brighten the colours along the arc.
    Unpremultiply(picture);
    if (shot->roundCorners) {
        RoundCorners(picture, kCornerRadius);
    }
    return picture;
}

}  // namespace render
