#pragma once
// An obstacle of the lot: it places itself from its placement record by the same grid rule as
// a car, stands in a box on layer 9 exactly the size of its footprint, tilts when a car hits
// it, and, for a model that moves by itself, turns or paces inside its footprint.
//
// As with a car, the collider's object never turns out of a quarter turn: the tilt and the
// self-motion play on the "Body" child that carries the MeshRenderer.

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "kit/CollisionTilt.h"
#include "kit/EnvironmentSkinProduct.h"
#include "kit/ObstacleData.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace kit {

class ObstacleController : public engine::Component {
public:
    static constexpr int kObstacleLayer = 9;
    static constexpr float kSpinDegreesPerSecond = 90.0f;
    static constexpr float kPaceSpeed = 0.35f;  // units per second
    // How far a pacing figure keeps from its footprint's ends (the figure is about 0.4 wide).
    static constexpr float kPaceMargin = 0.25f;

    // A complete obstacle object: collider, this controller and a "Body" child drawn with
    // `meshId`. Active; place it with Init.
    static engine::GameObject& CreateObject(engine::Scene& scene, engine::GameObject* parent,
                                            const kit::Obstacle& model, const std::string& meshId,
                                            ObstacleMotion motion);

    // Places the obstacle (see MovableController::GridToWorld), upright, and starts its own
    // motion if it has one.
    void Init(const ObstacleData& obstacleData);
    // Plays the collision stages (ignored while they play).
    void Tilt();
    // Clears the tilt and stops every animation of the obstacle, its own motion included.
    void StopAnimations();

    bool IsTilting() const { return tilt_.IsTilting(); }
    const ObstacleData* Data() const { return data_ ? &*data_ : nullptr; }
    ObstacleMotion Motion() const { return motion_; }
    void SetMotion(ObstacleMotion motion) { motion_ = motion; }
    bool IsSelfMoving() const { return selfMoving_; }
    engine::Transform* Body() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void PoseBody();

    std::optional<ObstacleData> data_;
    engine::GameObject* bodyObject_ = nullptr;
    ObstacleMotion motion_ = ObstacleMotion::None;
    bool selfMoving_ = false;
    CollisionTilt tilt_;
    float spin_ = 0.0f;         // degrees
    float pace_ = 0.0f;         // position along the footprint's long side
    float paceHeading_ = 1.0f;  // +1 or -1
};

}  // namespace kit
