#pragma once
// The camera of the lot. It frames a lot of any size (3 x 3 to 15 x 15 and beyond) in the
// screen of the camera on its object, whatever the aspect, so that the whole lot, its curbs and
// all four roads show inside a safe area that leaves room for the HUD. Two angles: the menu
// angle of the start and win screens (steeper, looking down on the panels) and the game angle
// of play (flatter). The camera never turns about the vertical: screen right stays world +x
// and screen up world +z, as the swipe rules need.
//
// A component on the main camera's object (CreateObject makes one, tagged "MainCamera", with an
// engine::Camera). The game finds it with Find(scene). Init frames the level at once at the
// current angle; the ChangeAngle calls move there over kAngleDuration. When the screen's
// aspect changes (a window resized) the camera frames the same level again.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/TweenHandle.h"
#include "kit/Vector2Int.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace kit {

class Level;

class CameraController : public engine::Component {
public:
    enum class Angle { Menu, Game };

    static constexpr float kFieldOfView = 36.0f;
    static constexpr float kMenuPitch = 72.0f;  // degrees down from the horizon
    static constexpr float kGamePitch = 58.0f;
    static constexpr float kAngleDuration = 0.8f;
    // The part of the screen the lot and roads must fill, as fractions of width and height:
    // room at the top for the level label and limit, at the bottom for the buttons.
    static constexpr float kSafeLeft = 0.03f;
    static constexpr float kSafeRight = 0.97f;
    static constexpr float kSafeBottom = 0.1f;
    static constexpr float kSafeTop = 0.86f;

    struct Pose {
        engine::Vector3 position{0.0f};
        engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // "Main Camera", tagged as the main camera, with an engine::Camera and this controller.
    static CameraController& CreateObject(engine::Scene& scene);
    // The scene's active controller, or nullptr.
    static CameraController* Find(const engine::Scene& scene);

    // Frames the level's grid at once, at the current angle.
    void Init(const Level& level);
    void ChangeAngleToGamePosition(const Level& level);
    void ChangeAngleToMenuPosition(const Level& level);

    // The pose that frames a lot of `levelSize` at `angle` for a screen of `aspect` (width over
    // height) with the controller's field of view.
    static Pose FramePose(Vector2Int levelSize, Angle angle, float aspect);

    Angle CurrentAngle() const { return angle_; }
    Vector2Int LevelSize() const { return levelSize_; }
    bool IsMoving() const { return moveTween_.IsActive(); }
    engine::Camera* Camera() const { return camera_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void MoveTo(Vector2Int levelSize, Angle angle);
    void Snap(Vector2Int levelSize, Angle angle);
    void Apply(const Pose& pose);
    float Aspect() const;

    engine::Camera* camera_ = nullptr;
    Angle angle_ = Angle::Menu;
    Vector2Int levelSize_{6, 8};
    float framedAspect_ = 0.0f;
    engine::TweenHandle moveTween_;
};

}  // namespace kit
