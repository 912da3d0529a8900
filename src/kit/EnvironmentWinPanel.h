#pragma once
// The win panel of an environment: a world-space canvas lying on the lot with the coins the
// level paid ("+6"), a next button and a multiplied-coins button. The buttons are world-space
// buttons: each carries a box collider on layer 10 tagged "WorldSpaceButton", which the touch
// handler finds with its win-screen ray and presses (engine::Button::Press).
//
// The environment controller owns one panel (CreateObject under the environment's object),
// sizes it to the level, shows it with the coin amount, offers the buttons once the coins are
// gathered, and binds the buttons' clicks. Canvas units: one grid cell is 100 units.

#include <string_view>

#include "engine/Component.h"
#include "kit/Vector2Int.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace kit {

class EnvironmentWinPanel : public engine::Component {
public:
    static constexpr int kWorldSpaceButtonLayer = 10;
    static constexpr std::string_view kWorldSpaceButtonTag = "WorldSpaceButton";
    static constexpr float kCanvasUnitsPerCell = 100.0f;
    static constexpr float kHeightAboveLot = 0.05f;

    // The panel object "WinPanel" under `parent`, hidden: canvas, the coins text "Coins" and
    // the buttons "Next" and "GetX3".
    static EnvironmentWinPanel& CreateObject(engine::Scene& scene, engine::GameObject& parent);

    // Sizes and places the panel over a lot of `levelSize` (world origin at the lot's corner).
    void Init(Vector2Int levelSize);
    // Shows the panel with "+<coins>"; the buttons stay hidden until OfferButtons.
    void ShowWinCanvas(int coins);
    void SetCoins(int coins);
    void OfferButtons();
    void HideWinCanvas();

    bool IsShown() const;
    bool ButtonsOffered() const;
    Vector2Int LevelSize() const { return levelSize_; }

    engine::Text* CoinsText() const { return coinsText_; }
    engine::Button* NextButton() const { return nextButton_; }
    engine::Button* GetX3Button() const { return getX3Button_; }

protected:
    void Awake() override;

private:
    engine::GameObject* canvasObject_ = nullptr;
    engine::Text* coinsText_ = nullptr;
    engine::Button* nextButton_ = nullptr;
    engine::Button* getX3Button_ = nullptr;
    Vector2Int levelSize_{0, 0};
};

}  // namespace kit
