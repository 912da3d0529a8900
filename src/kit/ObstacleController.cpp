/*
 * Builds each obstacle as a root object with a box collider and a drawn "Body" child, and moves
 * only the child once the root is placed. CreateObject assembles the parts; Init must follow,
 * because it places the root and is what starts the model's own motion. From then on Update
 * advances the spin or pace angle and distance, and PoseBody writes them, together with the tilt,
 * into the child's local transform. StopAnimations brings that shared pose state back to rest.
 */
#include "kit/ObstacleController.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/TweenDriver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "kit/GameConfigurationsLoader.h"
#include "kit/LevelHooks.h"
#include "kit/MovableController.h"

namespace kit {

namespace {

constexpr std::string_view kLogSource = "ObstacleController";

}  // namespace

engine::GameObject& ObstacleController::CreateObject(engine::Scene& scene, engine::GameObject* parent,
                                                     const kit::Obstacle& model, const std::string& meshId,
                                                     ObstacleMotion motion) {
    // The "Body" child is created before the controller is added, so Awake finds it and does not
    // make a second one.
    engine::GameObject& obstacle = scene.CreateGameObject("Obstacle", parent);
    obstacle.SetLayer(kObstacleLayer);
    const Vector2Int size = model.Size();
    // The box is one unit tall with its centre at 0.5, so it stands on the root's own height. A
    // footprint of 1 x 2 gives a box 1 wide and 2 long.
    obstacle.AddComponent<engine::BoxCollider>(
        engine::Vector3(0.0f, 0.5f, 0.0f),
        engine::Vector3(static_cast<float>(size.x), 1.0f, static_cast<float>(size.y)));
    engine::GameObject& body = scene.CreateGameObject("Body", &obstacle);
    body.AddComponent<engine::MeshRenderer>(meshId);
    obstacle.AddComponent<ObstacleController>().SetMotion(motion);
    return obstacle;
}

void ObstacleController::Init(const ObstacleData& obstacleData) {
    // This must come first: it clears selfMoving_, which is set again below, and zeroes the spin
    // and pace left from an earlier placement.
    StopAnimations();
    data_ = obstacleData;
    const LevelHooks* hooks = runtime().services().Get<LevelHooks>();
    if (hooks == nullptr) {
        engine::Log::Error(kLogSource, "no LevelHooks service: placing the obstacle on a 15 x 15 lot");
    }
    const Vector2Int levelSize = hooks != nullptr ? hooks->LevelSize() : Vector2Int{15, 15};
    transform().SetEulerAngles({0.0f, static_cast<float>(obstacleData.Angle()), 0.0f});
    transform().SetPosition(MovableController::GridToWorld(
        obstacleData.Obstacle().Size(), obstacleData.Position(), obstacleData.Angle(), levelSize));
    selfMoving_ = motion_ != ObstacleMotion::None;
    PoseBody();
}

void ObstacleController::Tilt() {
    const LevelHooks* hooks = runtime().services().Get<LevelHooks>();
    const GameConfigurations configurations =
        hooks != nullptr ? hooks->Configurations() : GameConfigurationsLoader::BuiltIn();
    tilt_.Play(runtime().tweens(), configurations.CollisionData(), *this);
}

void ObstacleController::StopAnimations() {
    runtime().tweens().KillTweensOf(*this);
    runtime().tweens().KillTweensOf(transform());
    tilt_.Stop();
    selfMoving_ = false;
    spin_ = 0.0f;
    pace_ = 0.0f;
    paceHeading_ = 1.0f;
    PoseBody();
}

engine::Transform* ObstacleController::Body() const {
    return bodyObject_ != nullptr ? &bodyObject_->transform() : nullptr;
}

void ObstacleController::Awake() {
    // An object built without CreateObject gets an empty child here, so PoseBody has something to
    // pose.
    if (engine::Transform* child = transform().Find("Body"); child != nullptr) {
        bodyObject_ = &child->gameObject();
    } else {
        bodyObject_ = &scene().CreateGameObject("Body", &gameObject());
    }
}

void ObstacleController::Update() {
    if (selfMoving_) {
        const float deltaTime = static_cast<float>(runtime().clock().deltaTime());
        if (motion_ == ObstacleMotion::Spin) {
            // Wrapping at 360 keeps the float small, so it does not lose precision over a long
            // level.
            spin_ = std::fmod(spin_ + kSpinDegreesPerSecond * deltaTime, 360.0f);
        } else if (motion_ == ObstacleMotion::Pace && data_) {
            // Up and down the footprint's long side, turning round at each end.
            const float reach = static_cast<float>(data_->Obstacle().Size().y) * 0.5f - kPaceMargin;
            // A footprint 2 long gives a reach of 2 x 0.5 - 0.25 = 0.75, so the figure walks
            // between -0.75 and 0.75.
            if (reach > 0.0f) {
                pace_ += paceHeading_ * kPaceSpeed * deltaTime;
                // Clamping before turning round keeps a long frame from leaving the figure outside
                // its footprint.
                if (pace_ >= reach) {
                    pace_ = reach;
                    paceHeading_ = -1.0f;
                } else if (pace_ <= -reach) {
                    pace_ = -reach;
                    paceHeading_ = 1.0f;
                }
            }
        }
    }
    // Posing happens even without self-motion, because the tilt angle reaches the child only
    // through PoseBody.
    PoseBody();
}

void ObstacleController::PoseBody() {
    if (bodyObject_ == nullptr) {
        return;
    }
    engine::Transform& body = bodyObject_->transform();
    body.SetLocalPosition({0.0f, 0.0f, pace_});
    const float heading = paceHeading_ < 0.0f ? 180.0f : 0.0f;
    body.SetLocalEulerAngles({tilt_.Angle(), spin_ + heading, 0.0f});
}

}  // namespace kit
