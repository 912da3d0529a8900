#pragma once
// The win panel of an environment: a world-space canvas lying on the lot with the message that
// the level is done ("Title"), a row of three stars ("Stars": "Star1".."Star3", the first N lit,
// each popping in after the one before; hidden for a win without stars), the coins the level
// paid ("Coins", "+6"), a multiplied-coins
// button that asks for a video ("GetX3": "x5" beside the video mark "VideoIcon") and a next
// button. Its card and buttons have the HUD's rounded corners. The buttons are world-space
// buttons: each carries a box collider on layer 10 tagged "WorldSpaceButton", which the touch
// handler finds with its win-screen ray and presses (engine::Button::Press).
//
// The texts are the game's bilingual labels (EnvironmentHooks::AddLabel), so the message is in
// the player's language and Persian shows Eastern digits ("+۶"); without hooks they are plain
// labels in English.
//
// The environment controller owns one panel (CreateObject under the environment's object),
// sizes it to the level, shows it with the coin amount, offers the buttons once the coins are
// gathered, and binds the buttons' clicks. Canvas units: one grid cell is 100 units.

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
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
    static constexpr std::string_view kTitle = "مرحله تمام شد!|Level complete!";
    static constexpr std::string_view kMultiplierLabel = "x5";
    static constexpr int kStarCount = 3;
    static constexpr float kStarPopSeconds = 0.35f;
    static constexpr float kStarPopDelay = 0.2f;  // between one star's pop and the next

    // The panel object "WinPanel" under `parent`, hidden: canvas, the texts "Title" and "Coins"
    // and the buttons "Next" and "GetX3".
    static EnvironmentWinPanel& CreateObject(engine::Scene& scene, engine::GameObject& parent);

    // Sizes and places the panel over a lot of `levelSize` (world origin at the lot's corner).
    void Init(Vector2Int levelSize);
    // Shows the panel with "+<coins>" and no stars; the buttons stay hidden until OfferButtons.
    void ShowWinCanvas(int coins);
    void SetCoins(int coins);
    // Lights the first `stars` of the row (0 to kStarCount) and pops them in; 0 hides the row.
    // `rightToLeft` (Persian) puts the first star on the right, where that reading starts.
    void SetStars(int stars, bool rightToLeft = false);
    // The stars lit now (0 while the row is hidden).
    int Stars() const { return stars_; }
    void OfferButtons();
    void HideWinCanvas();

    bool IsShown() const;
    bool ButtonsOffered() const;
    Vector2Int LevelSize() const { return levelSize_; }

    engine::Text* TitleText() const { return titleText_; }
    engine::Text* CoinsText() const { return coinsText_; }
    engine::Button* NextButton() const { return nextButton_; }
    engine::Button* GetX3Button() const { return getX3Button_; }

protected:
    void Awake() override;

private:
    engine::Text& AddLabel(engine::GameObject& parent, std::string name, std::string_view text, bool bold);
    engine::Button& AddButton(engine::GameObject& parent, std::string name, std::string_view label,
                              const engine::Color& color);

    engine::GameObject* canvasObject_ = nullptr;
    engine::Text* titleText_ = nullptr;
    engine::Text* coinsText_ = nullptr;
    engine::GameObject* starRow_ = nullptr;
    int stars_ = 0;
    float starSpacing_ = 0.0f;  // canvas units between two stars' centres
    engine::Button* nextButton_ = nullptr;
    engine::Button* getX3Button_ = nullptr;
    // The labels are the game's, which pick the language of a "fa|en" text; plain ones get
    // only the English part.
    bool bilingualLabels_ = false;
    Vector2Int levelSize_{0, 0};
};

}  // namespace kit
