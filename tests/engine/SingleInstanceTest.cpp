/*
 * Checks when the class-wide pointer of a SingleInstance component is set and cleared, through
 * waking, destruction and scene loads, and which values StaticResets puts back on a scene reload
 * and on a new run. Lamp exposes the inherited pointer and journals what it sees there, so the
 * order of the steps can be tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SingleInstance.h"
#include "engine/StaticResets.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Notes what its own Awake and OnDestroy see through the class-wide pointer.
class Lamp : public SingleInstance<Lamp> {
public:
    // A reference to the inherited pointer, not a copy, so a read through it gives the current
    // value.
    static inline Lamp*& Instance = singleInstance_;

    explicit Lamp(Journal& journal) : journal_(journal) {}

protected:
    void Awake() override {
        journal_.push_back(Instance == this ? "Awake sees itself" : "Awake sees another");
    }
    void OnDestroy() override {
        journal_.push_back(Instance == this ? "OnDestroy sees itself" : "OnDestroy sees another");
    }

private:
    Journal& journal_;
};

constexpr double kFrame = 0.02;

TEST(SingleInstance, IsSetBeforeItsAwakeAndClearedOnlyAfterItsOnDestroy) {
    Journal journal;
    {
        Runtime runtime;
        Lamp& lamp = runtime.scene().CreateGameObject("lamp").AddComponent<Lamp>(journal);
        EXPECT_EQ(Lamp::Instance, &lamp);
        runtime.scene().Destroy(lamp.gameObject());
        runtime.Frame(kFrame);
        EXPECT_EQ(Lamp::Instance, nullptr);
    }
    EXPECT_EQ(journal, (Journal{"Awake sees itself", "OnDestroy sees itself"}));
}

TEST(SingleInstance, WaitsForAnInactiveObjectToWake) {
    Journal journal;
    Runtime runtime;
    GameObject& object = runtime.scene().CreateGameObject("lamp");
    object.SetActive(false);
    // Awake does not run while the object is inactive, so the pointer stays null until SetActive
    // wakes the component.
    Lamp& lamp = object.AddComponent<Lamp>(journal);
    EXPECT_EQ(Lamp::Instance, nullptr);
    object.SetActive(true);
    EXPECT_EQ(Lamp::Instance, &lamp);
}

TEST(SingleInstance, TheOlderOnesDestructionLeavesTheNewerInPlace) {
    Journal journal;
    Runtime runtime;
    Lamp& older = runtime.scene().CreateGameObject("older").AddComponent<Lamp>(journal);
    Lamp& newer = runtime.scene().CreateGameObject("newer").AddComponent<Lamp>(journal);
    ASSERT_EQ(Lamp::Instance, &newer);
    // The newer lamp took the pointer over when it awoke. The older one may therefore clear the
    // pointer only if it still names itself, or this would wipe out the newer lamp.
    runtime.scene().Destroy(older.gameObject());
    runtime.Frame(kFrame);
    EXPECT_EQ(Lamp::Instance, &newer);
    EXPECT_EQ(journal.back(), "OnDestroy sees another");
}

TEST(SingleInstance, ASceneLoadForgetsItBeforeTheNextSceneIsBuilt) {
    Journal journal;
    Runtime runtime;
    const Lamp* seenByBuilder = nullptr;
    int builds = 0;
    runtime.scenes().Register("Game", [&](Scene& scene) {
        seenByBuilder = Lamp::Instance;
        // Only the first build creates a lamp. After the reload a pointer that is not null could
        // only be left over from the old scene.
        if (builds++ == 0) {
            scene.CreateGameObject("lamp").AddComponent<Lamp>(journal);
        }
    });
    runtime.scenes().LoadScene("Game");
    ASSERT_NE(Lamp::Instance, nullptr);
    runtime.scenes().ReloadScene();
    EXPECT_EQ(seenByBuilder, nullptr);
    EXPECT_EQ(Lamp::Instance, nullptr);
}

bool runFlag = false;
bool sceneFlag = false;
// Registered during static initialization, so it is in place before the first test runs.
const StaticResets::Registration kRunFlagReset([] { runFlag = false; }, StaticResets::Lifetime::Run);

TEST(StaticResets, RunValuesSurviveASceneReloadAndStartOverWithANewRun) {
    Runtime runtime;
    // Registered without a lifetime, the reset runs on a scene load, unlike the one above with
    // Lifetime::Run.
    StaticResets::Register([] { sceneFlag = false; });
    runtime.scenes().Register("Game", [](Scene&) {});
    runtime.scenes().LoadScene("Game");
    runFlag = true;
    sceneFlag = true;

    runtime.scenes().ReloadScene();
    EXPECT_TRUE(runFlag) << "a run value outlives the scene";
    EXPECT_FALSE(sceneFlag);

    StaticResets::RunAllForNewRun();
    EXPECT_FALSE(runFlag);
}

}  // namespace
}  // namespace engine
