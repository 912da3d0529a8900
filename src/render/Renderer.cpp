#include "render/Renderer.h"

#include <cstddef>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "render/Gl.h"
#include "render/GpuMesh.h"
#include "render/ShaderProgram.h"

namespace render {
namespace {

// Each piece is one instance: its model and normal matrices and its tint come per instance, so
// all the pieces showing one mesh go in one call.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in vec2 aMaterial;
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec3 aTint;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
out vec2 vMaterial;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vColor = aColor * aTint;
    vMaterial = aMaterial;
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
in vec2 vMaterial;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float gloss = vMaterial.x;
    float emission = vMaterial.y;
    vec3 base = vColor;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 toEye = normalize(uEye - vWorld);
    float specular = pow(max(dot(n, normalize(uToLight + toEye)), 0.0), mix(12.0, 90.0, gloss)) * gloss;
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.12 * gloss;
    vec3 color = base * (ambient + uLightColor * diffuse) + uLightColor * (specular * 0.7 + rim);
    color = mix(color, base * 1.15, emission);
    fragColor = vec4(color, 1.0);
}
)";

// The blob: a rounded rectangle a little larger than the piece, fading out at its edge. One
// instance per piece: where it lies on the ground, its half size and its corner radius.
const char* const kShadowVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in mat4 aModel;
layout(location = 5) in vec3 aShape;
uniform mat4 uViewProjection;
uniform float uSoftness;
out vec2 vLocal;
flat out vec3 vShape;
void main() {
    vLocal = aCorner * (aShape.xy + vec2(uSoftness));
    vShape = aShape;
    gl_Position = uViewProjection * aModel * vec4(vLocal.x, 0.0, vLocal.y, 1.0);
}
)";

const char* const kShadowFragment = R"(
in vec2 vLocal;
flat in vec3 vShape;
uniform float uSoftness;
uniform float uStrength;
layout(location = 0) out vec4 fragColor;
void main() {
    vec2 halfSize = vShape.xy;
    float radius = vShape.z;
    vec2 q = abs(vLocal) - (halfSize - vec2(radius));
    float edge = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - radius;
    float alpha = uStrength * (1.0 - smoothstep(-uSoftness, uSoftness, edge));
    fragColor = vec4(0.0, 0.0, 0.0, alpha);
}
)";

constexpr float kShadowHeight = 0.022f;  // above the parking lines
constexpr float kShadowSoftness = 0.14f;
constexpr float kShadowPadding = 0.04f;  // beyond the piece's bounds on every side
constexpr float kShadowLean = 0.45f;     // how far the blob slides away from the light, per unit of height

// A long piece (a car) casts a box with softened corners; one about as wide as long (a tree, a
// cone) casts a round blob, as its rounded outline would.
float ShadowCornerRadius(glm::vec2 halfSize) {
    const float shorter = glm::min(halfSize.x, halfSize.y);
    const float longer = glm::max(halfSize.x, halfSize.y);
    return longer < 1.25f * shorter ? shorter : glm::min(shorter, 0.2f);
}

// Points `count` float-vector attributes from `location` on at consecutive columns of an
// instance record, `offset` bytes into the bound buffer, advancing once per instance.
void InstanceColumns(GLuint location, int count, GLint components, GLsizei stride, std::size_t offset) {
    for (int column = 0; column < count; ++column) {
        const GLuint at = location + static_cast<GLuint>(column);
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(at, components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(
                                  offset + sizeof(float) * static_cast<std::size_t>(column * components)));
        glVertexAttribDivisor(at, 1);
    }
}

template <typename T>
void Upload(unsigned buffer, const std::vector<T>& records) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // A fresh store each frame, so the driver need not wait for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(records.size() * sizeof(T)), records.data(),
                 GL_STREAM_DRAW);
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create() {
    std::unique_ptr<Renderer> renderer(new Renderer());
    renderer->lit_ = ShaderProgram::Build("lit", kLitVertex, kLitFragment);
    renderer->shadow_ = ShaderProgram::Build("shadow", kShadowVertex, kShadowFragment);
    if (!renderer->lit_ || !renderer->shadow_) {
        return nullptr;
    }
    glGenBuffers(1, &renderer->meshInstanceBuffer_);
    glGenBuffers(1, &renderer->shadowInstanceBuffer_);
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
    glGenVertexArrays(1, &renderer->quadArray_);
    glGenBuffers(1, &renderer->quadBuffer_);
    glBindVertexArray(renderer->quadArray_);
    glBindBuffer(GL_ARRAY_BUFFER, renderer->quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, renderer->shadowInstanceBuffer_);
    constexpr GLsizei kShadowStride = sizeof(ShadowInstance);
    InstanceColumns(1, 4, 4, kShadowStride, offsetof(ShadowInstance, model));
    InstanceColumns(5, 1, 3, kShadowStride, offsetof(ShadowInstance, shape));
    glBindVertexArray(0);
    return renderer;
}

Renderer::~Renderer() {
    glDeleteBuffers(1, &quadBuffer_);
    glDeleteVertexArrays(1, &quadArray_);
    glDeleteBuffers(1, &shadowInstanceBuffer_);
    glDeleteBuffers(1, &meshInstanceBuffer_);
}

void Renderer::BeginFrame(glm::ivec2 viewport, glm::vec3 clearColor) {
    viewport_ = glm::max(viewport, glm::ivec2(1));
    glViewport(0, 0, viewport_.x, viewport_.y);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::Draw(const std::vector<DrawItem>& items, const RenderCamera& camera,
                    const Lighting& lighting) {
    stats_ = FrameStats{};
    const float aspect = static_cast<float>(viewport_.x) / static_cast<float>(viewport_.y);
    const glm::mat4 viewProjection = camera.Projection(aspect) * camera.View();
    const glm::vec3 toLight = glm::normalize(lighting.toLight);
    GatherInstances(items, toLight);

    // Opaque pass, one call per mesh. Our triangles wind so that their outward side is
    // clockwise on screen in this left-handed view.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    lit_->Use();
    lit_->Set("uViewProjection", viewProjection);
    lit_->Set("uToLight", toLight);
    lit_->Set("uLightColor", lighting.lightColor);
    lit_->Set("uSkyAmbient", lighting.skyAmbient);
    lit_->Set("uGroundAmbient", lighting.groundAmbient);
    lit_->Set("uEye", camera.eye);
    Upload(meshInstanceBuffer_, meshInstances_);
    constexpr GLsizei kStride = sizeof(MeshInstance);
    constexpr GLuint kFirst = GpuMesh::kFirstInstanceAttribute;
    for (const Batch& batch : batches_) {
        batch.mesh->Bind();
        const std::size_t at = batch.first * sizeof(MeshInstance);
        InstanceColumns(kFirst, 4, 4, kStride, at + offsetof(MeshInstance, model));
        InstanceColumns(kFirst + 4, 3, 3, kStride, at + offsetof(MeshInstance, normalMatrix));
        InstanceColumns(kFirst + 7, 1, 3, kStride, at + offsetof(MeshInstance, tint));
        batch.mesh->DrawInstances(static_cast<int>(batch.count));
        ++stats_.drawCalls;
        stats_.triangles += batch.mesh->TriangleCount() * static_cast<int>(batch.count);
    }

    // Shadow pass, all blobs in one call: blended over the ground, behind the pieces already
    // drawn. The blobs are all black, so the order they overlap in does not change the picture.
    if (!shadowInstances_.empty()) {
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        shadow_->Use();
        shadow_->Set("uViewProjection", viewProjection);
        shadow_->Set("uSoftness", kShadowSoftness);
        shadow_->Set("uStrength", lighting.shadowStrength);
        Upload(shadowInstanceBuffer_, shadowInstances_);
        glBindVertexArray(quadArray_);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(shadowInstances_.size()));
        ++stats_.drawCalls;
        stats_.triangles += 2 * static_cast<int>(shadowInstances_.size());
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
}

void Renderer::GatherInstances(const std::vector<DrawItem>& items, glm::vec3 toLight) {
    // Batches keep the order their meshes first appear in; each batch's instances sit together.
    batches_.clear();
    batchOfMesh_.clear();
    for (const DrawItem& item : items) {
        if (item.mesh == nullptr) {
            continue;
        }
        const auto [found, added] = batchOfMesh_.try_emplace(item.mesh, batches_.size());
        if (added) {
            batches_.push_back({item.mesh, 0, 0});
        }
        ++batches_[found->second].count;
    }
    std::size_t first = 0;
    for (Batch& batch : batches_) {
        batch.first = first;
        first += batch.count;
        batch.count = 0;  // counted again as the instances are placed
    }
    meshInstances_.resize(first);
    shadowInstances_.clear();

    // Everything is pressed flat onto the ground, then nudged away from the light.
    glm::mat4 flatten(1.0f);
    flatten[1][1] = 0.0f;
    flatten[3][1] = kShadowHeight;
    const glm::vec2 away = -glm::vec2(toLight.x, toLight.z) / glm::max(toLight.y, 0.2f);
    for (const DrawItem& item : items) {
        if (item.mesh == nullptr) {
            continue;
        }
        Batch& batch = batches_[batchOfMesh_.find(item.mesh)->second];
        meshInstances_[batch.first + batch.count++] = {
            item.model, glm::transpose(glm::inverse(glm::mat3(item.model))), item.tint};
        if (!item.castShadow) {
            continue;
        }
        const Bounds& bounds = item.mesh->MeshBounds();
        const float lean = kShadowLean * bounds.Size().y;
        const glm::mat4 nudge =
            glm::translate(glm::mat4(1.0f), glm::vec3(away.x * lean, 0.0f, away.y * lean));
        const glm::vec3 center = bounds.Center();
        const glm::vec2 half = glm::vec2(bounds.Size().x, bounds.Size().z) * 0.5f + glm::vec2(kShadowPadding);
        shadowInstances_.push_back(
            {nudge * flatten * item.model * glm::translate(glm::mat4(1.0f), {center.x, 0.0f, center.z}),
             glm::vec3(half, ShadowCornerRadius(half))});
    }
}

}  // namespace render
