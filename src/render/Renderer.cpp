#include "render/Renderer.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "render/Gl.h"
#include "render/GpuMesh.h"
#include "render/ShaderProgram.h"

namespace render {
namespace {

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in vec2 aMaterial;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
out vec2 vMaterial;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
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
uniform vec3 uTint;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float gloss = vMaterial.x;
    float emission = vMaterial.y;
    vec3 base = vColor * uTint;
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

// The blob: a rounded rectangle a little larger than the piece, fading out at its edge.
const char* const kShadowVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec2 uHalfSize;
uniform float uSoftness;
out vec2 vLocal;
void main() {
    vLocal = aCorner * (uHalfSize + vec2(uSoftness));
    gl_Position = uViewProjection * uModel * vec4(vLocal.x, 0.0, vLocal.y, 1.0);
}
)";

const char* const kShadowFragment = R"(
in vec2 vLocal;
uniform vec2 uHalfSize;
uniform float uRadius;
uniform float uSoftness;
uniform float uStrength;
layout(location = 0) out vec4 fragColor;
void main() {
    float radius = uRadius;
    vec2 q = abs(vLocal) - (uHalfSize - vec2(radius));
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

}  // namespace

std::unique_ptr<Renderer> Renderer::Create() {
    std::unique_ptr<Renderer> renderer(new Renderer());
    renderer->lit_ = ShaderProgram::Build("lit", kLitVertex, kLitFragment);
    renderer->shadow_ = ShaderProgram::Build("shadow", kShadowVertex, kShadowFragment);
    if (!renderer->lit_ || !renderer->shadow_) {
        return nullptr;
    }
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
    glGenVertexArrays(1, &renderer->quadArray_);
    glGenBuffers(1, &renderer->quadBuffer_);
    glBindVertexArray(renderer->quadArray_);
    glBindBuffer(GL_ARRAY_BUFFER, renderer->quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return renderer;
}

Renderer::~Renderer() {
    glDeleteBuffers(1, &quadBuffer_);
    glDeleteVertexArrays(1, &quadArray_);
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

    // Opaque pass. Our triangles wind so that their outward side is clockwise on screen in
    // this left-handed view.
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
    for (const DrawItem& item : items) {
        if (item.mesh == nullptr) {
            continue;
        }
        lit_->Set("uModel", item.model);
        lit_->Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
        lit_->Set("uTint", item.tint);
        item.mesh->Draw();
        ++stats_.drawCalls;
        stats_.triangles += item.mesh->TriangleCount();
    }

    // Shadow pass: blended over the ground, behind the pieces already drawn.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    shadow_->Use();
    shadow_->Set("uViewProjection", viewProjection);
    shadow_->Set("uSoftness", kShadowSoftness);
    shadow_->Set("uStrength", lighting.shadowStrength);
    glBindVertexArray(quadArray_);
    // Everything is pressed flat onto the ground, then nudged away from the light.
    glm::mat4 flatten(1.0f);
    flatten[1][1] = 0.0f;
    flatten[3][1] = kShadowHeight;
    const glm::vec2 away = -glm::vec2(toLight.x, toLight.z) / glm::max(toLight.y, 0.2f);
    for (const DrawItem& item : items) {
        if (item.mesh == nullptr || !item.castShadow) {
            continue;
        }
        const Bounds& bounds = item.mesh->MeshBounds();
        const float lean = kShadowLean * bounds.Size().y;
        const glm::mat4 nudge =
            glm::translate(glm::mat4(1.0f), glm::vec3(away.x * lean, 0.0f, away.y * lean));
        const glm::vec3 center = bounds.Center();
        shadow_->Set("uModel", nudge * flatten * item.model *
                                   glm::translate(glm::mat4(1.0f), {center.x, 0.0f, center.z}));
        const glm::vec2 half = glm::vec2(bounds.Size().x, bounds.Size().z) * 0.5f + glm::vec2(kShadowPadding);
        shadow_->Set("uHalfSize", half);
        shadow_->Set("uRadius", ShadowCornerRadius(half));
        glDrawArrays(GL_TRIANGLES, 0, 6);
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace render
