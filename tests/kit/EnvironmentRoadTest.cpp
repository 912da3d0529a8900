/*
 * Drives a single car out of a 4 by 5 level and checks that it ends at the finish of the road it
 * faces. The environment is set up with the level first, because the level hooks answer size and
 * finish questions from it, and the hooks are registered before the car is created. A swipe starts
 * the drive, the hooks record and disable the car when it finishes, and the camera is then brought
 * in to check that the finish lies off screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "kit/CameraController.h"
#include "kit/EnvironmentFixture.h"
#include "kit/GameConfigurationsLoader.h"
#include "kit/LevelHooks.h"
#include "kit/MovableController.h"
#include "kit/MovableObject.h"
#include "kit/MovableObjectData.h"

namespace kit::test {
namespace {

// The level hooks the game gives the cars, answering the roads from the environment.
class EnvironmentLevelHooks final : public LevelHooks {
public:
    explicit EnvironmentLevelHooks(const EnvironmentController& environment)
        : environment_(environment), configurations_(GameConfigurationsLoader::BuiltIn()) {}

    Vector2Int LevelSize() const override { return environment_.LevelSize(); }
    const GameConfigurations& Configurations() const override { return configurations_; }
    engine::Vector3 GetFinishPosition(const engine::GameObject& road) const override {
        return environment_.GetFinishPosition(road);
    }
    bool IsOtherFinishingMovableClose(const MovableController& /*car*/) const override { return false; }
    // Nothing filters repeats here, so a car reported twice would leave two entries and fail the
    // size check at the end of the test.
    void MovableFinished(MovableController& car) override {
        finished.push_back(&car);
        car.Disable();
    }
    int InMapCars() const override { return 0; }
    void PlayCrashSound() override { ++crashes; }
    void PlayExitVoice() override {}

    std::vector<const MovableController*> finished;
    int crashes = 0;

private:
    const EnvironmentController& environment_;
    GameConfigurations configurations_;
};

struct RoadCase {
    const char* name;
    Vector2Int cell;
    int angle;
    // A press at y 100 with the finger now at y 220 gives 100 - 220 = -120, the swipe of the Top
    // case.
    engine::Vector2 swipe;  // press minus finger, pixels
    RoadSide road;
};

class EnvironmentRoads : public EnvironmentFixture, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(EnvironmentRoads, ACarDrivesIntoTheRoadItFacesAndOnToThatRoadsFinish) {
    const RoadCase& c = GetParam();
    runtime.SetFrameTime(0.02);
    const Level level = Sized(4, 5);
    environment->Init(level, false);
    auto* levelHooks = &static_cast<EnvironmentLevelHooks&>(
        runtime.services().Add<LevelHooks>(std::make_unique<EnvironmentLevelHooks>(*environment)));

    MovableObject model;
    model.size = {1, 2};
    engine::GameObject& object = MovableController::CreateObject(runtime.scene(), nullptr, model, "car:1:0");
    MovableController& car = *object.GetComponent<MovableController>();
    car.Init(MovableObjectData(model, c.cell, c.angle));
    runtime.advance(0.02);
    car.TryMove(c.swipe);

    const engine::GameObject* road = environment->Road(c.road);
    const engine::Vector3 finish = environment->GetFinishPosition(*road);
    // The limit ends the wait for a car that never finishes, and the assertion stops the test
    // there, before the position checks.
    ASSERT_TRUE(runtime.StepUntil(2000, [&] { return !levelHooks->finished.empty(); }));
    EXPECT_EQ(car.Road(), road);
    EXPECT_EQ(levelHooks->finished, std::vector<const MovableController*>{&car});
    EXPECT_EQ(levelHooks->crashes, 0);
    // Only x and z are compared, so the car's height does not matter.
    EXPECT_NEAR(car.transform().Position().x, finish.x, 1e-3f);
    EXPECT_NEAR(car.transform().Position().z, finish.z, 1e-3f);
    // Running on for another second shows that the finish is not reported again.
    runtime.advance(1.0);
    EXPECT_EQ(levelHooks->finished.size(), 1u);

    // The car is taken away only once it has left the picture.
    CameraController& camera = CameraController::CreateObject(runtime.scene());
    camera.Init(level);
    camera.ChangeAngleToGamePosition(level);
    // Waits slightly longer than the camera's angle change, so the point is projected from the
    // final view.
    runtime.advance(CameraController::kAngleDuration + 0.1);
    const engine::Vector3 screen = camera.Camera()->WorldToScreenPoint(finish);
    // Being past one edge is enough: x = -5 is outside even when y is in the middle of the
    // picture.
    const bool outside = screen.x < 0.0f || screen.x > static_cast<float>(camera.Camera()->pixelWidth()) ||
                         screen.y < 0.0f || screen.y > static_cast<float>(camera.Camera()->pixelHeight());
    EXPECT_TRUE(outside) << screen.x << ", " << screen.y;
}

// The name becomes part of the test's name, so it must be unique and plain letters or digits.
INSTANTIATE_TEST_SUITE_P(Sides, EnvironmentRoads,
                         ::testing::Values(RoadCase{"Top", {1, 1}, 0, {0.0f, -120.0f}, RoadSide::Top},
                                           RoadCase{"Bottom", {2, 1}, 0, {0.0f, 120.0f}, RoadSide::Bottom},
                                           RoadCase{"Right", {1, 2}, 90, {-120.0f, 0.0f}, RoadSide::Right},
                                           RoadCase{"Left", {1, 3}, 90, {120.0f, 0.0f}, RoadSide::Left}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kit::test
