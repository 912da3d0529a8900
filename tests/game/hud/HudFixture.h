#pragma once
// A small headless "Game" scene for the HUD and lose-flow tests: the game controller on
// in-memory stores (disabled, so its start-up does not run), the level controller with a lot
// environment, the touch handler, the voices and the kit's button sound on the recording audio backend, and
// the HUD pieces with the scene objects their fields name (the lose popup and the dialogs built
// from the real scene's descriptions). The scene is registered as "Game", so a language
// change really reloads it; every reload builds it again and counts the builds.
//
// Levels are set up through the level controller's start-screen path, as start-up does:
//
//     Play(MoveLevel(20));
//     EXPECT_EQ(Label(target->MoveValue), "20");

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "doubles/InMemoryPreferencesStore.h"
#include "doubles/InMemorySaveDataStore.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AppodealRewarded.h"
#include "game/core/GameController.h"
#include "game/engagement/NotificationHelper.h"
#include "game/level/EnvironmentHooksImpl.h"
#include "game/level/ExtraLimit.h"
#include "game/level/LevelController.h"
#include "game/level/LoseEvent.h"
#include "game/level/Targetpanel.h"
#include "game/level/TutorialHandler.h"
#include "game/level/UITouchHandler.h"
#include "game/level/noCoin.h"
#include "game/ui/ExitPopUp.h"
#include "game/ui/GameUIController.h"
#include "game/ui/MirelText.h"
#include "game/ui/Sound.h"
#include "game/ui/langSetting.h"
#include "kit/EnvironmentController.h"
#include "kit/GameAudioController.h"
#include "kit/Level.h"
#include "kit/PrefsSettings.h"
#include "kit/UIController.h"
#include "platform/LanguageType.h"
#include "scene/GameScenePopups.h"
#include "scene/UiBuilder.h"
#include "scene/UiHandlers.h"
#include "scene/UiLibrary.h"

namespace game::testing {

inline kit::Level MoveLevel(int moves) {
    kit::Level level({4, 6}, {}, {});
    level.MoveLimit = true;
    level.CountMoveLimit = moves;
    return level;
}

inline kit::Level TimeLevel(int seconds) {
    kit::Level level({4, 6}, {}, {});
    level.TimerLimit = true;
    level.LimitTimeSecound = seconds;
    return level;
}

class HudFixture : public ::testing::Test {
protected:
    HudFixture()
        : settings_(preferences_, kit::PrefsSettings::BuiltInInitialValues()),
          clips_(engine::ClipLibrary::Load(ZELBAR_ASSETS_DIR "/audio/clips.json")),
          audio_(static_cast<engine::HeadlessAudioBackend&>(runtime_.services().Add<engine::AudioBackend>(
              std::make_unique<engine::HeadlessAudioBackend>(runtime_.clock())))) {
        runtime_.services().Add<kit::UIControllerHooks>(std::make_unique<GameUIControllerHooks>());
        runtime_.services().Add<kit::EnvironmentHooks>(std::make_unique<EnvironmentHooksImpl>());
        runtime_.scenes().Register("Game", [this](engine::Scene& scene) { Build(scene); });
        runtime_.scenes().LoadScene("Game");
        runtime_.advance(runtime_.frameTime());  // first frames: the voices take their source
    }

    ~HudFixture() override { runtime_.scenes().Shutdown(); }

    // [Set-up]
    void Play(const kit::Level& level) {
        level_ = level;
        LevelController::InitLevelWithLogo(level_);
    }
    void SetLanguage(platform::LanguageType language) { controller->SetLanguage(language); }
    void SetCoins(int coins) { settings_.SetInt(kit::PrefsSettings::Key::CoinsCountID, coins); }

    // [Reading the scene]
    // The text last written into the first bilingual label at or below `object`.
    static std::string Label(const engine::GameObject* object) {
        const MirelText* label =
            object != nullptr ? object->GetComponentInChildren<MirelText>(true) : nullptr;
        return label != nullptr ? label->storedText() : "<no label>";
    }
    static bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeSelf(); }
    // One-shot clips played so far (voices and button sounds), by clip name.
    std::vector<std::string> Plays() const {
        std::vector<std::string> names;
        for (const engine::PlayRecord& play : audio_.plays()) {
            if (play.oneShot) {
                names.push_back(play.clip);
            }
        }
        return names;
    }
    int PlaysOf(const std::string& clip) const {
        int count = 0;
        for (const std::string& name : Plays()) {
            count += name == clip ? 1 : 0;
        }
        return count;
    }

    engine::CaptureLog log_;  // also keeps the lines of pieces this scene leaves out off the console
    doubles::InMemoryPreferencesStore preferences_;
    doubles::InMemorySaveDataStore saveData_;
    kit::PrefsSettings settings_;
    engine::ClipLibrary clips_;
    scene::UiLibrary ui_{ZELBAR_ASSETS_DIR "/ui"};
    engine::Runtime runtime_;
    engine::HeadlessAudioBackend& audio_;
    kit::Level level_;
    int builds_ = 0;

    GameController* controller = nullptr;
    LevelController* levelController = nullptr;
    Targetpanel* target = nullptr;
    LoseEvent* lose = nullptr;
    ExtraLimit* shop = nullptr;
    engine::GameObject* noCoinPopup = nullptr;
    GameUIController* hud = nullptr;
    langSetting* languagePopup = nullptr;
    ExitPopUp* exitPopup = nullptr;
    engine::GameObject* tutorialCharacter = nullptr;

private:
    engine::GameObject& Object(engine::Scene& scene, const std::string& name, engine::GameObject* parent) {
        return engine::CreateUIObject(scene, name, parent).gameObject();
    }
    // An object with a bilingual label on it.
    engine::GameObject& Labelled(engine::Scene& scene, const std::string& name, engine::GameObject* parent) {
        engine::GameObject& object = Object(scene, name, parent);
        object.AddComponent<MirelText>();
        return object;
    }
    engine::Button& ButtonObject(engine::Scene& scene, const std::string& name, engine::GameObject* parent) {
        engine::GameObject& object = Object(scene, name, parent);
        object.AddComponent<engine::Image>();
        return object.AddComponent<engine::Button>();
    }

    void Build(engine::Scene& scene) {
        ++builds_;
        GameController::UseServices(GameServices{preferences_, saveData_, settings_});
        controller = &scene.CreateGameObject("GameController").AddComponent<GameController>();
        controller->SetEnabled(false);
        levelController = &scene.CreateGameObject("LevelController").AddComponent<LevelController>();
        scene.CreateGameObject("UITouchHandler").AddComponent<UITouchHandler>();
        scene.CreateGameObject("AppodealRewarded").AddComponent<AppodealRewarded>();
        scene.CreateGameObject("NotificationHelper").AddComponent<NotificationHelper>();

        Sound& sound = scene.CreateGameObject("Sound").AddComponent<Sound>();
        sound.saveData = &saveData_;
        sound.PayVoice = std::make_shared<engine::AudioClip>("pay", "pay.ogg", 1.0);
        sound.WelcomVoice = std::make_shared<engine::AudioClip>("welcome", "welcome.ogg", 1.0);
        sound.LoseVoice = std::make_shared<engine::AudioClip>("lose", "lose.ogg", 1.0);
        scene.CreateGameObject("GameAudio")
            .AddComponent<kit::GameAudioController>()
            .Setup(&clips_, &settings_);

        engine::GameObject& tutorial = scene.CreateGameObject("TutorialHandler");
        TutorialHandler& handler = tutorial.AddComponent<TutorialHandler>();
        tutorialCharacter = &scene.CreateGameObject("TutorialCharacter");
        tutorialCharacter->SetActive(false);
        handler.TutorialCharacter = tutorialCharacter;

        // The lot's environment, with its lose entry and the start panel the game puts under it.
        LevelController::Environment = &kit::EnvironmentController::CreateObject(scene, nullptr, 0);

        engine::GameObject& canvas = Object(scene, "Canvas", nullptr);
        canvas.AddComponent<engine::Canvas>();

        // The limit display.
        engine::GameObject& panel = Object(scene, "Targetpanel", &canvas);
        panel.AddComponent<engine::Image>();
        panel.AddComponent<engine::Animator>();
        target = &panel.AddComponent<Targetpanel>();
        target->TimeValue = &Labelled(scene, "TimeValue", &panel);
        target->MoveValue = &Labelled(scene, "MoveValue", &panel);
        target->TimeIcon = &Object(scene, "TimeIcon", &panel);
        target->MoveIcon = &Object(scene, "MoveIcon", &panel);

        // The HUD.
        engine::GameObject& hudObject = Object(scene, "GameUIController", &canvas);
        hud = &hudObject.AddComponent<GameUIController>();
        hudObject.AddComponent<kit::UIController>();
        hud->safeAreaPanel = &engine::CreateUIObject(scene, "SafeArea", &hudObject);
        hud->EnvTuto = &Object(scene, "EnvTuto", &hudObject);
        hud->replayButton = &ButtonObject(scene, "ReplayButton", &hudObject);
        hud->skipButton = &ButtonObject(scene, "SkipButton", &hudObject);
        hud->skipButton->onClick().AddListener([this] { hud->SkipButton(); });
        hud->FreeCoinBtn = &ButtonObject(scene, "WatchVideo", &hudObject);
        hud->FreeCoinBtn->gameObject().AddComponent<engine::Animator>();
        hud->ExtraLimitButton = &Object(scene, "ExtraLimitButton", &hudObject);
        hud->levelText = Labelled(scene, "LevelText", &hudObject).GetComponent<MirelText>();
        hud->coinsAmountText = Labelled(scene, "CoinsText", &hudObject).GetComponent<MirelText>();
        hud->devPanel = &engine::CreateUIObject(scene, "DevPanel", &hudObject);

        // The lose popup, the two dialogs and the HUD's popups (the limit shop with its
        // not-enough-coins popup, the gift code, coins added, no connection), all closed, from
        // the descriptions and handlers the real scene builds them from.
        lose = &scene.CreateGameObject("LoseEvent").AddComponent<LoseEvent>();
        scene::UiHandlers handlers;
        scene::AddLosePopupHandlers(handlers, *lose);
        scene::AddDialogHandlers(handlers);
        scene::AddHudPopupHandlers(handlers, *hud);
        scene::UiBuilder popups(scene, ui_, handlers,
                                controller->Language() == platform::LanguageType::Persian);
        for (const char* popup : {"LoseObject", "PopUpLanguage", "ExitPopUp"}) {
            popups.BuildPanel(popup, canvas);
        }
        popups.BuildPanelsOn("Canvas", canvas);
        scene::WireLosePopup(popups, *lose);
        scene::WireDialogs(popups, *controller);
        languagePopup = controller->PopUpLanguage->GetComponent<langSetting>();
        exitPopup = controller->ExitPopUp->GetComponent<ExitPopUp>();
        shop = scene::WireExtraLimitShop(popups);
        noCoinPopup = shop->PopUpNoCoin;
        scene::WireHudPopups(popups, *hud);
    }
};

}  // namespace game::testing
