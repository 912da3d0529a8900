/*
 * Finds a camera pose by projecting the eight corners of the lot's visible box and searching
 * numerically: one bisection for the distance and, inside it, another for the target's depth.
 * Init, the angle changes and Update all end in Snap or MoveTo, which record the level size,
 * angle, aspect and safe area before asking FramePose for the pose. Update compares the recorded
 * aspect and area with the current ones, so SetScreenInsets only has to store its values. Snap
 * applies the pose at once, while MoveTo tweens to it and Update leaves a running tween alone.
 */
#include "kit/CameraController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/TweenDriver.h"
#include "kit/Level.h"
#include "kit/LotGeometry.h"

namespace kit {

namespace {

constexpr std::string_view kLogSource = "CameraController";
// Each step halves the range, so 48 steps shrink the 999 units between the two distances below
// what a float can tell apart. One FramePose costs about 2400 projections, as every distance tried
// runs a whole depth search.
constexpr int kSearchSteps = 48;
constexpr float kMinDistance = 1.0f;
constexpr float kMaxDistance = 1000.0f;

struct ScreenExtent {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    bool inFront = true;
};

// Where the corners of what must show land on the screen, as fractions of its width and height,
// for a camera `distance` back from `target` along the pitch.
ScreenExtent Project(const std::array<engine::Vector3, 8>& corners, const engine::Vector3& target,
                     float pitchDegrees, float distance, float aspect) {
    const float pitch = glm::radians(pitchDegrees);
    // Pitch 0 looks along +z and pitch 90 straight down. Neither axis has an x part, which is why
    // the horizontal term below can use view.x directly.
    const engine::Vector3 forward(0.0f, -std::sin(pitch), std::cos(pitch));
    const engine::Vector3 up(0.0f, std::cos(pitch), std::sin(pitch));
    const engine::Vector3 eye = target - forward * distance;
    const float tanHalf = std::tan(glm::radians(CameraController::kFieldOfView) * 0.5f);
    // Starts inside out, so corners on the screen narrow it to their own extent. Left and bottom
    // therefore never exceed 1, and right and top never drop below 0.
    ScreenExtent extent{1.0f, 0.0f, 1.0f, 0.0f, true};
    for (const engine::Vector3& corner : corners) {
        const engine::Vector3 view = corner - eye;
        const float depth = glm::dot(view, forward);
        // A corner level with the eye would divide by zero and one behind it would flip sign. The
        // edges are incomplete after this return, so callers must test inFront.
        if (depth <= 0.0f) {
            extent.inFront = false;
            return extent;
        }
        // Half the view's height at a given depth is depth * tanHalf: at depth 10 that is about
        // 3.25, so a corner 3.25 above the axis lands at y = 1. The aspect scales the same half
        // size for the width.
        const float x = 0.5f + 0.5f * view.x / (depth * tanHalf * aspect);
        const float y = 0.5f + 0.5f * glm::dot(view, up) / (depth * tanHalf);
        extent.left = std::min(extent.left, x);
        extent.right = std::max(extent.right, x);
        extent.bottom = std::min(extent.bottom, y);
        extent.top = std::max(extent.top, y);
    }
    return extent;
}

// The target depth that centres the corners in the safe band, for one distance. Moving the
// target farther moves everything down the screen, so a bisection finds it.
float CentreTarget(const std::array<engine::Vector3, 8>& corners, engine::Vector3 target, float pitch,
                   float distance, float aspect, float span, const CameraController::SafeArea& safe) {
    const float middle = safe.center().y;
    float low = target.z - span;
    float high = target.z + span;
    for (int step = 0; step < kSearchSteps; ++step) {
        target.z = 0.5f * (low + high);
        const ScreenExtent extent = Project(corners, target, pitch, distance, aspect);
        const float centre = 0.5f * (extent.bottom + extent.top);
        // The eye moves with the target, so a corner behind the eye means the target is too far
        // along z, the same verdict as a centre that sits too low.
        if (!extent.inFront || centre < middle) {
            high = target.z;
        } else {
            low = target.z;
        }
    }
    return 0.5f * (low + high);
}

bool Fits(const ScreenExtent& extent, const CameraController::SafeArea& safe) {
    return extent.inFront && extent.left >= safe.min.x && extent.right <= safe.max().x &&
           extent.bottom >= safe.min.y && extent.top <= safe.max().y;
}

// One side's share of the screen, `low` and `high` insets as fractions, kept at least
// kMinimumSafeShare wide about the middle of what the insets leave.
std::pair<float, float> Span(float low, float high) {
    float from = std::clamp(low, 0.0f, 1.0f);
    float to = std::clamp(1.0f - high, 0.0f, 1.0f);
    if (to - from < CameraController::kMinimumSafeShare) {
        // Insets of 0.5 and 0.4 leave 0.5 to 0.6, which widens to 0.4 to 0.7. The clamp keeps the
        // widened band on the screen: 0.95 and 0 leave a middle of 0.975, pulled back to 0.85,
        // giving 0.7 to 1. Insets that overlap, with `to` below `from`, take this path as well.
        const float middle = std::clamp(0.5f * (from + to), 0.5f * CameraController::kMinimumSafeShare,
                                        1.0f - 0.5f * CameraController::kMinimumSafeShare);
        from = middle - 0.5f * CameraController::kMinimumSafeShare;
        to = middle + 0.5f * CameraController::kMinimumSafeShare;
    }
    return {from, to};
}

}  // namespace

CameraController& CameraController::CreateObject(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateGameObject("Main Camera");
    object.SetTag(engine::Camera::kMainCameraTag);
    // Added before the controller, so the camera is already there when the controller's Awake
    // looks for it.
    object.AddComponent<engine::Camera>();
    return object.AddComponent<CameraController>();
}

CameraController* CameraController::Find(const engine::Scene& scene) {
    return scene.FindObjectOfType<CameraController>();
}

void CameraController::Init(const Level& level) {
    Snap(level.Size(), angle_);
}

void CameraController::ChangeAngleToGamePosition(const Level& level) {
    MoveTo(level.Size(), Angle::Game);
}

void CameraController::ChangeAngleToMenuPosition(const Level& level) {
    MoveTo(level.Size(), Angle::Menu);
}

CameraController::Pose CameraController::FramePose(Vector2Int levelSize, Angle angle, float aspect,
                                                   const SafeArea& safe) {
    // A zero or negative side counts as one cell, so the bounds are never asked for an empty lot.
    const engine::Vector2 size(static_cast<float>(std::max(levelSize.x, 1)),
                               static_cast<float>(std::max(levelSize.y, 1)));
    const engine::Bounds visible = LotGeometry::VisibleBounds(size);
    std::array<engine::Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose max or min for x, y and z: corner 5 (binary 101) takes max x,
        // min y and max z.
        corners[static_cast<std::size_t>(i)] = {(i & 1) != 0 ? visible.max.x : visible.min.x,
                                                (i & 2) != 0 ? visible.max.y : visible.min.y,
                                                (i & 4) != 0 ? visible.max.z : visible.min.z};
    }
    const float pitch = angle == Angle::Menu ? kMenuPitch : kGamePitch;
    // How far the depth search reaches to either side of the box's centre; it grows with the lot.
    const float span = visible.Size().x + visible.Size().z;
    engine::Vector3 target = visible.Center();
    target.y = 0.0f;

    // The nearest distance at which everything fits once centred: nearer than that something
    // leaves the safe area, farther everything shrinks toward the middle.
    float low = kMinDistance;
    // Only a distance that passed Fits replaces this, so the pose is built from `high` and not
    // from the last midpoint. If nothing fits, it stays at kMaxDistance.
    float high = kMaxDistance;
    for (int step = 0; step < kSearchSteps; ++step) {
        const float distance = 0.5f * (low + high);
        engine::Vector3 centred = target;
        centred.z = CentreTarget(corners, target, pitch, distance, aspect, span, safe);
        if (Fits(Project(corners, centred, pitch, distance, aspect), safe)) {
            high = distance;
        } else {
            low = distance;
        }
    }
    // The right depth depends on the distance, so it is searched once more for the one chosen.
    target.z = CentreTarget(corners, target, pitch, high, aspect, span, safe);

    const float radians = glm::radians(pitch);
    Pose pose;
    // Must be the same eye position as in Project, or the pose would not show what was tested. At
    // the menu pitch of 72 degrees, a distance of 20 puts the camera about 19.0 above the target
    // and 6.2 behind it.
    pose.position = target + engine::Vector3(0.0f, std::sin(radians), -std::cos(radians)) * high;
    pose.rotation = engine::EulerToQuaternion({pitch, 0.0f, 0.0f});
    return pose;
}

CameraController::SafeArea CameraController::SafeAreaFor(const ScreenInsets& insets, engine::Vector2 pixels) {
    if (pixels.x <= 0.0f || pixels.y <= 0.0f) {
        return kDefaultSafeArea;
    }
    // On a 540 x 960 screen, insets of 54 left, 0 right, 96 bottom and 192 top give 0.1 on both
    // sides, hence an area from (0.1, 0.1) with size 0.8 x 0.7.
    const float side = std::max(insets.left, insets.right) / pixels.x;
    const auto [left, right] = Span(side, side);
    const auto [bottom, top] = Span(insets.bottom / pixels.y, insets.top / pixels.y);
    return {{left, bottom}, {right - left, top - bottom}};
}

void CameraController::SetScreenInsets(const ScreenInsets& pixels) {
    // Tells insets of zero, which free the whole screen, from no insets at all, which mean the
    // default area.
    hasInsets_ = true;
    insets_ = pixels;
}

CameraController::SafeArea CameraController::CurrentSafeArea() const {
    if (!hasInsets_) {
        return kDefaultSafeArea;
    }
    const engine::Vector2 pixels =
        camera_ != nullptr ? engine::Vector2(static_cast<float>(camera_->pixelWidth()),
                                             static_cast<float>(camera_->pixelHeight()))
                           : engine::Vector2(static_cast<float>(engine::Camera::kDefaultPixelWidth),
                                             static_cast<float>(engine::Camera::kDefaultPixelHeight));
    return SafeAreaFor(insets_, pixels);
}

void CameraController::Awake() {
    camera_ = gameObject().GetComponent<engine::Camera>();
    if (camera_ == nullptr) {
        engine::Log::Error(kLogSource,
                           gameObject().name() + " has no Camera: framing for a 540 x 960 screen");
    } else {
        camera_->fieldOfView = kFieldOfView;
    }
}

void CameraController::Update() {
    // A change during a move waits until the tween has ended and is then corrected by a snap.
    // framedAspect_ starts at 0, so if nothing has been framed yet, the first Update frames the
    // default 6 x 8 lot.
    if (!IsMoving() && (std::abs(Aspect() - framedAspect_) > 1e-4f || !(CurrentSafeArea() == framedArea_))) {
        Snap(levelSize_, angle_);
    }
}

void CameraController::MoveTo(Vector2Int levelSize, Angle angle) {
    levelSize_ = levelSize;
    angle_ = angle;
    framedAspect_ = Aspect();
    framedArea_ = CurrentSafeArea();
    // Read from the transform, so a move that interrupts another starts where the camera is now.
    const Pose from{transform().Position(), transform().Rotation()};
    const Pose to = FramePose(levelSize, angle, framedAspect_, framedArea_);
    moveTween_.Kill();
    moveTween_ = runtime().tweens().Value(0.0f, 1.0f, kAngleDuration, [this, from, to](float t) {
        Apply({glm::mix(from.position, to.position, t), glm::slerp(from.rotation, to.rotation, t)});
    });
    moveTween_.SetEase(engine::Ease::InOutSine).SetTarget(*this);
}

void CameraController::Snap(Vector2Int levelSize, Angle angle) {
    // A tween left running would overwrite the snapped pose at its next step.
    moveTween_.Kill();
    levelSize_ = levelSize;
    angle_ = angle;
    framedAspect_ = Aspect();
    framedArea_ = CurrentSafeArea();
    Apply(FramePose(levelSize, angle, framedAspect_, framedArea_));
}

void CameraController::Apply(const Pose& pose) {
    transform().SetPosition(pose.position);
    transform().SetRotation(pose.rotation);
}

float CameraController::Aspect() const {
    if (camera_ != nullptr) {
        return camera_->aspect();
    }
    return static_cast<float>(engine::Camera::kDefaultPixelWidth) /
           static_cast<float>(engine::Camera::kDefaultPixelHeight);
}

}  // namespace kit
