/*
 * Runs an environment without the game around it and keeps what it asks for, so a test can act
 * first and read the requests back afterwards. The constructor works in a fixed order: physics,
 * then the hooks as a runtime service, then the environment in the scene. The hooks append
 * arguments to lists or raise counters, and the panel they attach below the environment writes its
 * calls as text, so order and values can both be compared.
 */
#pragma once
// A headless runtime with physics, one environment of skin 1, and hooks that record what the
// environment asks of the game. The start panel the hooks make is a fake that records its calls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Text.h"
#include "kit/EnvironmentController.h"
#include "kit/EnvironmentHooks.h"
#include "kit/Level.h"

namespace kit::test {

class FakeStartPanel final : public engine::Component, public StartPanel {
public:
    void Init(const Level& level) override {
        calls.push_back("Init " + std::to_string(level.Size().x) + "x" + std::to_string(level.Size().y));
    }
    void Init(const StartPanel& reference) override {
        // Addresses are compared, so a panel handed to itself is recorded differently from one set
        // up from another panel.
        calls.push_back(&reference == this ? "Init self" : "Init reference");
    }
    void ShowStartPanel() override { calls.emplace_back("Show"); }
    void FadeOut(float blendDuration) override {
        // std::to_string prints six decimals, so a duration of 0.5 is recorded as "FadeOut
        // 0.500000".
        calls.push_back("FadeOut " + std::to_string(blendDuration));
    }
    void Hide() override { calls.emplace_back("Hide"); }

    std::vector<std::string> calls;
};

class RecordingEnvironmentHooks final : public EnvironmentHooks {
public:
    // The panel becomes a child of the environment's own object, which is where PanelOf looks for
    // it.
    void CreateStartPanel(EnvironmentController& environment) override {
        environment.scene()
            .CreateGameObject("StartPanel", &environment.gameObject())
            .AddComponent<FakeStartPanel>();
    }
    void ShowTutorials() override { ++tutorials; }
    void SetTouchEnabled(bool enabled) override { touch.push_back(enabled); }
    void NextLevel() override { ++nextLevels; }
    void CollectCoins(int amount) override { credited.push_back(amount); }
    void ShowMultipliedCoinsVideo() override { ++multipliedVideos; }
    engine::Text& AddLabel(engine::GameObject& object) override {
        return object.AddComponent<engine::Text>();
    }
    void ShowPreLose(bool isTime) override { preLoses.push_back(isTime); }
    void HidePreLose() override { ++preLoseHides; }
    void PlayLoseVoice() override { ++loseVoices; }

    int CreditedTotal() const {
        int total = 0;
        for (int amount : credited) {
            total += amount;
        }
        return total;
    }

    int tutorials = 0;
    // Keeps every value in call order, so on, off, on stays three entries and a repeated request
    // is visible.
    std::vector<bool> touch;
    int nextLevels = 0;
    std::vector<int> credited;
    int multipliedVideos = 0;
    std::vector<bool> preLoses;
    int preLoseHides = 0;
    int loseVoices = 0;
};

class EnvironmentFixture : public ::testing::Test {
protected:
    EnvironmentFixture() {
        engine::PhysicsWorld::Install(runtime);
        // Add hands back the interface, and the downcast holds because the object just passed in
        // has that type. The services own it; this pointer only borrows it.
        hooks = &static_cast<RecordingEnvironmentHooks&>(
            runtime.services().Add<EnvironmentHooks>(std::make_unique<RecordingEnvironmentHooks>()));
        environment = &EnvironmentController::CreateObject(runtime.scene(), nullptr, 1);
    }

    static Level Sized(int columns, int rows, bool timeLimited = false) {
        Level level({columns, rows}, {}, {});
        level.TimerLimit = timeLimited;
        return level;
    }

    FakeStartPanel& PanelOf(const EnvironmentController& owner) {
        auto* panel = owner.gameObject().GetComponentInChildren<FakeStartPanel>(true);
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    engine::Runtime runtime;
    RecordingEnvironmentHooks* hooks = nullptr;
    EnvironmentController* environment = nullptr;
};

}  // namespace kit::test
