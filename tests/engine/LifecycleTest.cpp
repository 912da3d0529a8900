/*
 * Pins down the order in which components get their entry points as objects are created, switched
 * on and off, paused, destroyed and reloaded. Recorder components write "name:Event" lines into a
 * shared journal, tests add marker lines of their own between calls, and the whole journal is
 * compared with the expected one. Most situations are rows of one table run by a single
 * parameterised test; spawning, scene loading and a throwing Update have separate tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/StaticResets.h"

namespace engine {
namespace {

using testing::Recorder;
using Journal = std::vector<std::string>;

// Adds a Recorder to another object from its own Update, once.
class Spawner : public Component {
public:
    explicit Spawner(Journal& journal) : journal_(journal) {}

protected:
    // The two markers stand on either side of AddComponent, so whatever the new component writes
    // between them ran inside that call. Without the flag each further frame would add another
    // "late".
    void Update() override {
        if (!spawned_) {
            spawned_ = true;
            journal_.push_back("spawn");
            gameObject().AddComponent<Recorder>(journal_, "late");
            journal_.push_back("spawned");
        }
    }

private:
    // Held by reference, so the journal must live longer than the component.
    Journal& journal_;
    bool spawned_ = false;
};

// Adds up over scene loads, so a test that reads it sets it to zero first.
int resetCalls = 0;
void CountReset() {
    ++resetCalls;
}

struct LifecycleCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // Builds and drives the scene; the journal is cleared right before `act`.
    std::function<void(Runtime&, Journal&)> arrange;
    std::function<void(Runtime&, Journal&)> act;
    // Everything `act` causes, in order and with nothing left out; an empty list means that no
    // entry point may be called.
    Journal expected;
};

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

// Frames as long as the fixed step: every frame runs exactly one FixedUpdate before Update.
constexpr double kFrame = 0.02;

// The `arrange` of cases that start from an empty scene.
void Nothing(Runtime&, Journal&) {}

// The object must exist, as the result of Find is dereferenced unchecked. Inactive objects are
// found too, which the cases that reactivate a parent depend on.
GameObject& Object(Runtime& runtime, const char* name) {
    return *runtime.scene().Find(name);
}

const LifecycleCase kCases[] = {
    {"CreatedActive",
     Nothing,
     [](Runtime& r, Journal& j) {
         r.scene().CreateGameObject("a").AddComponent<Recorder>(j, "a");
         // Awake and OnEnable come before this marker, inside AddComponent; Start waits for the
         // first frame and is not repeated in the second.
         j.push_back("added");
         r.Frame(kFrame);
         r.Frame(kFrame);
     },
     {"a:Awake", "a:OnEnable", "added", "a:Start", "a:FixedUpdate", "a:Update", "a:FixedUpdate", "a:Update"}},
    {"CreatedInactiveWakesOnActivation",
     Nothing,
     [](Runtime& r, Journal& j) {
         GameObject& a = r.scene().CreateGameObject("a");
         // Switched off before the component is added, or Awake would run at once. The frame that
         // follows writes nothing.
         a.SetActive(false);
         a.AddComponent<Recorder>(j, "a");
         r.Frame(kFrame);
         j.push_back("activate");
         a.SetActive(true);
         r.Frame(kFrame);
     },
     {"activate", "a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update"}},
    {"ParentDeactivationDisablesChildAndReactivationDoesNotRestart",
     [](Runtime& r, Journal& j) {
         GameObject& parent = r.scene().CreateGameObject("parent");
         r.scene().CreateGameObject("child", &parent).AddComponent<Recorder>(j, "child");
         r.Frame(kFrame);
     },
     [](Runtime& r, Journal& j) {
         // Only the parent is switched, yet the child's component is disabled and later enabled
         // with it. Awake and Start are not called a second time.
         Object(r, "parent").SetActive(false);
         r.Frame(kFrame);
         j.push_back("reactivate");
         Object(r, "parent").SetActive(true);
         r.Frame(kFrame);
     },
     {"child:OnDisable", "reactivate", "child:OnEnable", "child:FixedUpdate", "child:Update"}},
    {"InactiveChildStaysAsleepWhenParentActivates",
     [](Runtime& r, Journal& j) {
         GameObject& parent = r.scene().CreateGameObject("parent");
         parent.SetActive(false);
         GameObject& child = r.scene().CreateGameObject("child", &parent);
         // The child is switched off in its own right as well, so activating the parent is not
         // enough to wake it.
         child.SetActive(false);
         child.AddComponent<Recorder>(j, "child");
     },
     [](Runtime& r, Journal&) {
         Object(r, "parent").SetActive(true);
         r.Frame(kFrame);
     },
     {}},
    {"DisabledComponentSkipsUpdateUntilEnabled",
     [](Runtime& r, Journal& j) {
         r.scene().CreateGameObject("a").AddComponent<Recorder>(j, "a");
         r.Frame(kFrame);
     },
     [](Runtime& r, Journal& j) {
         Recorder& a = *Object(r, "a").GetComponent<Recorder>();
         a.SetEnabled(false);
         // Writes nothing, as a disabled component gets neither FixedUpdate nor Update.
         r.Frame(kFrame);
         a.SetEnabled(true);
         r.Frame(kFrame);
         (void)j;
     },
     {"a:OnDisable", "a:OnEnable", "a:FixedUpdate", "a:Update"}},
    {"DestroyTakesEffectAtTheEndOfTheFrame",
     [](Runtime& r, Journal& j) {
         GameObject& parent = r.scene().CreateGameObject("parent");
         parent.AddComponent<Recorder>(j, "parent");
         r.scene().CreateGameObject("child", &parent).AddComponent<Recorder>(j, "child");
         r.Frame(kFrame);
     },
     [](Runtime& r, Journal& j) {
         // The objects still live through the whole next frame. At its end both components get
         // OnDisable before either gets OnDestroy, parent first, and the second frame finds
         // nothing left to run.
         r.scene().Destroy(Object(r, "parent"));
         j.push_back("destroy called");
         r.Frame(kFrame);
         r.Frame(kFrame);
         j.push_back(r.scene().Find("child") == nullptr ? "gone" : "still there");
     },
     {"destroy called", "parent:FixedUpdate", "child:FixedUpdate", "parent:Update", "child:Update",
      "parent:OnDisable", "child:OnDisable", "parent:OnDestroy", "child:OnDestroy", "gone"}},
    {"DestroyingANeverActiveObjectCallsNothing",
     [](Runtime& r, Journal& j) {
         GameObject& a = r.scene().CreateGameObject("a");
         // The component never gets Awake, so its removal calls neither OnDisable nor OnDestroy.
         a.SetActive(false);
         a.AddComponent<Recorder>(j, "a");
     },
     [](Runtime& r, Journal&) {
         r.scene().Destroy(Object(r, "a"));
         r.Frame(kFrame);
     },
     {}},
    {"DestroyingOneComponentLeavesTheOthers",
     [](Runtime& r, Journal& j) {
         GameObject& a = r.scene().CreateGameObject("a");
         a.AddComponent<Recorder>(j, "first");
         a.AddComponent<Recorder>(j, "second");
         r.Frame(kFrame);
     },
     [](Runtime& r, Journal&) {
         // GetComponent gives the one added first, "first". It too runs one more frame before it
         // goes, while "second" carries on in the frame after.
         r.scene().Destroy(*Object(r, "a").GetComponent<Recorder>());
         r.Frame(kFrame);
         r.Frame(kFrame);
     },
     {"first:FixedUpdate", "second:FixedUpdate", "first:Update", "second:Update", "first:OnDisable",
      "first:OnDestroy", "second:FixedUpdate", "second:Update"}},
    {"AddedDuringPlayWakesAtOnceAndStartsNextFrame",
     [](Runtime& r, Journal& j) {
         // The component spawned during Update has had Awake and OnEnable by the end of `arrange`,
         // but not Start, which is left for the frame in `act`.
         r.scene().CreateGameObject("a").AddComponent<Spawner>(j);
         r.Frame(kFrame);  // spawns
     },
     [](Runtime& r, Journal&) { r.Frame(kFrame); },
     {"late:Start", "late:FixedUpdate", "late:Update"}},
    {"ApplicationPauseReachesActiveComponents",
     [](Runtime& r, Journal& j) {
         r.scene().CreateGameObject("a").AddComponent<Recorder>(j, "a");
         GameObject& b = r.scene().CreateGameObject("b");
         b.AddComponent<Recorder>(j, "b");
         // "b" was awake and enabled until now; being inactive, it hears of neither the pause nor
         // the resume.
         b.SetActive(false);
         r.Frame(kFrame);
     },
     [](Runtime& r, Journal&) {
         r.SetApplicationPaused(true);
         // A paused frame runs neither FixedUpdate nor Update, so nothing stands between Pause and
         // Resume.
         r.Frame(kFrame);
         r.SetApplicationPaused(false);
     },
     {"a:Pause", "a:Resume"}},
};

TEST_P(Lifecycle, EntryPointsArriveInOrder) {
    const LifecycleCase& c = GetParam();
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    c.arrange(runtime, journal);
    // Drops what `arrange` wrote, so that `expected` lists only the effects of `act`.
    journal.clear();
    c.act(runtime, journal);
    EXPECT_EQ(journal, c.expected);
}

// Names each test after its case instead of its index, as in
// Scene/Lifecycle.EntryPointsArriveInOrder/CreatedActive.
INSTANTIATE_TEST_SUITE_P(Scene, Lifecycle, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Lifecycle, SpawnedComponentWakesInsideTheCallThatAddsIt) {
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    runtime.scene().CreateGameObject("a").AddComponent<Spawner>(journal);
    runtime.Frame(kFrame);
    EXPECT_EQ(journal, (Journal{"spawn", "late:Awake", "late:OnEnable", "spawned"}));
}

TEST(Lifecycle, SceneLoadTearsDownRunsResetsThenBuilds) {
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    resetCalls = 0;
    StaticResets::Register(CountReset);
    StaticResets::Register(CountReset);  // registering twice runs it once
    runtime.scenes().Register("Game", [&journal](Scene& scene) {
        // Records how many resets had run before this build. Each load adds one, so the reload
        // writes "build:2"; were the double registration run twice, it would write "build:4".
        journal.push_back("build:" + std::to_string(resetCalls));
        scene.CreateGameObject("a").AddComponent<Recorder>(journal, "a");
    });
    runtime.scenes().LoadScene("Game");
    runtime.Frame(kFrame);
    journal.clear();

    // Asked for during a frame (before Update): the frame finishes first.
    bool reloaded = false;
    runtime.AddSystem(FramePhase::BeforeUpdate, 0, "reload", [&] {
        if (!reloaded) {
            reloaded = true;
            runtime.scenes().ReloadScene();
        }
    });
    runtime.Frame(kFrame);

    // The old scene gets its Update after the reload was asked for, and only then is torn down.
    // The new component wakes within the same frame, but its Start is left for a later one.
    EXPECT_EQ(journal, (Journal{"a:FixedUpdate", "a:Update", "a:OnDisable", "a:OnDestroy", "build:2",
                                "a:Awake", "a:OnEnable"}));
    EXPECT_EQ(runtime.scene().ObjectCount(), 1);
}

TEST(Lifecycle, LoadingAnUnknownSceneKeepsTheCurrentOne) {
    CaptureLog log;
    Runtime runtime;
    runtime.scene().CreateGameObject("keep");
    runtime.scenes().LoadScene("Nowhere");
    EXPECT_NE(runtime.scene().Find("keep"), nullptr);
    // The error is in the log as soon as LoadScene returns, with no frame run.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
}

TEST(Lifecycle, AThrowingUpdateIsLoggedAndTheOthersStillRun) {
    CaptureLog log;
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    GameObject& a = runtime.scene().CreateGameObject("a");
    // Added before "good", so the exception comes before the other component's turn in the frame.
    a.AddComponent<Recorder>(journal, "bad").throwInUpdate = true;
    a.AddComponent<Recorder>(journal, "good");
    runtime.Frame(kFrame);
    runtime.Frame(kFrame);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "good:Update"), 2);
    // One error for each of the two frames: a component that threw is still updated in the next
    // frame.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken update"));
}

}  // namespace
}  // namespace engine
