// The camera's screen mapping is what touches are cast through: a point must come back to the
// pixel it was drawn at, with the game's screen convention (origin lower-left, y up).

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/input/ScreenMetrics.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() : scene_(runtime_, "Camera") {
        GameObject& object = scene_.CreateGameObject("Main Camera");
        camera_ = &object.AddComponent<Camera>();
        camera_->fieldOfView = 40.0f;
        camera_->SetPixelSize(1080, 1920);
        // Above and in front of the lot, looking down at (3, 0, 3) as the game's camera does.
        object.transform().SetPosition({3.0f, 10.0f, -4.0f});
        object.transform().SetRotation(
            glm::quatLookAtLH(glm::normalize(Vector3(0.0f, -10.0f, 7.0f)), Vectors::kUp));
    }

    Runtime runtime_;
    Scene scene_;
    Camera* camera_ = nullptr;
    const Vector2 screen_{1080.0f, 1920.0f};
};

TEST_F(CameraTest, ScreenCentreRayHitsWhatTheCameraLooksAt) {
    const Ray ray = camera_->ScreenPointToRay(screen_ * 0.5f);
    const float t = -ray.origin.y / ray.direction.y;  // where it meets the ground
    const Vector3 ground = ray.GetPoint(t);
    EXPECT_NEAR(ground.x, 3.0f, 1e-3f);
    EXPECT_NEAR(ground.z, 3.0f, 1e-3f);
}

TEST_F(CameraTest, WorldPointsAndScreenPointsRoundTrip) {
    const Vector3 points[] = {{0.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 6.0f}, {1.5f, 0.4f, 4.5f}};
    for (const Vector3& world : points) {
        const Vector3 screen = camera_->WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0.0f);
        const Ray ray = camera_->ScreenPointToRay(Vector2(screen));
        const Vector3 back = ray.GetPoint(glm::dot(world - ray.origin, ray.direction));
        EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);
    }
}

TEST_F(CameraTest, ScreenRightIsWorldXAndScreenUpIsWorldZ) {
    const Vector3 centre = camera_->WorldToScreenPoint({3.0f, 0.0f, 3.0f});
    const Vector3 right = camera_->WorldToScreenPoint({4.0f, 0.0f, 3.0f});
    const Vector3 far = camera_->WorldToScreenPoint({3.0f, 0.0f, 4.0f});
    EXPECT_GT(right.x, centre.x + 10.0f);
    EXPECT_NEAR(right.y, centre.y, 1.0f);
    EXPECT_GT(far.y, centre.y + 10.0f);  // y grows up the screen
    EXPECT_NEAR(far.x, centre.x, 1.0f);
    EXPECT_LT(camera_->WorldToScreenPoint({3.0f, 20.0f, -10.0f}).z, 0.0f);  // behind
}

TEST(CameraPixels, FollowTheScreenUntilPinned) {
    Runtime runtime;
    Camera& camera = runtime.scene().CreateGameObject("camera").AddComponent<Camera>();
    ScreenMetrics& screen = runtime.services().Emplace<ScreenMetrics>();
    screen.SetSize(960, 540);
    EXPECT_EQ(camera.pixelWidth(), 960);
    EXPECT_FLOAT_EQ(camera.aspect(), 960.0f / 540.0f);
    // A resize (or a change of DPI) reaches rays and projections on the next call.
    screen.SetSize(2732, 1536);
    EXPECT_NEAR(camera.WorldToScreenPoint(camera.transform().Forward() * 10.0f).x, 1366.0f, 0.01f);
    camera.SetPixelSize(100, 200);
    screen.SetSize(540, 960);
    EXPECT_EQ(camera.pixelWidth(), 100);
    EXPECT_EQ(camera.pixelHeight(), 200);
}

}  // namespace
}  // namespace engine
