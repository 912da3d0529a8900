#pragma once
// The panel lying over the parking lot on the start screen: a title, a start button picture and
// a breathing tap-to-play text on a canvas sized to the level's grid (100 canvas units a cell).
// The environment sizes it for each level (Init), presents it (ShowStartPanel) and fades it away
// on the first tap.
//
// Presenting fades the title and start picture in over half a second; the end of that fade is
// what switches board input on (never earlier, and the panel never switches it off). The tap
// text then pops to full size, settles, and breathes between growthScale and shrinkageScale
// for as long as the panel's canvas is active in the scene. Deactivating the panel ends the
// chain at its next step; a growth that has started is always followed by its shrink.
//
// The kit's environment reaches the panel as a kit::StartPanel among its children; CreateObject
// builds one there: a world-space canvas lying flat on the lot (canvas up along world +z), kept
// centred over the lot by Init.
//
// The title, the start picture and the tap text stand in one column in the middle of the
// canvas, apart from each other whatever the grid's shape; the tap text lies on a dark pill
// that follows its breathing, so it reads over the lot's lines.

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Routine.h"
#include "kit/EnvironmentHooks.h"

namespace engine {
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
}  // namespace engine

namespace game {

class EnvironmentStartPanel : public engine::Component, public kit::StartPanel {
public:
    static constexpr float kCellSize = 100.0f;
    static constexpr float kIntroFadeDuration = 0.5f;
    static constexpr float kPopDuration = 2.0f;
    // World units from canvas units (a cell is one world unit), and the canvas's height over
    // the lot's ground.
    static constexpr float kCanvasToWorld = 1.0f / kCellSize;
    static constexpr float kHeightAboveLot = 0.05f;
    // The start picture's side, and the most space between two pieces of the column, in canvas
    // units per cell of the grid's smaller side.
    static constexpr float kStartButtonSide = 28.0f;
    static constexpr float kLargestGap = 6.0f;

    // A complete panel under `parent` (an environment's object), hidden until presented.
    static EnvironmentStartPanel& CreateObject(engine::Scene& scene, engine::GameObject& parent);

    // Scene references.
    engine::Canvas* startCanvas = nullptr;
    engine::CanvasGroup* startCanvasGroup = nullptr;
    engine::RectTransform* startCanvasRect = nullptr;
    engine::Image* titleImage = nullptr;
    engine::Text* tapToPlayText = nullptr;
    engine::Image* StartBtn = nullptr;
    // The pill under the tap text (optional): sized to the text, scaled with it.
    engine::Image* tapTextBacking = nullptr;

    // Scene tuning.
    float growthDuration = 1.5f;
    float shrinkageDuration = 1.5f;
    float growthScale = 1.1f;
    float shrinkageScale = 0.9f;
    engine::Ease growthEasing = engine::Ease::InOutSine;
    engine::Ease shrinkageEasing = engine::Ease::InOutSine;

    void Init(const kit::Level& level) override;
    // Takes over the state of another environment's panel (an EnvironmentStartPanel).
    void Init(const kit::StartPanel& refference) override;
    void ShowStartPanel() override;
    void FadeOut(float blendDuration) override;
    // The canvas leaves the scene (the breathing ends at its next step).
    void Hide() override;
    engine::Routine TapTextScale();

    // The canvas (or, without one, this object) is active in the scene.
    bool PanelActive() const;

protected:
    void Update() override;

private:
    // Stands the title, start picture and tap text in a column for their current sizes.
    void StackPieces();
    void FitBacking();
    void OnIntroFadeDone();
    // Centres the canvas over a lot of the canvas's size.
    void PlaceOverLot();
};

}  // namespace game
