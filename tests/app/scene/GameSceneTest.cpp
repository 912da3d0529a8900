/*
 * Builds the real game scene in a scripted game and checks its structure: which components it
 * holds, where their references point, and which names and button paths resolve. Every test makes
 * its own game or games, optionally choosing language and market, and looks objects up through
 * that game's scene. Small collectors walk either the interface descriptions or the built object
 * tree, and the central test compares the two in both directions. Others open and close panels to
 * see which one the bot would answer, or measure screen rectangles. The static instance pointers
 * and the references taken from the scene are usable only while the game that built it is alive.
 */
#include "scene/GameScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptedGameFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AppodealBanner.h"
#include "game/ads/AppodealInintializer.h"
#include "game/ads/AppodealIntrestitialManager.h"
#include "game/ads/AppodealRewarded.h"
#include "game/ads/IabHelper.h"
#include "game/core/GameController.h"
#include "game/engagement/ActiveRate.h"
#include "game/engagement/NotificationHelper.h"
#include "game/engagement/PlayFabLogin.h"
#include "game/engagement/RateHelper.h"
#include "game/engagement/spinner.h"
#include "game/level/ExtraLimit.h"
#include "game/level/LevelController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "game/level/LoseEvent.h"
#include "game/level/Targetpanel.h"
#include "game/level/TutorialController.h"
#include "game/level/TutorialHandler.h"
#include "game/level/UITouchHandler.h"
#include "game/ui/GameUIController.h"
#include "game/ui/MirelText.h"
#include "game/ui/ProgressController.h"
#include "game/ui/Sound.h"
#include "kit/CameraController.h"
#include "kit/CoinsRain.h"
#include "kit/CurrencyCloudController.h"
#include "kit/LevelPoolHandler.h"
#include "kit/StoreController.h"
#include "kit/StoreUIController.h"
#include "kit/UIController.h"
#include "scene/OpenPanels.h"
#include "scene/UiLibrary.h"

namespace app {
namespace {

using scene::kHeadlessScreenHeight;
using scene::kHeadlessScreenWidth;
using scene::OpenPanel;
using scene::OpenPanels;
using scene::TopmostAnswerable;
using testing::ScriptedGame;

// Walks every root object and adds up the components of type T below it. The true argument takes
// in inactive objects too, so a component on a closed popup still counts. The sum is an int so
// that it compares directly with the plain expected numbers.
template <class T>
int CountOf(const engine::Scene& scene) {
    int count = 0;
    for (engine::GameObject* root : scene.RootObjects()) {
        count += static_cast<int>(root->GetComponentsInChildren<T>(true).size());
    }
    return count;
}

// The reference is into the UiLibrary service of this game's runtime, so it must not be kept after
// the game is destroyed.
const scene::UiDescriptions& Descriptions(ScriptedGame& game) {
    return game.session().runtime().services().Get<scene::UiLibrary>()->descriptions();
}

// A null object gives "(none)", so an unset field shows up as a readable name mismatch instead of
// a crash. The fallback is static because the function returns a reference, and a local string
// would be gone by the time the caller read it.
const std::string& NameOf(const engine::GameObject* object) {
    static const std::string none = "(none)";
    return object != nullptr ? object->name() : none;
}

// Exactly one is required: zero means the scene builder left a component out, two means that code
// using a static instance and code searching the scene could reach different objects. A component
// type added to the scene needs its own row here to be covered.
TEST(GameScene, HoldsOneOfEveryComponent) {
    ScriptedGame game;
    const engine::Scene& scene = game.scene();
    const std::vector<std::pair<const char*, int>> counts = {
        {"GameController", CountOf<game::GameController>(scene)},
        {"LevelController", CountOf<game::LevelController>(scene)},
        {"LevelObjectsSpawner", CountOf<game::LevelObjectsSpawner>(scene)},
        {"UITouchHandler", CountOf<game::UITouchHandler>(scene)},
        {"TutorialController", CountOf<game::TutorialController>(scene)},
        {"TutorialHandler", CountOf<game::TutorialHandler>(scene)},
        {"GameUIController", CountOf<game::GameUIController>(scene)},
        {"Targetpanel", CountOf<game::Targetpanel>(scene)},
        {"LoseEvent", CountOf<game::LoseEvent>(scene)},
        {"ExtraLimit", CountOf<game::ExtraLimit>(scene)},
        {"AppodealRewarded", CountOf<game::AppodealRewarded>(scene)},
        {"AppodealIntrestitialManager", CountOf<game::AppodealIntrestitialManager>(scene)},
        {"AppodealBanner", CountOf<game::AppodealBanner>(scene)},
        {"AppodealInintializer", CountOf<game::AppodealInintializer>(scene)},
        {"IabHelper", CountOf<game::IabHelper>(scene)},
        {"Sound", CountOf<game::Sound>(scene)},
        {"spinner", CountOf<game::spinner>(scene)},
        {"RateHelper", CountOf<game::RateHelper>(scene)},
        {"ActiveRate", CountOf<game::ActiveRate>(scene)},
        {"NotificationHelper", CountOf<game::NotificationHelper>(scene)},
        {"ProgressController", CountOf<game::ProgressController>(scene)},
        {"PlayFabLogin", CountOf<game::PlayFabLogin>(scene)},
        {"CameraController", CountOf<kit::CameraController>(scene)},
        {"StoreController", CountOf<kit::StoreController>(scene)},
        {"StoreUIController", CountOf<kit::StoreUIController>(scene)},
        {"UIController", CountOf<kit::UIController>(scene)},
        {"CoinsRain", CountOf<kit::CoinsRain>(scene)},
        {"CurrencyCloudController", CountOf<kit::CurrencyCloudController>(scene)},
    };
    // EXPECT rather than ASSERT lets one run report every type whose count is off, each with its
    // name.
    for (const auto& [name, count] : counts) {
        EXPECT_EQ(count, 1) << name;
    }
}

// The components' scene references point at the objects named after them.
TEST(GameScene, FieldsReferToTheObjectsNamedAfterThem) {
    // The game must be constructed before the lines below, which dereference the static instances
    // without a check.
    ScriptedGame game;
    const game::GameController& controller = *game::GameController::instance;
    const game::GameUIController& hud = *game::GameUIController::instance;
    const game::LoseEvent& lose = *game::LoseEvent::Instance;
    const game::Targetpanel& target = *game::Targetpanel::Instance;
    const game::TutorialController& tutorial = *game::TutorialController::instance;
    // Plain object fields go in as they are and may be null, which the comparison reports as
    // "(none)". Fields that hold a component, such as levelText, are followed to their game object
    // while the table is being built, so those must already be set.
    const std::vector<std::pair<const engine::GameObject*, std::string>> fields = {
        {controller.PopUpLanguage, "PopUpLanguage"},
        {controller.ExitPopUp, "ExitPopUp"},
        {lose.LoseObject, "LoseObject"},
        {lose.GetMove, "GetMove"},
        {lose.GetTime, "GetTime"},
        {target.MoveValue, "MoveValue"},
        {target.TimeValue, "TimeValue"},
        {target.MoveIcon, "MoveIcon"},
        {target.TimeIcon, "TimeIcon"},
        {hud.EnvTuto, "EnvTuto"},
        {hud.GiftPopup, "GiftPopup"},
        {hud.NoInternet, "NoInternet"},
        {hud.AddedCoin, "AddedCoin"},
        {hud.ExtraLimitButton, "ExtraLimitButton"},
        {&hud.levelText->gameObject(), "levelText"},
        {&hud.coinsAmountText->gameObject(), "coinsAmountText"},
        {&hud.safeAreaPanel->gameObject(), "safeAreaPanel"},
        {&hud.devPanel->gameObject(), "devPanel"},
        // Fields that are buttons: the button carries its handler's name, inside a holder
        // carrying the field's.
        {&hud.replayButton->gameObject(), "ReplayButton"},
        {hud.replayButton->transform().parent() != nullptr
             ? &hud.replayButton->transform().parent()->gameObject()
             : nullptr,
         "replayButton"},
        {&hud.skipButton->gameObject(), "SkipButton"},
        {&hud.FreeCoinBtn->gameObject(), "WatchVideo"},
        {tutorial.MoveTut, "MoveTut"},
        {tutorial.TimeTut, "TimeTut"},
        {game::TutorialHandler::instance->TutorialCharacter, "TutorialCharacter"},
        {kit::StoreUIController::instance->SpinnerPanel, "SpinnerPanel"},
        {game::ActiveRate::instance->RatePopup, "RatePopup"},
        {game::ActiveRate::instance->InstaPopup, "InstaPopUp"},
        {game::ActiveRate::instance->RateCanvas, "EngagementCanvas"},
        {kit::StoreUIController::instance->SpinnerNotf, "SpinnerNotf"},
        {kit::StoreUIController::instance->noCoinsPopup, "noCoinsPopup"},
        {game::AppodealIntrestitialManager::instance->Donate, "Donate"},
    };
    for (const auto& [object, name] : fields) {
        EXPECT_EQ(NameOf(object), name);
    }
    // Here the pointers themselves are compared: the spawner must use the very component that sits
    // on the scene's LevelPoolHandler object, not merely one with the same name.
    EXPECT_EQ(game::LevelObjectsSpawner::Pools(),
              game.scene().Find("LevelPoolHandler")->GetComponent<kit::LevelPoolHandler>());
}

// Every button a script may click (docs/scripting.md) is found by the name of its handler or by
// its path.
TEST(GameScene, NamesScriptsUseFindTheirObjects) {
    ScriptedGame game;
    // Lets the scene run for half a second before the lookups, so they see it as a script would
    // after its opening frames.
    game.Play("advance 0.5");
    // A handler name used in several places is qualified by its parent: CloseTut exists under both
    // MoveTut and TimeTut, and onClose under the spinner, Instagram and rating popups. Renaming a
    // button or moving it to another parent breaks the scripts that use its path, and this list
    // with them.
    for (const char* button : {"ReplayButton",
                               "SkipButton",
                               "WatchVideo",
                               "ShopButton",
                               "GiftButton",
                               "TutButton",
                               "SettingButtonClick",
                               "LanguageButton",
                               "ExitButton",
                               "FirstLevelButton",
                               "PreviousLevel",
                               "Previous10Level",
                               "NextLevelButton",
                               "Next10Level",
                               "HideButton",
                               "ExtraLimitButton",
                               "ExtraLimit/onClick",
                               "PopUpNoCoin/onclose",
                               "GiftPopup/CloseGift",
                               "GiftPopup/onSubmitClick",
                               "closeRewardPopUp",
                               "LoseObject/GetMove/onGetMoveClick",
                               "LoseObject/GetTime/onGetTimeClick",
                               "LoseObject/onReplayClick",
                               "onFaClick",
                               "onEnClick",
                               "onYesButton",
                               "onNoButton",
                               "MoveTut/CloseTut",
                               "TimeTut/CloseTut",
                               "onClickCloseTutorial",
                               "onSpinClick",
                               "SpinnerPanel/onClose",
                               "InstaPopUp/onFollow",
                               "InstaPopUp/onClose",
                               "onYesButtonClick",
                               "RatePopup/onClose",
                               "OnAdsClick",
                               "CloseStore",
                               "ShowCarSkins",
                               "ShowEnvironmentSkins",
                               "GetCoinsForAds",
                               "onSpinnerButtonClick",
                               "CloseNoCoinsPopup"}) {
        const engine::GameObject* object = game.scene().Find(button);
        // ASSERT, because the next line dereferences the object; a missing button therefore ends
        // the test at the first name not found.
        ASSERT_NE(object, nullptr) << button;
        EXPECT_NE(object->GetComponent<engine::Button>(), nullptr) << button;
    }
}

// Walks the described elements depth first and appends the path of each button to paths, which is
// not cleared. The parent is put in front with a slash: under "MoveTut" a button CloseTut becomes
// "MoveTut/CloseTut", while an empty parent leaves a leading slash, as in "/Header/CloseStore",
// that the caller has to strip.
void CollectButtonPaths(const std::vector<scene::UiElement>& elements, const std::string& parent,
                        std::vector<std::string>& paths) {
    for (const scene::UiElement& element : elements) {
        const std::string path = parent + "/" + element.name;
        if (element.kind == scene::UiElementKind::Button) {
            paths.push_back(path);
        }
        // Recurses whatever the element's kind, so buttons inside plain holders, or inside other
        // buttons, are found as well.
        CollectButtonPaths(element.children, path, paths);
    }
}

// Every popup the scene makes (a card over a backdrop), described or made by code.
void CollectPopups(const engine::Transform& at, std::vector<std::string>& names) {
    for (const engine::Transform* child : at.Children()) {
        // A popup is recognised solely by a direct child named exactly "Backdrop", and the name
        // recorded is the parent's. The walk goes on below it, so popups nested in other objects
        // are found too. Renaming the backdrops would leave the list empty.
        if (child->gameObject().name() == "Backdrop") {
            names.push_back(at.gameObject().name());
        }
        CollectPopups(*child, names);
    }
}

// A state line's log entry ("error UiBuilder: ...") from the interface's reader or builder.
bool IsInterfaceFault(const std::string& line) {
    for (const char* source : {"UiBuilder:", "UiDescriptions:", "UiTexts:", "UiHandlers:"}) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. "error UiBuilder: ..." is a fault, "info UiBuilder: ..." is not, and
        // neither is an error from a source outside the list.
        if (line.find(source) != std::string::npos && line.rfind("info ", 0) != 0) {
            return true;
        }
    }
    return false;
}

// The list the state report and the bot read is the scene's own: every popup the scene builds is
// listed, every described canvas and listed panel is built, each described button is a button at
// its path, and each answer the bot gives is a button on the panel it closes. The shipped
// descriptions name no unknown handler, text or colour: the builder would log it.
TEST(GameScene, BuildsWhatItsDescriptionsList) {
    // Each language gets a fresh game, since the interface is built for the language the game
    // starts in. Both answers of a panel are checked in both scenes.
    for (const char* language : {"en", "fa"}) {
        ScriptedGame game(7u, language);
        const testing::ScriptResult result = game.Play("advance 0.5\nstate");
        // The state command is what adds an entry to states; without one, back() below would be
        // undefined.
        ASSERT_FALSE(result.states.empty());
        for (const std::string line : result.states.back()["log"]) {
            EXPECT_FALSE(IsInterfaceFault(line)) << line;
        }
        const scene::UiDescriptions& descriptions = Descriptions(game);

        std::vector<std::string> popups;
        for (const engine::GameObject* root : game.scene().RootObjects()) {
            CollectPopups(root->transform(), popups);
        }
        // A lower bound on the popups found. Without it, a walk that collected nothing would let
        // the loop below pass without checking a thing.
        EXPECT_GE(popups.size(), 15u);
        for (const std::string& popup : popups) {
            // This is the direction from scene to list: a popup built by code but absent from the
            // descriptions would be unknown to the state report and the bot.
            EXPECT_NE(descriptions.FindPanel(popup), nullptr) << popup << " is built but not listed";
        }

        for (const scene::UiCanvas& canvas : descriptions.canvases) {
            const engine::GameObject* root = nullptr;
            for (const engine::GameObject* object : game.scene().RootObjects()) {
                // Keeps the first root object with the canvas's name; once root is set, later
                // objects leave it unchanged.
                root = root != nullptr || object->name() != canvas.name ? root : object;
            }
            ASSERT_NE(root, nullptr) << canvas.name << " is described but not built";
            std::vector<std::string> buttons;
            CollectButtonPaths(canvas.elements, "", buttons);
            for (const std::string& path : buttons) {
                // Paths collected with an empty parent start with a slash, and the search is
                // relative to the canvas root, so the first character is dropped:
                // "/Header/CloseStore" is looked up as "Header/CloseStore". The failure message
                // keeps the slash, which joins the canvas name to the path.
                const engine::Transform* button = root->transform().Find(path.substr(1));
                EXPECT_TRUE(button != nullptr &&
                            button->gameObject().GetComponent<engine::Button>() != nullptr)
                    << canvas.name << path;
            }
        }
        for (const scene::UiPanel& panel : descriptions.panels) {
            const engine::GameObject* object = game.scene().Find(panel.name);
            ASSERT_NE(object, nullptr) << panel.name << " is listed but not built";
            std::vector<std::string> buttons;
            // Panel paths begin with the panel's own name, so they are looked up from the whole
            // scene and need no stripping.
            CollectButtonPaths(panel.elements, panel.name, buttons);
            for (const std::string& path : buttons) {
                const engine::GameObject* button = game.scene().Find(path);
                EXPECT_TRUE(button != nullptr && button->GetComponent<engine::Button>() != nullptr) << path;
            }
            for (const std::string& answer : {panel.answer.persian, panel.answer.english}) {
                // An empty answer means the panel has none in that language, so there is no button
                // to look for.
                if (answer.empty()) {
                    continue;
                }
                const engine::GameObject* button = game.scene().Find(answer);
                ASSERT_NE(button, nullptr) << panel.name << " answered by " << answer;
                EXPECT_NE(button->GetComponent<engine::Button>(), nullptr) << answer;
                // Finding a button is not enough: an answer name could resolve to a button
                // elsewhere in the scene, and pressing that would leave this panel open.
                EXPECT_TRUE(button->transform().IsChildOf(object->transform())) << answer;
            }
        }
    }
}

// With several panels open, the bot answers the one drawn on top: a button under another
// popup's backdrop would take no press, and the bot would wait on it for ever.
TEST(GameScene, TheBotAnswersTheTopmostOpenPanel) {
    ScriptedGame game(7u, "en");
    game.Play("advance 0.5");
    // Reads the open panels afresh on every call, so each SetActive below takes effect at once.
    // The answer is returned as a string by value, since the list of open panels is local to the
    // lambda.
    const auto answer = [&game] {
        const std::vector<OpenPanel> open = OpenPanels(game.session().runtime());
        const OpenPanel* topmost = TopmostAnswerable(open);
        return topmost != nullptr ? topmost->description->answer.english : std::string("(none)");
    };
    // Closes whatever a first launch may have opened, along with the panels used below, so that
    // the starting answer is "(none)" and later answers come only from panels the test opens
    // itself.
    for (const char* name : {"PopUpLanguage", "TutorialCharacter", "MoveTut", "AddedCoin", "SpinnerPanel"}) {
        game.scene().Find(name)->SetActive(false);
    }
    EXPECT_EQ(answer(), "(none)");
    // The wheel is opened before MoveTut and still has to be the answer, which shows that drawing
    // order decides and not the order of opening.
    game.scene().Find("SpinnerPanel")->SetActive(true);  // engagement canvas, over the popups'
    game.scene().Find("MoveTut")->SetActive(true);
    EXPECT_EQ(answer(), "SpinnerPanel/onClose");
    game.scene().Find("AddedCoin")->SetActive(true);  // the dialogs' canvas, over the wheel
    EXPECT_EQ(answer(), "closeRewardPopUp");
    // The panels have to be closed from the top down: the reward dialog lies over the wheel, so
    // the wheel's close button can be pressed only after it is gone. An empty error means both
    // clicks went through, leaving MoveTut, still open underneath, as the next answer.
    EXPECT_EQ(game.Play("click closeRewardPopUp\nadvance 0.5\nclick SpinnerPanel/onClose").error, "");
    EXPECT_EQ(answer(), "MoveTut/CloseTut");
    game.scene().Find("PopUpLanguage")->SetActive(true);  // above everything
    EXPECT_EQ(answer(), "onEnClick");
}

TEST(GameScene, TargetsTheMarketTheRunNames) {
    using Market = game::IabHelper::MarketType;
    // Each temporary game lives until the end of the whole comparison, so the component pointer is
    // still valid when IabMarket is read. The first game names no market and so pins the default.
    EXPECT_EQ(ScriptedGame().scene().FindObjectOfType<game::IabHelper>()->IabMarket, Market::CafeBazaar);
    EXPECT_EQ(ScriptedGame(7u, "", "Myket").scene().FindObjectOfType<game::IabHelper>()->IabMarket,
              Market::Myket);
    EXPECT_EQ(ScriptedGame(7u, "", "GooglePlay").scene().FindObjectOfType<game::IabHelper>()->IabMarket,
              Market::GooglePlay);
}

// Persian reads from the right: the coin counter and the settings button swap sides.
TEST(GameScene, MirrorsTheTopBarForPersian) {
    // Looks the object up in the given game's own scene. Two games are alive at once here, and the
    // static instances could not tell them apart.
    const auto centreX = [](ScriptedGame& game, const char* name) {
        return game.scene().Find(name)->GetComponent<engine::RectTransform>()->ScreenRect().center().x;
    };
    ScriptedGame english(7u, "en");
    ScriptedGame persian(7u, "fa");
    // The comparisons are strict and made on the centres in screen pixels, so an element left
    // standing in the middle fails for both languages.
    const float middle = kHeadlessScreenWidth / 2.0f;
    EXPECT_GT(centreX(english, "CoinsPanel"), middle);
    EXPECT_LT(centreX(english, "SettingButtonClick"), middle);
    EXPECT_LT(centreX(persian, "CoinsPanel"), middle);
    EXPECT_GT(centreX(persian, "SettingButtonClick"), middle);
}

// Whatever is shown on the HUD lies on the screen, inside the reference portrait.
TEST(GameScene, HudButtonsLieOnTheScreen) {
    ScriptedGame game(7u, "en");
    game.Play("advance 1");
    // Find returns a pointer, and [0] merely dereferences it; this is the one object found under
    // the name, not the first of a list.
    const engine::GameObject& hud = game.scene().Find("Canvas")[0];
    for (const engine::Button* button : hud.GetComponentsInChildren<engine::Button>()) {
        const engine::Rect rect = button->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        if (button->gameObject().name() == "ReplayButton" || button->gameObject().name() == "SkipButton") {
            continue;  // off the edge until play starts
        }
        // Touching the edge is allowed: a rectangle from 0 to the full screen width passes. All
        // four sides are checked separately, so a failure shows which side sticks out.
        EXPECT_GE(rect.min.x, 0.0f) << button->gameObject().name();
        EXPECT_GE(rect.min.y, 0.0f) << button->gameObject().name();
        EXPECT_LE(rect.max().x, kHeadlessScreenWidth) << button->gameObject().name();
        EXPECT_LE(rect.max().y, kHeadlessScreenHeight) << button->gameObject().name();
    }
}

}  // namespace
}  // namespace app
