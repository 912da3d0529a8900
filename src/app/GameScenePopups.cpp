// The game's popups above the HUD: on "PopupCanvas" the tutorial's panels (the limit
// explanations and the welcome character; the swipe pointer has a canvas of its own), the lose
// popup with its video offers and replay; the store; on "EngagementCanvas" above the store the
// prize wheel, rating, follow and house-ad popups; on "DialogCanvas", above everything, the
// language popup and the exit confirmation. Each popup
// starts closed; the game opens them and their buttons close them.

#include "app/GameSceneParts.h"
#include "app/SceneWidgets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/level/LoseEvent.h"
#include "game/level/TutorialController.h"
#include "game/level/TutorialHandler.h"
#include "game/ui/ExitPopUp.h"
#include "game/ui/langSetting.h"

namespace app {

using engine::Vector2;
using widgets::Place;
namespace colors = widgets::colors;

namespace {

// The lose popup: one of the two video offers (the game shows the one for the level's limit)
// above the replay button.
void AddLosePopup(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    auto& lose = scene.CreateGameObject("LoseEvent").AddComponent<game::LoseEvent>();
    engine::GameObject& popup = widgets::AddPopup(scene, "LoseObject", *parts.popupCanvas, {440.0f, 420.0f});
    widgets::AddPopupTitle(scene, popup, "فرصت تمام شد!|Out of chances!");

    const Place offer{{0.5f, 0.5f}, {0.0f, 20.0f}, {300.0f, 90.0f}};
    struct Offer {
        const char* field;
        const char* handler;
        const char* icon;
        void (game::LoseEvent::*click)();
    };
    for (const Offer& o : {Offer{"GetMove", "onGetMoveClick", "moves", &game::LoseEvent::onGetMoveClick},
                           Offer{"GetTime", "onGetTimeClick", "clock", &game::LoseEvent::onGetTimeClick}}) {
        engine::GameObject& holder = widgets::AddGroup(scene, o.field, popup, offer).gameObject();
        auto click = o.click;
        engine::Button& button =
            widgets::AddButton(scene, o.handler, holder, {{0.5f, 0.5f}, {0.0f, 0.0f}, offer.size},
                               colors::kGreen, "", [&lose, click] { (lose.*click)(); });
        widgets::AddIcon(scene, "VideoIcon", button.gameObject(),
                         {{0.0f, 0.5f}, {40.0f, 0.0f}, {44.0f, 44.0f}}, "video");
        widgets::AddIcon(scene, "Icon", button.gameObject(), {{0.0f, 0.5f}, {90.0f, 0.0f}, {40.0f, 40.0f}},
                         o.icon);
        widgets::AddLabel(scene, "Amount", button.gameObject(),
                          {{0.5f, 0.5f}, {50.0f, 0.0f}, {180.0f, 70.0f}}, "", 32, colors::kLight,
                          engine::TextAnchor::MiddleCenter, true);
        (o.field == std::string("GetMove") ? lose.GetMove : lose.GetTime) = &holder;
    }
    widgets::AddButton(scene, "onReplayClick", popup, {{0.5f, 0.0f}, {0.0f, 70.0f}, {240.0f, 76.0f}},
                       colors::kBlue, "دوباره|Replay", [&lose] { lose.onReplayClick(); });
    lose.LoseObject = &popup;
}

void AddLanguagePopup(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& popup =
        widgets::AddPopup(scene, "PopUpLanguage", *parts.popupCanvas, {420.0f, 320.0f});
    auto& language = popup.AddComponent<game::langSetting>();
    // Both names in their own script: the player may not read the current language yet.
    widgets::AddPopupTitle(scene, popup, "زبان / Language");
    widgets::AddButton(scene, "onFaClick", popup, {{0.5f, 0.5f}, {0.0f, 0.0f}, {280.0f, 72.0f}},
                       colors::kGreen, "فارسی", [&language] { language.onFaClick(); });
    widgets::AddButton(scene, "onEnClick", popup, {{0.5f, 0.5f}, {0.0f, -90.0f}, {280.0f, 72.0f}},
                       colors::kBlue, "English", [&language] { language.onEnClick(); });
    parts.gameController->PopUpLanguage = &popup;
}

void AddExitPopup(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& popup = widgets::AddPopup(scene, "ExitPopUp", *parts.popupCanvas, {420.0f, 280.0f});
    auto& exit = popup.AddComponent<game::ExitPopUp>();
    widgets::AddPopupTitle(scene, popup, "از بازی خارج می‌شوی؟|Quit the game?");
    // Persian reads the pair from the right: yes first on the reading side.
    const float yesX = parts.persian ? 95.0f : -95.0f;
    widgets::AddButton(scene, "onYesButton", popup, {{0.5f, 0.0f}, {yesX, 70.0f}, {160.0f, 72.0f}},
                       colors::kRed, "بله|Yes", [&exit] { exit.onYesButton(); });
    widgets::AddButton(scene, "onNoButton", popup, {{0.5f, 0.0f}, {-yesX, 70.0f}, {160.0f, 72.0f}},
                       colors::kGreen, "نه|No", [&exit] { exit.onNoButton(); });
    parts.gameController->ExitPopUp = &popup;
}

// The tutorial's pieces: the two limit explanations (each closes itself), the welcome character
// and the swipe pointer, which lies on a canvas of its own and takes no presses.
void AddTutorial(SceneParts& parts) {
    engine::Scene& scene = parts.scene;
    game::TutorialController& tutorial = *scene.FindObjectOfType<game::TutorialController>(true);
    struct Explanation {
        const char* name;
        const char* text;
        const char* icon;
        engine::GameObject** field;
    };
    for (const Explanation& e :
         {Explanation{"MoveTut", "تعداد حرکت‌ها محدود است!|Your moves are limited!",
                      "moves", &tutorial.MoveTut},
          Explanation{"TimeTut", "زمان محدود است!|Your time is limited!", "clock", &tutorial.TimeTut}}) {
        engine::GameObject& popup = widgets::AddPopup(scene, e.name, *parts.popupCanvas, {420.0f, 300.0f});
        widgets::AddIcon(scene, "Icon", popup, {{0.5f, 1.0f}, {0.0f, -70.0f}, {80.0f, 80.0f}}, e.icon);
        widgets::AddLabel(scene, "Text", popup, {{0.5f, 0.5f}, {0.0f, -10.0f}, {380.0f, 70.0f}}, e.text, 28,
                          colors::kInk, engine::TextAnchor::MiddleCenter, true);
        engine::GameObject* panel = &popup;
        widgets::AddButton(scene, "CloseTut", popup, {{0.5f, 0.0f}, {0.0f, 55.0f}, {200.0f, 64.0f}},
                           colors::kGreen, "فهمیدم|Got it", [&tutorial, panel] { tutorial.CloseTut(panel); });
        *e.field = panel;
    }

    auto& handler = *scene.FindObjectOfType<game::TutorialHandler>(true);
    engine::GameObject& welcome =
        widgets::AddPopup(scene, "TutorialCharacter", *parts.popupCanvas, {440.0f, 340.0f});
    widgets::AddIcon(scene, "Character", welcome, {{0.5f, 1.0f}, {0.0f, -80.0f}, {110.0f, 110.0f}}, "character");
    widgets::AddLabel(
        scene, "Text", welcome, {{0.5f, 0.5f}, {0.0f, -20.0f}, {400.0f, 80.0f}},
        "خوش آمدی! ماشین‌ها را بیرون ببر|Welcome! Drive every car out", 26,
        colors::kInk, engine::TextAnchor::MiddleCenter, true);
    widgets::AddButton(scene, "onClickCloseTutorial", welcome, {{0.5f, 0.0f}, {0.0f, 55.0f}, {200.0f, 64.0f}},
                       colors::kGreen, "بزن بریم|Let's go", [&handler] { handler.onClickCloseTutorial(); });
    handler.TutorialCharacter = &welcome;

    engine::Canvas& canvas = widgets::AddCanvas(scene, "tutorialCanvas", 5);
    canvas.SetEnabled(false);
    tutorial.tutorialCanvas = &canvas;
    tutorial.tutorialCanvasRect = canvas.rectTransform();
    // Anchored at the canvas's lower-left corner: the tutorial places it in canvas units from there.
    engine::Image& pointer = widgets::AddIcon(scene, "pointerImage", canvas.gameObject(),
                                              {{0.0f, 0.0f}, {0.0f, 0.0f}, {96.0f, 96.0f}}, "hand");
    tutorial.pointerImage = &pointer;
}

}  // namespace

void BuildPopups(SceneParts& parts) {
    engine::Canvas& canvas = widgets::AddCanvas(parts.scene, "PopupCanvas", 10);
    parts.popupCanvas = &canvas.gameObject();
    AddTutorial(parts);
    AddLosePopup(parts);
    // Above the store screen (20): the store opens the prize wheel.
    engine::Canvas& engagement = widgets::AddCanvas(parts.scene, "EngagementCanvas", 25);
    parts.popupCanvas = &engagement.gameObject();
    BuildEngagementPopups(parts);
    BuildStore(parts);
    // The questions the player must be able to answer whatever else is open (the back key in
    // the store, the language on a first launch): on a canvas above everything.
    engine::Canvas& dialogs = widgets::AddCanvas(parts.scene, "DialogCanvas", 40);
    parts.popupCanvas = &dialogs.gameObject();
    AddLanguagePopup(parts);
    AddExitPopup(parts);
}

}  // namespace app
