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
// aspect or the safe area changes (a window resized, the HUD laid out again) the camera frames
// the same level again.
//
// The safe area is the screen less the HUD's bands: the HUD gives their sizes in pixels of the
// camera's screen (SetScreenInsets), so the lot grows into whatever the HUD leaves, on a phone
// as on a wide desktop window. Without insets a default area leaves room at top and bottom.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/TweenHandle.h"
#include "engine/ui/Rect.h"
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

    // The part of the screen the lot and roads must stay inside, as fractions of its width and
    // height from the lower-left corner; by default room is left at the top and the bottom.
    using SafeArea = engine::Rect;
    static constexpr engine::Rect kDefaultSafeArea{{0.03f, 0.1f}, {0.94f, 0.76f}};
    // Pixels kept free of the lot along each edge of the screen.
    struct ScreenInsets {
        float left = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
    };
    // The smallest share of the screen's width or height left to the lot, however large the
    // insets: on a tiny window the lot shrinks, it never vanishes.
    static constexpr float kMinimumSafeShare = 0.3f;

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
    // height) with the controller's field of view, centred in `safe` (the default area without).
    static Pose FramePose(Vector2Int levelSize, Angle angle, float aspect,
                          const SafeArea& safe = kDefaultSafeArea);
    // The safe area of a screen of `pixels` less `insets`. The left and right insets keep the
    // lot in the middle: the larger applies to both sides.
    static SafeArea SafeAreaFor(const ScreenInsets& insets, engine::Vector2 pixels);

    // The HUD's bands, in pixels of the camera's screen; the camera frames again when they change.
    void SetScreenInsets(const ScreenInsets& pixels);
    // The area the camera frames in now.
    SafeArea CurrentSafeArea() const;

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
    SafeArea framedArea_ = kDefaultSafeArea;
    bool hasInsets_ = false;
    ScreenInsets insets_;
    engine::TweenHandle moveTween_;
};

}  // namespace kit
