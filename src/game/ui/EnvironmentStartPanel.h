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

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Routine.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine
namespace kit {
class Level;
}

namespace game {

class EnvironmentStartPanel : public engine::Component {
public:
    static constexpr float kCellSize = 100.0f;
    static constexpr float kIntroFadeDuration = 0.5f;
    static constexpr float kPopDuration = 2.0f;

    // Scene references.
    engine::Canvas* startCanvas = nullptr;
    engine::CanvasGroup* startCanvasGroup = nullptr;
    engine::RectTransform* startCanvasRect = nullptr;
    engine::Image* titleImage = nullptr;
    engine::Text* tapToPlayText = nullptr;
    engine::Image* StartBtn = nullptr;

    // Scene tuning.
    float growthDuration = 1.5f;
    float shrinkageDuration = 1.5f;
    float growthScale = 1.1f;
    float shrinkageScale = 0.9f;
    engine::Ease growthEasing = engine::Ease::InOutSine;
    engine::Ease shrinkageEasing = engine::Ease::InOutSine;

    void Init(const kit::Level& level);
    // Takes over the state of another environment's panel.
    void Init(const EnvironmentStartPanel& refference);
    void ShowStartPanel();
    void FadeOut(float blendDuration);
    engine::Routine TapTextScale();

    // The canvas (or, without one, this object) is active in the scene.
    bool PanelActive() const;

private:
    void OnIntroFadeDone();
};

}  // namespace game
