/*
 * Drives one car from swipe to departure. TryMove sets direction and flags; FixedUpdate then
 * speeds the car up until a collision makes Crash snap it to the grid, or a trigger makes
 * EnterRoad plan a path, which WaitForRoadAhead holds back and DriveExitPath follows to
 * FinishTrip. The car's own transform is its place for the physics, while bump, tilt and turn lag
 * move only the Body child: tweens write plain fields and PoseBody applies them each frame. Both
 * Init overloads and DriveBack call StopAnimations and ResetMotion first, so no old tween or
 * routine acts on the new state.
 */
#include "kit/MovableController.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/TweenDriver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "kit/GameAudioController.h"
#include "kit/GameConfigurationsLoader.h"
#include "kit/LevelHooks.h"
#include "kit/ObstacleController.h"
#include "kit/Vibration.h"
#include "solver/Footprint.h"

namespace kit {

namespace {

constexpr std::string_view kLogSource = "MovableController";
constexpr float kTurnDuration = 0.25f;
constexpr float kShineUp = 0.06f;
constexpr float kShineDown = 0.2f;
constexpr float kShineGain = 0.6f;
constexpr float kGreyLevel = 0.55f;
constexpr float kWaypointReached = 1e-4f;
// The glide back of an undone move: quick for a cell, never a long wait for a far one.
constexpr float kDriveBackCellsPerSecond = 14.0f;
// With these limits 2.1 cells or fewer take 0.15 s, and 7 cells or more take 0.5 s.
constexpr float kDriveBackShortest = 0.15f;
constexpr float kDriveBackLongest = 0.5f;

// Halfway values go to the even neighbour, whatever the floating-point rounding mode is.
float RoundHalfToEven(float value) {
    // 2.5 gives 2 and 3.5 gives 4; below zero, -0.5 has floor -1, which is odd, and so gives 0.
    const float floor = std::floor(value);
    const float fraction = value - floor;
    if (fraction > 0.5f) {
        return floor + 1.0f;
    }
    if (fraction < 0.5f) {
        return floor;
    }
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

// Quarter-turn offsets are whole multiples of 0.5; the rotation leaves a little float noise.
float CleanHalf(float value) {
    return std::round(value * 2.0f) * 0.5f;
}

float YawOf(const engine::Vector3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

// Brings an angle into -180 up to but not including 180, so a turn goes the short way round: 270
// becomes -90. fmod keeps the sign of its input, hence the correction below zero.
float WrapSigned(float degrees) {
    float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped - 180.0f;
}

const GameConfigurations& BuiltInConfigurations() {
    static const GameConfigurations configurations = GameConfigurationsLoader::BuiltIn();
    return configurations;
}

}  // namespace

// The controller is added last because its Awake looks up the Rigidbody, the Body child and the
// renderer. The box is narrowed by kAcrossClearance across the car only; lengthwise it fills its
// cells.
engine::GameObject& MovableController::CreateObject(engine::Scene& scene, engine::GameObject* parent,
                                                    const kit::MovableObject& model,
                                                    const std::string& meshId) {
    engine::GameObject& car = scene.CreateGameObject("Car", parent);
    car.SetLayer(kCarLayer);
    const Vector2Int size = model.Size();
    car.AddComponent<engine::BoxCollider>(
        engine::Vector3(0.0f, 0.5f, 0.0f),
        engine::Vector3(static_cast<float>(size.x) - kAcrossClearance, 1.0f, static_cast<float>(size.y)));
    car.AddComponent<engine::Rigidbody>();
    engine::GameObject& body = scene.CreateGameObject("Body", &car);
    body.AddComponent<engine::MeshRenderer>(meshId);
    car.AddComponent<MovableController>();
    return car;
}

// [SECTION] Placement

engine::Vector3 MovableController::GridToWorld(Vector2Int size, Vector2Int cell, int angleDegrees,
                                               Vector2Int levelSize, engine::Vector3* offset) {
    const engine::Quaternion rotation =
        engine::EulerToQuaternion({0.0f, static_cast<float>(angleDegrees), 0.0f});
    engine::Vector3 turned =
        rotation * engine::Vector3(static_cast<float>(size.x), 0.0f, -static_cast<float>(size.y)) * 0.5f;
    if (solver::NormalizeQuarterTurn(angleDegrees)) {
        turned = {CleanHalf(turned.x), 0.0f, CleanHalf(turned.z)};
    }
    engine::Vector3 position(static_cast<float>(cell.x) + turned.x, 0.0f,
                             static_cast<float>(levelSize.y - cell.y) + turned.z);
    // Turning the car about its cell's corner moves it off that cell, and the whole-cell shift
    // brings it back. A 1 by 2 car in cell (3, 4) of a 15-row lot stands at x 3.5, z 10 unturned;
    // at 90 degrees its offset is (-1, -0.5) and the shift puts it at x 3, z 10.5, still covering
    // that cell. The shift stays out of `offset` because Crash rounds to whole cells anyway.
    if (angleDegrees == 90 || angleDegrees == -270) {
        position.x += 1.0f;
    } else if (angleDegrees == 270 || angleDegrees == -90) {
        position.z -= 1.0f;
    } else if (angleDegrees == 180 || angleDegrees == -180) {
        position.x += 1.0f;
        position.z -= 1.0f;
    }
    if (offset != nullptr) {
        *offset = turned;
    }
    return position;
}

void MovableController::Init(const MovableObjectData& data) {
    StopAnimations();
    ResetMotion();
    data_ = data;
    LevelHooks* hooks = Hooks();
    if (hooks == nullptr) {
        engine::Log::Error(kLogSource, "no LevelHooks service: placing the car on a 15 x 15 lot");
    }
    const Vector2Int levelSize = hooks != nullptr ? hooks->LevelSize() : Vector2Int{15, 15};
    transform().SetEulerAngles({0.0f, static_cast<float>(data.Angle()), 0.0f});
    transform().SetPosition(
        GridToWorld(data.MovableObject().Size(), data.Position(), data.Angle(), levelSize, &offset_));
    interactable_ = true;
    grey_ = 0.0f;
    PoseBody();
}

// Puts a car back as CreateState recorded it. Tweens are not part of a state, so a bump or turn
// under way is dropped.
void MovableController::Init(const State& state, const MovableObjectData& data) {
    StopAnimations();
    ResetMotion();
    data_ = data;
    speed_ = state.speed;
    offset_ = state.offset;
    direction_ = state.direction;
    isMoving_ = state.isMoving;
    isGoToFinish_ = state.isGoToFinish;
    isFinishing_ = state.isFinishing;
    isMovingBackwards_ = state.isMovingBackwards;
    if (isFinishing_) {
        exitPath_ = state.exitPath;
        transform().SetPosition(exitPath_.position);
        transform().SetRotation(exitPath_.rotation);
        // A running routine is not part of the state, so a car saved while waiting needs a new
        // one; without it the stage would never become Driving. A car saved while driving goes on
        // from nextWaypoint in FixedUpdate.
        if (exitPath_.stage == ExitStage::Waiting) {
            waitRoutine_ = StartRoutine(WaitForRoadAhead());
        }
    } else {
        transform().SetPosition(state.position);
        transform().SetRotation(state.rotation);
    }
    interactable_ = true;
    grey_ = 0.0f;
    PoseBody();
}

MovableController::State MovableController::CreateState() const {
    State state;
    state.position = transform().Position();
    state.rotation = transform().Rotation();
    state.speed = speed_;
    state.offset = offset_;
    state.direction = direction_;
    state.isMoving = isMoving_;
    state.isGoToFinish = isGoToFinish_;
    state.isFinishing = isFinishing_;
    state.isMovingBackwards = isMovingBackwards_;
    state.exitPath = exitPath_;
    state.exitPath.position = state.position;
    state.exitPath.rotation = state.rotation;
    return state;
}

// Takes the car out of play. StopAnimations ends the wait routine, which could otherwise set the
// stage back to Driving after it is cleared here.
void MovableController::Disable() {
    StopAnimations();
    isMoving_ = false;
    isFinishing_ = false;
    isGoToFinish_ = false;
    inCollisionBump_ = false;
    waitingForOtherCar_ = false;
    exitPath_.stage = ExitStage::None;
    gameObject().SetActive(false);
}

// [SECTION] Moves

void MovableController::TryMove(const engine::Vector2& delta) {
    Shine();
    Vibrate();
    // A car on its way out follows its exit path; a swipe cannot take it back onto the lot, nor
    // turn a car gliding back from an undone move.
    if (!data_ || isFinishing_ || drivingBack_) {
        return;
    }
    // Only the part of the swipe along the car counts, and its sign is reversed: delta.y above
    // zero drives towards -kForward, zero or below towards kForward.
    if (LiesAlongZ()) {
        direction_ = delta.y > 0.0f ? -engine::Vectors::kForward : engine::Vectors::kForward;
    } else {
        direction_ = delta.x > 0.0f ? -engine::Vectors::kRight : engine::Vectors::kRight;
    }
    isMovingBackwards_ = glm::dot(direction_, transform().Forward()) < 0.0f;
    speed_ = 0.0f;
    // During a bump FixedUpdate holds the car back, so a swipe made then takes effect once
    // inCollisionBump_ clears.
    isMoving_ = true;
}

void MovableController::Tilt() {
    LevelHooks* hooks = Hooks();
    const GameConfigurations& settings = hooks != nullptr ? hooks->Configurations() : BuiltInConfigurations();
    tilt_.Play(runtime().tweens(), settings.CollisionData(), *this);
}

// Also brings back a car that was on its way out, as ResetMotion drops its exit path. offset_
// stays as Init set it, so `rotation` and `to` have to match that placement's orientation for
// later snapping to fit.
void MovableController::DriveBack(const engine::Vector3& from, const engine::Vector3& to,
                                  const engine::Quaternion& rotation) {
    StopAnimations();
    ResetMotion();
    transform().SetRotation(rotation);
    transform().SetPosition(from);
    const float seconds =
        std::clamp(glm::distance(from, to) / kDriveBackCellsPerSecond, kDriveBackShortest, kDriveBackLongest);
    // Raised after StopAnimations, which clears it; until the glide ends TryMove starts no move.
    drivingBack_ = true;
    // Writing the transform is a teleport for the physics, so the glide sweeps into nothing.
    backTween_ = runtime().tweens().Value(from, to, seconds,
                                          [this](const engine::Vector3& at) { transform().SetPosition(at); });
    backTween_.SetEase(engine::Ease::OutQuad).SetTarget(*this).OnComplete([this] { drivingBack_ = false; });
    PoseBody();
}

// [SECTION] Touch

void MovableController::SetInteractable(bool interactable) {
    if (interactable == interactable_) {
        return;
    }
    interactable_ = interactable;
    greyTween_.Kill();
    greyTween_ = runtime().tweens().Value(grey_, interactable ? 0.0f : 1.0f, kGreyFadeDuration,
                                          [this](float grey) { grey_ = grey; });
    greyTween_.SetTarget(*this);
}

// [SECTION] State

engine::Vector3 MovableController::ForwardPosition() const {
    return transform().Position() + transform().Forward() * (CarLength() * 0.5f);
}

engine::Vector3 MovableController::BackPosition() const {
    return transform().Position() - transform().Forward() * (CarLength() * 0.5f);
}

// [SECTION] Looks

engine::Color MovableController::TintColor() const {
    // Full grey alone gives 0.55, full shine alone 1.6, and both together 0.55 * 1.6 = 0.88.
    const float level = (1.0f + (kGreyLevel - 1.0f) * grey_) * (1.0f + kShineGain * shine_);
    return {level, level, level, 1.0f};
}

engine::Transform* MovableController::Body() const {
    return bodyObject_ != nullptr ? &bodyObject_->transform() : nullptr;
}

// [SECTION] Physics

void MovableController::OnCollisionEnter(const engine::Collision& collision) {
    // Within the physics step of its crash the car still counts as moving: a second piece met
    // in that step still reacts, as the car only comes to rest on the next frame.
    const bool crashedThisStep = inCollisionBump_ && crashTime_ == runtime().clock().fixedTime();
    if ((!isMoving_ && !crashedThisStep) || isFinishing_ || collision.gameObject == nullptr) {
        return;
    }
    engine::GameObject& other = *collision.gameObject;
    const bool obstacle = other.layer() == kObstacleLayer;
    if (obstacle) {
        if (auto* hit = other.GetComponent<ObstacleController>(); hit != nullptr && !hit->IsTilting()) {
            hit->Tilt();
        }
    } else if (!other.CompareTag(kWorldSpaceButtonTag)) {
        if (auto* hit = other.GetComponent<MovableController>();
            hit != nullptr && !hit->IsMoving() && !hit->IsTilting()) {
            hit->Tilt();
        }
    }
    // A further contact during the crash only tilts what it met; snapping, sound and bump happen
    // once.
    if (inCollisionBump_) {
        return;
    }
    Crash(collision, obstacle);
}

// Any trigger met while driving counts as a road. A car that stands still or is in a bump ignores
// triggers, and isFinishing_ keeps a crossing road met on the way out from starting a second exit.
void MovableController::OnTriggerEnter(engine::Collider& other) {
    if (!isMoving_ || isFinishing_ || inCollisionBump_) {
        return;
    }
    EnterRoad(other.gameObject());
}

void MovableController::Awake() {
    body_ = gameObject().GetComponent<engine::Rigidbody>();
    if (engine::Transform* child = transform().Find("Body"); child != nullptr) {
        bodyObject_ = &child->gameObject();
    } else {
        bodyObject_ = &scene().CreateGameObject("Body", &gameObject());
    }
    renderer_ = bodyObject_->GetComponent<engine::MeshRenderer>();
    if (renderer_ == nullptr) {
        renderer_ = gameObject().GetComponent<engine::MeshRenderer>();
    }
    if (body_ == nullptr) {
        engine::Log::Error(kLogSource, gameObject().name() + " has no Rigidbody: it cannot drive");
    }
}

void MovableController::Update() {
    PoseBody();
}

void MovableController::FixedUpdate() {
    const float deltaTime = static_cast<float>(runtime().clock().fixedDeltaTime());
    // Checked before isMoving_, which EnterRoad leaves true. A car in the Waiting stage stands
    // still because only Driving moves it.
    if (isFinishing_) {
        if (exitPath_.stage == ExitStage::Driving) {
            DriveExitPath(deltaTime);
        }
        return;
    }
    if (!isMoving_ || inCollisionBump_ || body_ == nullptr) {
        return;
    }
    LevelHooks* hooks = Hooks();
    const GameConfigurations& settings = hooks != nullptr ? hooks->Configurations() : BuiltInConfigurations();
    speed_ = std::min(speed_ + settings.Acceleration() * deltaTime, settings.MaxSpeed());
    body_->MovePosition(transform().Position() + direction_ * (speed_ * deltaTime));
}

// [SECTION] Internals

LevelHooks* MovableController::Hooks() const {
    return runtime().services().Get<LevelHooks>();
}

// Leaves data_ and offset_ alone: DriveBack relies on them staying as Init set them.
void MovableController::ResetMotion() {
    speed_ = 0.0f;
    direction_ = engine::Vector3(0.0f);
    isMoving_ = false;
    isMovingBackwards_ = false;
    isGoToFinish_ = false;
    isFinishing_ = false;
    waitingForOtherCar_ = false;
    inCollisionBump_ = false;
    finishReported_ = false;
    exitPath_ = ExitPath{};
    if (body_ != nullptr) {
        body_->velocity = engine::Vector3(0.0f);
    }
}

// Tweens are found by target, so a new one must name this controller, the car's transform or the
// body's to be ended here. A killed tween can leave its field at a halfway value, hence the
// zeroing; grey_ is left to the caller.
void MovableController::StopAnimations() {
    engine::TweenDriver& tweens = runtime().tweens();
    tweens.KillTweensOf(*this);
    tweens.KillTweensOf(transform());
    if (bodyObject_ != nullptr) {
        tweens.KillTweensOf(bodyObject_->transform());
    }
    if (!waitRoutine_.IsEmpty()) {
        StopRoutine(waitRoutine_);
        waitRoutine_ = {};
    }
    tilt_.Stop();
    drivingBack_ = false;  // its glide was one of the tweens just ended
    slide_ = 0.0f;
    turnLag_ = 0.0f;
    shine_ = 0.0f;
    inCollisionBump_ = false;
}

void MovableController::Crash(const engine::Collision& collision, bool obstacle) {
    auto* audio = GameAudioController::Find(scene());
    if (obstacle) {
        if (audio != nullptr) {
            audio->PlayObstacleHit();
        }
    } else {
        hitParticlePosition_ = isMovingBackwards_ ? BackPosition() : ForwardPosition();
        ++hitParticlePlays_;
        if (audio != nullptr) {
            audio->PlayCrash();
        }
        if (LevelHooks* hooks = Hooks(); hooks != nullptr) {
            hooks->PlayCrashSound();
        } else if (audio != nullptr) {
            audio->PlayHorn();
        }
    }

    // The physics step carries the car through its whole step before it reports the contact,
    // so a fast car ends the step well inside what it hit. Snapping from where the boxes met
    // keeps the car out of the blocker's cell at any speed the settings give.
    const float stepLeft =
        (1.0f - collision.fraction) * speed_ * static_cast<float>(runtime().clock().fixedDeltaTime());
    // With fraction 0.25, speed 20 and a step of 0.02 s, the car went 0.75 * 20 * 0.02 = 0.3 past
    // the contact, which is taken back here. speed_ must not be cleared before this.
    const engine::Vector3 at = transform().Position() - direction_ * stepLeft;

    if (body_ != nullptr) {
        body_->velocity = engine::Vector3(0.0f);
    }
    isMoving_ = false;
    speed_ = 0.0f;

    // Subtracting offset_ leaves whole numbers for a car on the grid. The third of a cell against
    // the direction favours the cell before the blocker: with offset 1 and driving +x, 6.4 gives
    // 6.4 - 1 - 0.33 = 5.07, rounded to 5, so x becomes 6. A car can be almost 5/6 of a cell past
    // its place, or almost 1/6 short of it, and still snap there.
    transform().SetPosition({RoundHalfToEven(at.x - offset_.x - direction_.x / 3.0f) + offset_.x, offset_.y,
                             RoundHalfToEven(at.z - offset_.z - direction_.z / 3.0f) + offset_.z});

    // Holds FixedUpdate back until the second half of the bump ends; crashTime_ lets
    // OnCollisionEnter recognise further contacts of this same step.
    inCollisionBump_ = true;
    crashTime_ = runtime().clock().fixedTime();
    slideDirection_ = direction_;
    slideTween_.Kill();
    slideTween_ =
        runtime().tweens().Value(0.0f, kBumpDistance, kBumpHalfDuration, [this](float s) { slide_ = s; });
    slideTween_.SetTarget(*this).OnComplete([this] {
        slideTween_ =
            runtime().tweens().Value(kBumpDistance, 0.0f, kBumpHalfDuration, [this](float s) { slide_ = s; });
        slideTween_.SetTarget(*this).OnComplete([this] { inCollisionBump_ = false; });
    });
    Vibrate();
}

void MovableController::EnterRoad(engine::GameObject& road) {
    isFinishing_ = true;
    isGoToFinish_ = true;
    exitPath_ = ExitPath{};
    exitPath_.road = &road;
    exitPath_.stage = ExitStage::Waiting;
    // The path must exist before the stage turns to Driving, as DriveExitPath takes an empty path
    // for a finished trip.
    BuildExitPath();
    LevelHooks* hooks = Hooks();
    if (hooks != nullptr && hooks->InMapCars() <= 0) {
        hooks->PlayExitVoice();
    } else if (auto* audio = GameAudioController::Find(scene()); audio != nullptr) {
        audio->PlayDriveAway();
    }
    waitRoutine_ = StartRoutine(WaitForRoadAhead());
}

// Plans up to three legs: straight on to the road's middle, sideways to the finish's line, then to
// the finish. A car at x 2.5, z 7.2 driving +z, with the road's middle at z 8.89 and the finish at
// x 18.64, z 8.89, gets the points (2.5, 8.89) and (18.64, 8.89); the third repeats the second and
// is dropped.
void MovableController::BuildExitPath() {
    const engine::Vector3 start = transform().Position();
    const engine::GameObject* road = exitPath_.road.Get();
    LevelHooks* hooks = Hooks();
    engine::Vector3 finish = start + direction_ * 10.0f;
    if (hooks != nullptr && road != nullptr) {
        finish = hooks->GetFinishPosition(*road);
    } else {
        engine::Log::Error(kLogSource, "no LevelHooks service: the car drives straight off");
    }
    finish.y = offset_.y;
    engine::Vector3 middle = road != nullptr ? road->transform().Position() : finish;
    if (road != nullptr) {
        if (const auto* box = road->GetComponent<engine::Collider>(); box != nullptr) {
            middle = box->bounds().Center();
        }
    }
    const int along = std::abs(direction_.x) > std::abs(direction_.z) ? 0 : 2;
    const int across = 2 - along;
    engine::Vector3 edge = start;
    // A middle already passed is skipped, so the car does not back up to reach it.
    if ((middle[along] - start[along]) * direction_[along] > 0.0f) {
        edge[along] = middle[along];
    }
    engine::Vector3 onRoad = edge;
    onRoad[across] = finish[across];
    for (const engine::Vector3& point : {edge, onRoad, finish}) {
        const engine::Vector3& previous = exitPath_.waypoints.empty() ? start : exitPath_.waypoints.back();
        if (glm::length(point - previous) > kWaypointReached) {
            exitPath_.waypoints.push_back(point);
        }
    }
    exitPath_.nextWaypoint = 0;
}

// While another leaving car is too close, this one jolts, sounds its horn and asks again after
// kWaitBetweenAsks. The hooks are fetched anew each round rather than held as a pointer across the
// wait.
engine::Routine MovableController::WaitForRoadAhead() {
    bool waited = false;
    for (;;) {
        LevelHooks* hooks = Hooks();
        if (hooks == nullptr || !hooks->IsOtherFinishingMovableClose(*this)) {
            break;
        }
        waitingForOtherCar_ = true;
        waited = true;
        slideDirection_ = direction_;
        slideTween_.Kill();
        slideTween_ =
            runtime().tweens().Value(0.0f, kJoltDistance, kJoltHalfDuration, [this](float s) { slide_ = s; });
        slideTween_.SetTarget(*this).OnComplete([this] {
            slideTween_ = runtime().tweens().Value(kJoltDistance, 0.0f, kJoltHalfDuration,
                                                   [this](float s) { slide_ = s; });
            slideTween_.SetTarget(*this);
        });
        if (auto* audio = GameAudioController::Find(scene()); audio != nullptr) {
            audio->PlayHorn();
        }
        co_await engine::WaitSeconds(kWaitBetweenAsks);
    }
    waitingForOtherCar_ = false;
    // A car that did not have to wait keeps its speed and rolls onto the road without a stop; one
    // that waited starts from rest.
    if (waited) {
        speed_ = 0.0f;
    }
    exitPath_.stage = ExitStage::Driving;
}

void MovableController::DriveExitPath(float deltaTime) {
    if (exitPath_.nextWaypoint >= exitPath_.waypoints.size()) {
        FinishTrip();
        return;
    }
    const engine::Vector3 position = transform().Position();
    const engine::Vector3 target = exitPath_.waypoints[exitPath_.nextWaypoint];
    const engine::Vector3 toTarget = target - position;
    const float distance = glm::length(toTarget);
    if (distance > kWaypointReached) {
        const engine::Vector3 leg = toTarget / distance;
        // Compared with the travel direction, not the nose, so a car that reverses onto the road
        // keeps reversing until its first real bend. 0.999 allows about 2.5 degrees.
        if (glm::dot(leg, direction_) < 0.999f) {
            // Onto the next leg nose first. The box turns by a quarter (or half) turn at once;
            // the body eases round after it.
            const float fromYaw = YawOf(transform().Forward());
            const float toYaw = YawOf(leg);
            transform().SetEulerAngles({0.0f, toYaw, 0.0f});
            turnTween_.Kill();
            // The lag starts as the old heading seen from the new one: turning from yaw 0 to 90 it
            // is -90, so the body still looks the old way and then eases to 0.
            turnTween_ = runtime().tweens().Value(WrapSigned(fromYaw - toYaw), 0.0f, kTurnDuration,
                                                  [this](float lag) { turnLag_ = lag; });
            turnTween_.SetEase(engine::Ease::OutQuad).SetTarget(*this);
            direction_ = leg;
            isMovingBackwards_ = false;
        }
    }
    LevelHooks* hooks = Hooks();
    const GameConfigurations& settings = hooks != nullptr ? hooks->Configurations() : BuiltInConfigurations();
    speed_ = std::min(speed_ + settings.Acceleration() * deltaTime, settings.MaxSpeed());
    const float step = speed_ * deltaTime;
    if (body_ == nullptr) {
        return;
    }
    if (step >= distance) {
        // Lands exactly on the waypoint and drops the rest of the step, so errors do not build up
        // over the legs. The next leg, or FinishTrip after the last one, comes with the next step.
        body_->MovePosition(target);
        ++exitPath_.nextWaypoint;
    } else {
        body_->MovePosition(position + direction_ * step);
    }
}

void MovableController::FinishTrip() {
    if (finishReported_) {
        return;
    }
    // Set before the hooks are called, so the trip is reported once even if this is entered again.
    finishReported_ = true;
    exitPath_.stage = ExitStage::None;
    if (LevelHooks* hooks = Hooks(); hooks != nullptr) {
        hooks->MovableFinished(*this);
    } else {
        Disable();
    }
    isFinishing_ = false;
}

void MovableController::Shine() {
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    shineTween_.Kill();
    shineTween_ = runtime().tweens().Value(shine_, 1.0f, kShineUp, [this](float s) { shine_ = s; });
    shineTween_.SetTarget(*this).OnComplete([this] {
        shineTween_ = runtime().tweens().Value(1.0f, 0.0f, kShineDown, [this](float s) { shine_ = s; });
        shineTween_.SetTarget(*this);
    });
}

void MovableController::Vibrate() {
    if (auto* vibration = runtime().services().Get<Vibration>(); vibration != nullptr) {
        vibration->Vibrate();
    }
}

void MovableController::PoseBody() {
    if (bodyObject_ != nullptr) {
        engine::Transform& body = bodyObject_->transform();
        // slideDirection_ is in world space while the body's position is local to the car, hence
        // the conversion: for a car facing +x, a slide towards +x becomes local +z.
        body.SetLocalPosition(transform().InverseTransformDirection(slideDirection_) * slide_);
        body.SetLocalEulerAngles({tilt_.Angle(), turnLag_, 0.0f});
    }
    if (renderer_ != nullptr) {
        renderer_->SetColor(TintColor());
    }
}

float MovableController::CarLength() const {
    return data_ ? static_cast<float>(data_->MovableObject().Size().y) : 0.0f;
}

}  // namespace kit
