#pragma once
// A car of the lot. It places itself from its placement record, drives along its own axis when
// swiped, stops on the grid when it hits something, and, once it reaches the road, follows its
// exit path to the road's end and reports itself to the level (LevelHooks).
//
// The object it lives on (CreateObject builds one) carries a BoxCollider on layer 8 and a
// kinematic Rigidbody; the child "Body" carries the MeshRenderer. Everything that only shows
// (the bump after a crash, the jolt while waiting, tilts, the smooth turn onto the road, the
// grey tint and the shine) plays on the body, so the box the physics sees stays on the grid
// and turns only by quarter turns.
//
// Why the physics outcome of a swipe is the grid's: the box is exactly as long as the
// footprint (a car stopped next to another touches it face to face, which is no contact) and
// 0.1 narrower across it (cars in neighbouring lanes never touch). The physics step reports a
// contact after carrying the car its whole step, up to maxSpeed × 0.02 s into the blocker, so
// the snap (round toward the cell behind) starts from where the two boxes met: the car lands
// in the cell next to the blocker at any speed.
//
// Used by the spawner: Init(record) when placed, Disable, SetInteractable, CreateState and
// Init(state, record) for snapshots; by the touch handler: IsInteractable, TryMove; by the level
// flow: the exit-path queries below and ForwardPosition / BackPosition for the tutorial hand.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RoutineHandle.h"
#include "engine/Tracked.h"
#include "engine/TweenHandle.h"
#include "kit/CollisionTilt.h"
#include "kit/MovableObjectData.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Rigidbody;
class Scene;
class Transform;
}  // namespace engine

namespace kit {

class LevelHooks;

class MovableController : public engine::Component {
public:
    static constexpr int kCarLayer = 8;
    static constexpr int kObstacleLayer = 9;
    static constexpr std::string_view kWorldSpaceButtonTag = "WorldSpaceButton";
    // How much narrower than its footprint a car's box is across its axis.
    static constexpr float kAcrossClearance = 0.1f;
    static constexpr float kBumpDistance = 0.3f;
    static constexpr float kBumpHalfDuration = 0.075f;
    static constexpr float kJoltDistance = 0.3f;
    static constexpr float kJoltHalfDuration = 0.15f;
    static constexpr float kWaitBetweenAsks = 0.5f;
    static constexpr float kGreyFadeDuration = 1.0f;

    // A complete car object: collider, kinematic body, this controller, and a "Body" child
    // drawn with `meshId`. Active; place it with Init.
    static engine::GameObject& CreateObject(engine::Scene& scene, engine::GameObject* parent,
                                            const kit::MovableObject& model, const std::string& meshId);

    enum class ExitStage {
        None,     // not on the road
        Waiting,  // on the road, waiting for a car close ahead
        Driving,  // on the way to the road's end
    };

    // The way off the lot: straight on to the road's middle, along the road, to its end. Each
    // leg runs along one world axis.
    struct ExitPath {
        ExitStage stage = ExitStage::None;
        std::vector<engine::Vector3> waypoints;
        std::size_t nextWaypoint = 0;
        engine::Vector3 position{0.0f};
        engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        engine::Ref<engine::GameObject> road;
    };

    // A snapshot of the car's motion (CreateState); Init(state, record) rebuilds the car from it.
    struct State {
        engine::Vector3 position{0.0f};
        engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float speed = 0.0f;
        engine::Vector3 offset{0.0f};
        engine::Vector3 direction{0.0f};
        bool isMoving = false;
        bool isGoToFinish = false;
        bool isFinishing = false;
        bool isMovingBackwards = false;
        ExitPath exitPath;
    };

    // [Placement]
    // Takes the record and puts the car where the grid says (see GridToWorld), standing,
    // touchable and untinted.
    void Init(const MovableObjectData& data);
    void Init(const State& state, const MovableObjectData& data);
    State CreateState() const;
    // Deactivates the object, clears every motion flag and stops the car's own animations.
    void Disable();

    // [Moves]
    // `delta` is the press position minus the finger's position, in screen pixels. Only the
    // sign of its component along the car's axis counts; exactly across sends the car to +z
    // or +x.
    void TryMove(const engine::Vector2& delta);
    // The reaction of a standing car that is hit (ignored while one plays).
    void Tilt();
    // Takes a move back: the car, standing or on its way out, is put at `from` and drives along
    // its axis to `to` (a place it stood on), turned as `rotation`, in a short eased glide that
    // meets nothing: the way back is the way it came, free since. Swipes pass it by meanwhile.
    void DriveBack(const engine::Vector3& from, const engine::Vector3& to,
                   const engine::Quaternion& rotation);

    // [Touch]
    // Fades the grey tint over 1 s (grey when untouchable); nothing when already so.
    void SetInteractable(bool interactable);
    bool IsInteractable() const { return interactable_; }

    // [State]
    const MovableObjectData* Data() const { return data_ ? &*data_ : nullptr; }
    // The car's axis: world z when its placement angle is a multiple of 180 degrees, else x.
    bool LiesAlongZ() const { return data_ && data_->Angle() % 180 == 0; }
    bool IsMoving() const { return isMoving_; }
    bool IsMovingBackwards() const { return isMovingBackwards_; }
    bool isGoToFinish() const { return isGoToFinish_; }
    bool IsFinishing() const { return isFinishing_; }
    bool IsWaitingForOtherCarToPass() const { return waitingForOtherCar_; }
    bool IsInCollisionBump() const { return inCollisionBump_; }
    bool IsTilting() const { return tilt_.IsTilting(); }
    // On its way back to where a move took it from (DriveBack).
    bool IsDrivingBack() const { return drivingBack_; }
    // The road trigger's object the car entered; nullptr before that.
    const engine::GameObject* Road() const { return exitPath_.road.Get(); }
    float Speed() const { return speed_; }
    const engine::Vector3& Direction() const { return direction_; }
    const engine::Vector3& Offset() const { return offset_; }
    const ExitPath& Exit() const { return exitPath_; }

    // The car's position plus or minus half its length along its nose direction.
    engine::Vector3 ForwardPosition() const;
    engine::Vector3 BackPosition() const;

    // [Looks]
    // The colour the body is painted with: white, greyed while untouchable, brighter in a shine.
    engine::Color TintColor() const;
    engine::Transform* Body() const;
    // Where the hit particle was last put, and how many times it has played.
    const engine::Vector3& HitParticlePosition() const { return hitParticlePosition_; }
    int HitParticlePlays() const { return hitParticlePlays_; }

    // The world position of a piece of footprint `size` placed at `cell` turned by
    // `angleDegrees` on a lot of `levelSize`, and its placement offset.
    static engine::Vector3 GridToWorld(Vector2Int size, Vector2Int cell, int angleDegrees,
                                       Vector2Int levelSize, engine::Vector3* offset = nullptr);

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    LevelHooks* Hooks() const;
    void ResetMotion();
    void StopAnimations();
    void Crash(const engine::Collision& collision, bool obstacle);
    void EnterRoad(engine::GameObject& road);
    void BuildExitPath();
    engine::Routine WaitForRoadAhead();
    void DriveExitPath(float deltaTime);
    void FinishTrip();
    void Shine();
    void Vibrate();
    void PoseBody();
    float CarLength() const;

    std::optional<MovableObjectData> data_;
    engine::Rigidbody* body_ = nullptr;
    engine::GameObject* bodyObject_ = nullptr;
    engine::MeshRenderer* renderer_ = nullptr;

    engine::Vector3 offset_{0.0f};
    engine::Vector3 direction_{0.0f};
    float speed_ = 0.0f;
    bool isMoving_ = false;
    bool isMovingBackwards_ = false;
    bool isGoToFinish_ = false;
    bool isFinishing_ = false;
    bool waitingForOtherCar_ = false;
    bool inCollisionBump_ = false;
    bool finishReported_ = false;
    bool drivingBack_ = false;
    bool interactable_ = true;
    double crashTime_ = -1.0;  // fixed-step time of the last crash
    ExitPath exitPath_;
    engine::RoutineHandle waitRoutine_;

    // Body pose, composed each frame: a slide along a world direction (bump, jolt), a turn
    // easing the body into the root's new heading, and the tilt.
    CollisionTilt tilt_;
    engine::Vector3 slideDirection_{0.0f};
    float slide_ = 0.0f;
    float turnLag_ = 0.0f;  // degrees the body still trails the root's heading
    float grey_ = 0.0f;     // 0 normal colour .. 1 grey
    float shine_ = 0.0f;    // 0 .. 1
    engine::TweenHandle slideTween_;
    engine::TweenHandle turnTween_;
    engine::TweenHandle greyTween_;
    engine::TweenHandle shineTween_;
    engine::TweenHandle backTween_;

    engine::Vector3 hitParticlePosition_{0.0f};
    int hitParticlePlays_ = 0;
};

}  // namespace kit
