/*
 * Checks ray queries against box colliders, both through a camera and with rays built by hand, and
 * which camera counts as the main one. The camera tests run once per entry of a table of views:
 * the fixture places the camera, a test puts boxes into the scene, projects a point of a box to
 * the screen and casts a ray back through that pixel. A known world point must survive the round
 * trip, so projection and its inverse check each other. No test here runs a frame, so a query has
 * to see boxes, layers and switches as they stand at the call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "PhysicsScene.h"
#include "engine/Camera.h"
#include "engine/Log.h"

namespace engine {
namespace {

using testing::PhysicsScene;
using testing::The;

// A miss gets a name of its own, so a failed comparison prints what was hit and an empty optional
// is not dereferenced.
std::string HitName(const std::optional<RaycastHit>& hit) {
    return hit ? hit->gameObject->name() : "(nothing)";
}

// Two different layers, so a mask built from one leaves the other out.
constexpr int kCarLayer = 8;
constexpr int kButtonLayer = 10;

// The name becomes the suffix of the generated test name, so it has to be unique and made of
// letters and digits. The function gets a camera that already sits on its object.
struct CameraCase {
    const char* name;
    std::function<void(Camera&)> place;
};

// The views a lot is seen through: straight down, tilted like the game's portrait view, and
// a flat orthographic one.
const CameraCase kCameraCases[] = {
    {"StraightDown",
     [](Camera& camera) {
         // Standing straight above (3, 0, 5), the ground point that the axis test projects.
         camera.transform().SetPosition({3.0f, 20.0f, 5.0f});
         camera.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
     }},
    {"TiltedFromTheNearEdge",
     [](Camera& camera) {
         // From a height of 14 at a pitch of 58 degrees the middle of the view meets the ground 14
         // / tan(58), about 8.7, ahead: near z = 2.7, among the pieces.
         camera.transform().SetPosition({3.0f, 14.0f, -6.0f});
         camera.transform().SetEulerAngles({58.0f, 0.0f, 0.0f});
         camera.fieldOfView = 36.0f;
     }},
    {"Orthographic",
     [](Camera& camera) {
         camera.transform().SetPosition({3.0f, 20.0f, 5.0f});
         camera.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
         // Parallel rays differ in origin and not in direction, so this view fails if rays are all
         // started at the camera's position.
         camera.orthographic = true;
         camera.orthographicSize = 8.0f;
     }},
};

// The view can be applied in the constructor because gtest sets the parameter before it builds the
// fixture. Each test then starts with the camera in place and adds its own boxes.
class ThroughTheCamera : public PhysicsScene, public ::testing::WithParamInterface<CameraCase> {
protected:
    ThroughTheCamera() {
        GameObject& object = runtime.scene().CreateGameObject("Main Camera");
        object.SetTag(Camera::kMainCameraTag);
        camera = &object.AddComponent<Camera>();
        GetParam().place(*camera);
    }

    // A unit box on a layer, its top face at y = 1.
    GameObject& Piece(const char* name, const Vector3& cell, int layer) {
        // The box is centred on its object, so lifting it by half its height rests it on the cell:
        // a cell at y = 0 gives a box from 0 to 1.
        GameObject& piece = Box(name, cell + Vector3(0.0f, 0.5f, 0.0f));
        piece.SetLayer(layer);
        return piece;
    }

    // Where a finger on the piece's top face lands on the screen.
    Vector2 TapOn(const GameObject& piece) const {
        // Aiming at the middle of the top face, not of the box, gives the same expected hit point
        // in every view; a tilted ray towards the box's centre would enter the face somewhere
        // else. The offset fits unit boxes only.
        const Vector3 screen =
            camera->WorldToScreenPoint(piece.transform().Position() + Vector3(0.0f, 0.5f, 0.0f));
        return {screen.x, screen.y};
    }

    // The way back from TapOn: the pixel becomes a world ray, which the physics then tests.
    std::optional<RaycastHit> Cast(const Vector2& screen, float maxDistance, LayerMask mask) const {
        return physics.Raycast(camera->ScreenPointToRay(screen), maxDistance, mask);
    }

    Camera* camera = nullptr;
};

TEST_P(ThroughTheCamera, ScreenRightIsWorldXAndScreenUpIsWorldZ) {
    const Vector3 centre = camera->WorldToScreenPoint({3.0f, 0.0f, 5.0f});
    const Vector3 right = camera->WorldToScreenPoint({4.0f, 0.0f, 5.0f});
    const Vector3 ahead = camera->WorldToScreenPoint({3.0f, 0.0f, 6.0f});
    // Ten pixels for one world unit asks for a clear shift in the right direction, not a rounding
    // difference.
    EXPECT_GT(right.x, centre.x + 10.0f);
    EXPECT_NEAR(right.y, centre.y, 1.0f);
    EXPECT_GT(ahead.y, centre.y + 10.0f);
    EXPECT_NEAR(ahead.x, centre.x, 1e-3f);
    EXPECT_GT(centre.z, 0.0f) << "the lot is in front of the camera";
    EXPECT_EQ(Camera::Main(runtime.scene()), camera);
}

TEST_P(ThroughTheCamera, ATapOnACarCastsARayThatHitsIt) {
    // Made first but off the ray, so picking a box by creation order would fail.
    Piece("car", {1.0f, 0.0f, 7.0f}, kCarLayer);
    const GameObject& target = Piece("target", {4.0f, 0.0f, 2.0f}, kCarLayer);
    const Vector2 tap = TapOn(target);
    // The tap has to lie on the 540 x 960 screen, or it would stand for a touch no finger can
    // make.
    EXPECT_GT(tap.x, 0.0f);
    EXPECT_LT(tap.x, 540.0f);
    EXPECT_GT(tap.y, 0.0f);
    EXPECT_LT(tap.y, 960.0f);

    const std::optional<RaycastHit> hit = Cast(tap, 200.0f, Layers::Mask(kCarLayer));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, &target);
    EXPECT_NEAR(hit->point.x, 4.0f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 2.0f, 1e-3f);
    EXPECT_EQ(hit->normal, Vector3(0.0f, 1.0f, 0.0f));
    // The distance is measured along the ray from its origin, so walking that far must arrive at
    // the reported point.
    EXPECT_NEAR(glm::distance(camera->ScreenPointToRay(tap).GetPoint(hit->distance), hit->point), 0.0f,
                1e-4f);
}

TEST_P(ThroughTheCamera, MasksAndDistancesDecideWhatIsHit) {
    const GameObject& car = Piece("car", {4.0f, 0.0f, 2.0f}, kCarLayer);
    const Vector2 tap = TapOn(car);
    // The first cast measures the distance to the car in this view; the limits below then sit 0.01
    // on either side of it.
    const std::optional<RaycastHit> unlimited = Cast(tap, kUnlimitedDistance, Layers::kAll);
    ASSERT_TRUE(unlimited.has_value());
    const float reach = unlimited->distance;
    EXPECT_FALSE(Cast(tap, 200.0f, Layers::Mask(kButtonLayer))) << "a mask without the car's layer";
    EXPECT_FALSE(Cast(tap, reach - 0.01f, Layers::Mask(kCarLayer))) << "a ray that stops short of the car";
    EXPECT_TRUE(Cast(tap, reach + 0.01f, Layers::Mask(kCarLayer)));
    EXPECT_TRUE(Cast(tap, 200.0f, Layers::Mask(kButtonLayer) | Layers::Mask(kCarLayer)));
    // A negative limit hits nothing, even with all layers allowed.
    EXPECT_FALSE(Cast(tap, -1.0f, Layers::kAll));
}

TEST_P(ThroughTheCamera, TheNearestOfTheBoxesOnTheRayIsHit) {
    // A button floating half way between the camera and a car, under the same finger; the
    // farther box made first.
    const GameObject& car = Piece("car", {4.0f, 0.0f, 2.0f}, kCarLayer);
    const Vector2 tap = TapOn(car);
    const Ray ray = camera->ScreenPointToRay(tap);
    const float carDistance = glm::distance(ray.origin, car.transform().Position());
    // Centred on a point of the ray, the button is crossed whatever the view. Half the distance to
    // the car keeps it nearer than the car's top face.
    GameObject& button = Box("button", ray.GetPoint(carDistance * 0.5f), Vector3(0.5f));
    button.SetLayer(kButtonLayer);
    EXPECT_EQ(HitName(Cast(tap, kUnlimitedDistance, Layers::kAll)), "button");
    // The mask has to filter before the nearest box is chosen: the button is still closer, but the
    // ray must go on to the car and not end in a miss.
    EXPECT_EQ(HitName(Cast(tap, kUnlimitedDistance, Layers::Mask(kCarLayer))), "car");
}

INSTANTIATE_TEST_SUITE_P(Physics, ThroughTheCamera, ::testing::ValuesIn(kCameraCases),
                         [](const auto& param) { return std::string(param.param.name); });

class Raycasts : public PhysicsScene {};

// The trigger's near face is at z = 4.5 and the wall's at 7.5. The default query stops at the
// trigger; ignoring triggers lets the ray pass on to the wall.
TEST_F(Raycasts, TriggersAreHitUnlessTheQueryIgnoresThem) {
    GameObject& road = Box("road", {0.0f, 0.0f, 5.0f});
    The<BoxCollider>(road).isTrigger = true;
    Box("wall", {0.0f, 0.0f, 8.0f});
    const Ray ray({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    EXPECT_EQ(HitName(physics.Raycast(ray)), "road");
    EXPECT_EQ(HitName(physics.Raycast(ray, kUnlimitedDistance, Layers::kAll, TriggerQuery::Ignore)), "wall");
}

TEST_F(Raycasts, SwitchedOffBoxesAndBoxesAroundTheOriginAreNotHit) {
    // This box reaches from -1.5 to 1.5 on each axis, so the ray starts inside it, and a box
    // around the origin is not reported.
    Box("around", {0.0f, 0.0f, 0.0f}, Vector3(3.0f));
    GameObject& hidden = Box("hidden", {0.0f, 0.0f, 4.0f});
    GameObject& far = Box("far", {0.0f, 0.0f, 9.0f});
    // The direction has length 2, so the query must also work for a ray that was not given a unit
    // direction.
    const Ray ray({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f});
    EXPECT_EQ(HitName(physics.Raycast(ray)), "hidden");
    hidden.SetActive(false);
    EXPECT_EQ(HitName(physics.Raycast(ray)), "far");
    // The second way to hide a box: the object stays active and only its collider is off.
    The<BoxCollider>(far).SetEnabled(false);
    EXPECT_FALSE(physics.Raycast(ray));
    // A zero vector has no direction to normalise; the answer must be a plain miss.
    EXPECT_FALSE(physics.Raycast(Ray({0.0f, 0.0f, -5.0f}, Vector3(0.0f)))) << "a ray without direction";
}

TEST_F(Raycasts, AnObjectOnALayerOutsideTheMaskRangeIsNeverHit) {
    // The box stands squarely on the ray, so only its layer can explain the miss, although the
    // query names no mask.
    Box("odd", {0.0f, 0.0f, 5.0f}).SetLayer(40);
    EXPECT_FALSE(physics.Raycast(Ray({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f})));
}

// Each camera before the last fails one condition: the first has no tag, the second is tagged but
// disabled. Both lie earlier in the scene, so testing only the tag or only the switch would return
// the wrong one.
TEST(MainCamera, IsTheFirstEnabledCameraTaggedMain) {
    CaptureLog log;
    Runtime runtime;
    Scene& scene = runtime.scene();
    EXPECT_EQ(Camera::Main(scene), nullptr);
    scene.CreateGameObject("untagged").AddComponent<Camera>();
    GameObject& rig = scene.CreateGameObject("rig");
    GameObject& off = scene.CreateGameObject("off", &rig);
    off.SetTag(Camera::kMainCameraTag);
    off.AddComponent<Camera>().SetEnabled(false);
    GameObject& main = scene.CreateGameObject("main", &rig);
    main.SetTag(Camera::kMainCameraTag);
    Camera& camera = main.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), &camera);

    EXPECT_EQ(camera.pixelWidth(), 540);
    EXPECT_EQ(camera.pixelHeight(), 960);
    // One zero side refuses the whole size: the old width stays, and the error quotes both
    // numbers.
    camera.SetPixelSize(0, 100);
    EXPECT_EQ(camera.pixelWidth(), 540);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "0 x 100"));
    camera.SetPixelSize(1080, 1920);
    EXPECT_EQ(camera.pixelHeight(), 1920);
}

}  // namespace
}  // namespace engine
