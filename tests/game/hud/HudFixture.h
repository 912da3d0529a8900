#pragma once
// The real "Game" scene for the HUD and lose-flow tests (support/TestGameSession.h), with the
// game controller disabled so that its start-up does not run: the test sets levels up itself,
// through the level controller's start-screen path, as start-up does, on the lot start-up would
// build. The voices are short clips named "pay", "welcome" and "lose", and every play reaches
// the recording audio backend. A language change really reloads the scene; every build is
// counted.
//
//     Play(MoveLevel(20));
//     EXPECT_EQ(Label(target->MoveValue), "20");

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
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
#include "kit/Level.h"
#include "kit/PrefsSettings.h"
#include "kit/UIController.h"
#include "platform/LanguageType.h"
#include "scene/GameScene.h"
#include "support/TestGameSession.h"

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
        : audio_(static_cast<engine::HeadlessAudioBackend&>(runtime_.services().Add<engine::AudioBackend>(
              std::make_unique<engine::HeadlessAudioBackend>(runtime_.clock())))) {
        session_.SetAfterBuild([this](engine::Scene& scene) { AfterBuild(scene); });
        session_.Start();
    }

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

    engine::CaptureLog log_;
    support::TestGameSession session_;
    engine::Runtime& runtime_ = session_.runtime();
    doubles::InMemoryPreferencesStore& preferences_ = session_.preferences();
    doubles::InMemorySaveDataStore& saveData_ = session_.saveData();
    kit::PrefsSettings& settings_ = session_.settings();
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
    void AfterBuild(engine::Scene& scene) {
        ++builds_;
        controller = GameController::instance;
        controller->SetEnabled(false);
        // What the disabled start-up would have built: the lot of the selected skin.
        LevelController::Init();
        levelController = LevelController::instance;
        target = Targetpanel::Instance;
        lose = LoseEvent::Instance;
        hud = GameUIController::instance;
        shop = scene.FindObjectOfType<ExtraLimit>(true);
        noCoinPopup = shop->PopUpNoCoin;
        languagePopup = controller->PopUpLanguage->GetComponent<langSetting>();
        exitPopup = controller->ExitPopUp->GetComponent<ExitPopUp>();
        tutorialCharacter = TutorialHandler::instance->TutorialCharacter;

        Sound& sound = *scene.FindObjectOfType<Sound>();
        sound.PayVoice = std::make_shared<engine::AudioClip>("pay", "pay.ogg", 1.0);
        sound.WelcomVoice = std::make_shared<engine::AudioClip>("welcome", "welcome.ogg", 1.0);
        sound.LoseVoice = std::make_shared<engine::AudioClip>("lose", "lose.ogg", 1.0);
    }
};

}  // namespace game::testing
