// The renderer on a real GL context (Mesa's software one in CI, SDL_VIDEODRIVER=offscreen).
// Skipped where no context can be made (failed under CI=true).

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "render/GlTestContext.h"
#include "render/GpuMesh.h"
#include "render/LotCamera.h"
#include "render/MeshLibrary.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "render/SampleLot.h"
#include "render/SceneRenderer.h"
#include "support/RequiredInCi.h"

// What the GL driver keeps for the life of the process is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:"
           "libglapi\n";
}

namespace render {
namespace {

constexpr glm::ivec2 kFrame{90, 160};

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (testing::SharedGlWindow() == nullptr) {
            SKIP_OR_FAIL_IN_CI("no OpenGL context on this machine");
        }
        renderer_ = Renderer::Create();
        target_ = OffscreenTarget::Create(kFrame, 0);
        ASSERT_TRUE(renderer_ && target_);
    }

    Image Render(const std::vector<DrawItem>& items, const RenderCamera& camera) {
        target_->Bind();
        renderer_->BeginFrame(kFrame, {0.0f, 0.0f, 1.0f});
        renderer_->Draw(items, camera, Lighting{});
        return target_->Read();
    }

    static glm::ivec3 Pixel(const Image& image, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
    }

    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<OffscreenTarget> target_;
};

// Looking straight down at the origin with +z up the screen and +x to the right.
RenderCamera TopDown() {
    RenderCamera camera;
    camera.eye = {0.0f, 10.0f, 0.0f};
    camera.target = {0.0f, 0.0f, 0.0f};
    camera.up = {0.0f, 0.0f, 1.0f};
    camera.fovYDegrees = 30.0f;
    return camera;
}

TEST_F(RendererTest, WorldAxesLandWhereTheGameExpectsThem) {
    MeshLibrary meshes(SkinCatalog::LoadFolder(std::string(ZELBAR_ASSETS_DIR) + "/skins"));
    DrawItem coin;
    coin.mesh = meshes.Find("coin");
    ASSERT_NE(coin.mesh, nullptr);
    coin.castShadow = false;
    // A coin at +x must show right of centre; one at +z above centre (image rows run down).
    coin.model = glm::translate(glm::mat4(1.0f), {0.7f, 0.0f, 0.0f});
    Image image = Render({coin}, TopDown());
    EXPECT_NE(Pixel(image, 45 + 20, 80), glm::ivec3(0, 0, 255));
    EXPECT_EQ(Pixel(image, 45 - 20, 80), glm::ivec3(0, 0, 255));
    coin.model = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 0.7f});
    image = Render({coin}, TopDown());
    EXPECT_NE(Pixel(image, 45, 80 - 20), glm::ivec3(0, 0, 255));
    EXPECT_EQ(Pixel(image, 45, 80 + 20), glm::ivec3(0, 0, 255));
}

// Pieces are drawn in one call per mesh however they interleave in the list, each with its own
// place and tint, and all shadows in one more call.
TEST_F(RendererTest, PiecesOfOneMeshShareACallYetKeepTheirPlaceAndTint) {
    MeshLibrary meshes(SkinCatalog::LoadFolder(std::string(ZELBAR_ASSETS_DIR) + "/skins"));
    DrawItem darkCoin;
    darkCoin.mesh = meshes.Find("coin");
    darkCoin.model = glm::translate(glm::mat4(1.0f), {-0.7f, 0.0f, -1.3f});
    darkCoin.tint = glm::vec3(0.0f);
    DrawItem car;
    car.mesh = meshes.Find("car:0:0");
    car.model = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 1.6f});
    DrawItem goldCoin = darkCoin;
    goldCoin.model = glm::translate(glm::mat4(1.0f), {0.7f, 0.0f, -1.3f});
    goldCoin.tint = glm::vec3(1.0f);
    ASSERT_TRUE(darkCoin.mesh && car.mesh);

    const Image image = Render({darkCoin, car, goldCoin}, TopDown());
    EXPECT_EQ(renderer_->Stats().drawCalls, 3);
    EXPECT_EQ(renderer_->Stats().triangles,
              2 * darkCoin.mesh->TriangleCount() + car.mesh->TriangleCount() + 3 * 2);
    const glm::ivec3 dark = Pixel(image, 45 - 20, 80 + 39);
    const glm::ivec3 gold = Pixel(image, 45 + 20, 80 + 39);
    EXPECT_LT(dark.r + dark.g + dark.b, 60);
    EXPECT_GT(gold.r, gold.b + 60);
    EXPECT_NE(Pixel(image, 45, 80 - 48), glm::ivec3(0, 0, 255));  // the car, where its own matrix puts it
    EXPECT_EQ(Pixel(image, 45, 80), glm::ivec3(0, 0, 255));       // and nothing between them
}

TEST_F(RendererTest, PiecesCastASoftShadowBesideThemAndTintMultiplies) {
    MeshLibrary meshes(SkinCatalog::LoadFolder(std::string(ZELBAR_ASSETS_DIR) + "/skins"));
    DrawItem lot;
    lot.mesh = meshes.Find("lot:0:6x6");
    lot.castShadow = false;
    lot.model = glm::translate(glm::mat4(1.0f), {-3.0f, 0.0f, -3.0f});
    DrawItem car;
    car.mesh = meshes.Find("car:0:0");
    ASSERT_TRUE(lot.mesh && car.mesh);
    const Image bare = Render({lot}, TopDown());
    const Image withCar = Render({lot, car}, TopDown());
    // The sun stands at the upper left, so the blob spills out to the car's lower right.
    const glm::ivec2 beside(45 + 17, 80 + 14);
    const glm::ivec3 ground = Pixel(bare, beside.x, beside.y);
    const glm::ivec3 shaded = Pixel(withCar, beside.x, beside.y);
    EXPECT_LT(shaded.r + shaded.g + shaded.b, ground.r + ground.g + ground.b - 30);
    EXPECT_EQ(Pixel(withCar, 2, 2), Pixel(bare, 2, 2));  // far away: untouched

    car.tint = {0.0f, 0.0f, 0.0f};
    const Image black = Render({lot, car}, TopDown());
    const glm::ivec3 roof = Pixel(black, 45, 80);
    EXPECT_LT(roof.r + roof.g + roof.b, 60);  // only the specular highlight is left
}

TEST_F(RendererTest, SceneIsDrawnThroughItsCameraInEverySkin) {
    engine::CaptureLog log;
    MeshLibrary meshes(SkinCatalog::LoadFolder(std::string(ZELBAR_ASSETS_DIR) + "/skins"));
    SceneRenderer sceneRenderer(*renderer_, meshes);
    engine::Runtime runtime;
    for (const CarSkin& skin : meshes.Skins().CarSkins()) {
        engine::Scene scene(runtime, "Sample lot");
        BuildSampleLotScene(scene, skin.id, 0, 90.0f / 160.0f);
        sceneRenderer.Collect(scene);
        ASSERT_TRUE(sceneRenderer.HasCamera());
        EXPECT_EQ(sceneRenderer.Items().size(), 1u + kSampleLotPieces);
        target_->Bind();
        sceneRenderer.Draw(kFrame);
        const Image image = target_->Read();
        std::set<const GpuMesh*> kinds;
        for (const DrawItem& item : sceneRenderer.Items()) {
            kinds.insert(item.mesh);
        }
        EXPECT_EQ(renderer_->Stats().drawCalls, static_cast<int>(kinds.size()) + 1);  // one for the shadows
        EXPECT_NE(Pixel(image, 45, 80), Pixel(image, 45, 2));  // the lot fills the middle
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(RendererTest, HiddenInactiveAndDisabledRenderersAreLeftOut) {
    MeshLibrary meshes(SkinCatalog::LoadFolder(std::string(ZELBAR_ASSETS_DIR) + "/skins"));
    SceneRenderer sceneRenderer(*renderer_, meshes);
    engine::Runtime runtime;
    engine::Scene scene(runtime, "Visibility");
    engine::GameObject& parent = scene.CreateGameObject("Parent");
    auto& shown = scene.CreateGameObject("Shown", &parent).AddComponent<engine::MeshRenderer>("coin");
    auto& hidden = scene.CreateGameObject("Hidden", &parent).AddComponent<engine::MeshRenderer>("coin");
    auto& disabled = scene.CreateGameObject("Disabled").AddComponent<engine::MeshRenderer>("coin");
    auto& inactive = scene.CreateGameObject("Inactive").AddComponent<engine::MeshRenderer>("coin");
    hidden.SetVisible(false);
    disabled.SetEnabled(false);
    inactive.gameObject().SetActive(false);
    shown.SetColor({0.5f, 0.25f, 1.0f, 1.0f});
    parent.transform().SetPosition({2.0f, 0.0f, 3.0f});
    shown.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});

    engine::CaptureLog log;
    sceneRenderer.Collect(scene);
    ASSERT_EQ(sceneRenderer.Items().size(), 1u);
    EXPECT_EQ(sceneRenderer.Items()[0].tint, glm::vec3(0.5f, 0.25f, 1.0f));
    EXPECT_EQ(glm::vec3(sceneRenderer.Items()[0].model[3]), glm::vec3(3.0f, 0.0f, 3.0f));  // world, not local
    EXPECT_FALSE(sceneRenderer.HasCamera());
    sceneRenderer.Collect(scene);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);  // a missing camera is said once

    parent.SetActive(false);
    sceneRenderer.Collect(scene);
    EXPECT_TRUE(sceneRenderer.Items().empty());
}

TEST_F(RendererTest, UnknownMeshIsLoggedOnceAndDrawsNothing) {
    engine::CaptureLog log;
    MeshLibrary meshes(SkinCatalog::LoadFolder(std::string(ZELBAR_ASSETS_DIR) + "/skins"));
    EXPECT_EQ(meshes.Find("car:0:42"), nullptr);
    EXPECT_EQ(meshes.Find("car:0:42"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "car:0:42"));
    EXPECT_EQ(meshes.Find("coin"), meshes.Find("coin"));  // built once
}

}  // namespace
}  // namespace render
