/*
 * Pins the timing and lifetime rules of routines run by a Runtime: on which frame each kind of
 * wait resumes, how an awaited child hands control back to its parent, and what ends a routine
 * early. Routines record the clock's frame number or a line of text as they get past a wait, and
 * FrameGuard shows when a coroutine frame is destroyed. A start runs the routine to its first wait
 * at once, so in a fresh runtime the first entry carries frame 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"

namespace engine {
namespace {

class Host : public Component {};

// Sets a flag when the routine's frame is destroyed: proves a stopped routine is really gone.
struct FrameGuard {
    bool& destroyed;
    ~FrameGuard() { destroyed = true; }
};

class Routines : public ::testing::Test {
protected:
    // Routines hold a reference to this vector, so it is declared before the runtime and destroyed
    // after it.
    std::vector<std::int64_t> resumedAt;  // frame numbers at which a routine noted progress
    Runtime runtime;
    GameObject& object = runtime.scene().CreateGameObject("host");
    Host& host = object.AddComponent<Host>();
};

Routine WaitThenNote(std::vector<std::int64_t>& notes, const Runtime& runtime, double seconds) {
    notes.push_back(runtime.clock().frameCount());
    co_await WaitSeconds(seconds);
    notes.push_back(runtime.clock().frameCount());
}

TEST_F(Routines, WaitSecondsResumesOnTheFrameTheTimeIsReached) {
    // 60 frames of 1/60 s add up to a hair under 1 s in binary: the wait must still end on
    // frame 60, not 61.
    host.StartRoutine(WaitThenNote(resumedAt, runtime, 1.0));
    // The frame time is left at the runtime's default of 1/60 s, so this makes 59 frames.
    runtime.advance(59.0 / 60.0);
    EXPECT_EQ(resumedAt, (std::vector<std::int64_t>{0}));
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(resumedAt, (std::vector<std::int64_t>{0, 60}));
}

TEST_F(Routines, WaitSecondsCountsScaledGameTimeAndFreezesInTheBackground) {
    runtime.SetFrameTime(0.1);
    runtime.clock().SetTimeScale(0.5);
    // A frame of 0.1 s at half speed moves game time by 0.05 s, so the 0.5 s wait needs ten
    // frames. Five run before the pause, the paused stretch adds neither time nor frames, four
    // more reach 0.45 s, and the last one ends the wait on frame 10.
    host.StartRoutine(WaitThenNote(resumedAt, runtime, 0.5));
    runtime.advance(0.5);  // 0.25 s of game time
    runtime.SetApplicationPaused(true);
    runtime.advance(5.0);  // nothing moves in the background
    EXPECT_EQ(runtime.clock().time(), 0.25);
    runtime.SetApplicationPaused(false);
    runtime.advance(0.4);
    ASSERT_EQ(resumedAt.size(), 1u);
    runtime.advance(0.1);
    EXPECT_EQ(resumedAt, (std::vector<std::int64_t>{0, 10}));
}

TEST_F(Routines, ZeroWaitAndNextFrameTakeExactlyOneFrame) {
    // The routine lambdas here take what they use as parameters and capture nothing. Parameters
    // are copied into the coroutine frame, but captures stay in the lambda object, which may be
    // gone when the routine resumes.
    auto twoSteps = [](std::vector<std::int64_t>& notes, const Runtime& r) -> Routine {
        co_await NextFrame();
        notes.push_back(r.clock().frameCount());
        co_await WaitSeconds(0.0);
        notes.push_back(r.clock().frameCount());
    };
    runtime.Frame(0.02);  // frame 1
    // Started after frame 1, so the first wait ends on frame 2. The zero wait still costs a frame
    // of its own and ends on frame 3.
    host.StartRoutine(twoSteps(resumedAt, runtime));
    runtime.advance(0.1);
    EXPECT_EQ(resumedAt, (std::vector<std::int64_t>{2, 3}));
}

TEST_F(Routines, WaitUntilChecksAtOnceThenEveryFrame) {
    bool open = true;
    auto waiter = [](bool& gate, std::vector<std::int64_t>& notes, const Runtime& r) -> Routine {
        co_await WaitUntil([&gate] { return gate; });
        notes.push_back(r.clock().frameCount());
        gate = false;
        co_await WaitUntil([&gate] { return gate; });
        notes.push_back(r.clock().frameCount());
    };
    // The gate is open at the start, so the first wait passes within this call and notes frame 0.
    // The routine then closes the gate, 0.1 s makes frames 1 to 6 with it shut, and it is found
    // open on frame 7.
    host.StartRoutine(waiter(open, resumedAt, runtime));
    runtime.advance(0.1);
    open = true;
    runtime.Frame(0.02);
    EXPECT_EQ(resumedAt, (std::vector<std::int64_t>{0, 7}));
}

// An outside operation, awaitable through the polling protocol.
struct Download {
    bool done = false;
    std::string body;
    bool Ready() const { return done; }
    std::string Result() const { return body; }
};

TEST_F(Routines, PolledOperationsYieldTheirResult) {
    Download download;
    std::string received;
    // The value of Result becomes the value of the await once Ready returns true. The test fills
    // in the download after the wait has begun, so the wait has to look at this very object and
    // not at a copy.
    auto fetch = [](Download& d, std::string& out) -> Routine { out = co_await d; };
    host.StartRoutine(fetch(download, received));
    runtime.advance(0.1);
    download.body = "config";
    download.done = true;
    runtime.Frame(0.02);
    EXPECT_EQ(received, "config");
}

Routine Child(std::vector<std::string>& journal, const Runtime& r, bool& destroyed) {
    FrameGuard guard{destroyed};
    journal.push_back("child starts " + std::to_string(r.clock().frameCount()));
    co_await WaitSeconds(0.04);
    journal.push_back("child ends " + std::to_string(r.clock().frameCount()));
}

Routine Parent(std::vector<std::string>& journal, const Runtime& r, bool& childDestroyed) {
    journal.push_back("parent starts");
    co_await Child(journal, r, childDestroyed);
    journal.push_back("parent resumes " + std::to_string(r.clock().frameCount()));
}

TEST_F(Routines, AnAwaitedChildRunsAtOnceAndTheParentResumesAsItEnds) {
    std::vector<std::string> journal;
    bool childDestroyed = false;
    host.StartRoutine(Parent(journal, runtime, childDestroyed));
    EXPECT_EQ(journal, (std::vector<std::string>{"parent starts", "child starts 0"}));
    runtime.advance(0.2);
    // Two frames of 1/60 s make 0.033 s and three make 0.05 s, so the 0.04 s wait ends on frame 3.
    // The parent resumes within that same frame, not one later.
    EXPECT_EQ(journal, (std::vector<std::string>{"parent starts", "child starts 0", "child ends 3",
                                                 "parent resumes 3"}));
    EXPECT_TRUE(childDestroyed);
    EXPECT_EQ(runtime.routines().Count(), 0);
}

TEST_F(Routines, StoppingTheOwnerEndsItsRoutinesAndTheirChildren) {
    struct Case {
        const char* how;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // each gets the objects of its own case as arguments.
        void (*stop)(Runtime&, GameObject&, Host&, RoutineHandle);
        bool endsBeforeFrameEnd;  // destroyed at once, or only at the end of the frame
    };
    const Case cases[] = {
        {"deactivate", [](Runtime&, GameObject& o, Host&, RoutineHandle) { o.SetActive(false); }, true},
        {"stop handle", [](Runtime&, GameObject&, Host& h, RoutineHandle r) { h.StopRoutine(r); }, true},
        {"stop all", [](Runtime&, GameObject&, Host& h, RoutineHandle) { h.StopAllRoutines(); }, true},
        {"destroy", [](Runtime& rt, GameObject& o, Host&, RoutineHandle) { rt.scene().Destroy(o); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Runtime rt;
        GameObject& owner = rt.scene().CreateGameObject("owner");
        Host& h = owner.AddComponent<Host>();
        // In the "destroy" case the owner is gone after the frames below, and using the plain
        // reference would then be undefined. This Ref tells whether the object still exists.
        const Ref<GameObject> ownerRef = owner;
        std::vector<std::string> journal;
        bool childDestroyed = false;
        const RoutineHandle handle = h.StartRoutine(Parent(journal, rt, childDestroyed));
        ASSERT_TRUE(rt.routines().IsRunning(handle));
        c.stop(rt, owner, h, handle);
        EXPECT_EQ(childDestroyed, c.endsBeforeFrameEnd);
        rt.advance(0.2);
        EXPECT_TRUE(childDestroyed);
        EXPECT_FALSE(rt.routines().IsRunning(handle));
        // The two entries are the ones written before the child's wait: "parent starts" and "child
        // starts 0".
        EXPECT_EQ(journal.size(), 2u);  // never resumed
        if (ownerRef) {
            owner.SetActive(true);  // reactivation does not bring routines back
            rt.advance(0.2);
            EXPECT_EQ(journal.size(), 2u);
        }
    }
}

TEST_F(Routines, ARoutineMayStopItselfOrDeactivateItsOwner) {
    bool destroyed = false;
    RoutineHandle self;
    auto selfStopper = [](Host& h, RoutineHandle& me, bool& gone) -> Routine {
        FrameGuard guard{gone};
        co_await NextFrame();
        // A coroutine may not be destroyed while its body is executing, so this stop can only
        // destroy the frame once the routine has suspended. The deactivation on the next line then
        // hits a routine that is already being stopped.
        h.StopRoutine(me);
        h.gameObject().SetActive(false);
        co_await NextFrame();
    };
    // The handle is assigned only when StartRoutine returns. The routine waits for a frame before
    // reading it, so by then it holds the right value.
    self = host.StartRoutine(selfStopper(host, self, destroyed));
    runtime.Frame(0.02);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(runtime.routines().Count(), 0);
}

TEST_F(Routines, ExceptionsAreLoggedAndEndOnlyTheirRoutine) {
    CaptureLog log;
    auto thrower = []() -> Routine {
        // Waiting first makes the exception surface while the runtime is stepping routines, not
        // inside the StartRoutine call.
        co_await NextFrame();
        throw std::runtime_error("lost the server");
    };
    auto catcher = [](std::string& caught) -> Routine {
        auto failingChild = []() -> Routine {
            co_await NextFrame();
            throw std::runtime_error("child failed");
        };
        try {
            // An exception that leaves the child is rethrown here in the parent. As it is caught,
            // it never reaches the log, and the count of errors below stays at 1.
            co_await failingChild();
        } catch (const std::exception& error) {
            caught = error.what();
        }
    };
    std::string caught;
    const RoutineHandle failing = host.StartRoutine(thrower());
    host.StartRoutine(WaitThenNote(resumedAt, runtime, 0.1));
    host.StartRoutine(catcher(caught));
    runtime.advance(0.2);
    EXPECT_FALSE(runtime.routines().IsRunning(failing));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "lost the server"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(caught, "child failed");
    // Both notes were made, so the failure of one routine did not disturb another on the same
    // host.
    EXPECT_EQ(resumedAt.size(), 2u);
}

TEST_F(Routines, AnInactiveObjectCannotStartOne) {
    CaptureLog log;
    object.SetActive(false);
    const RoutineHandle handle = host.StartRoutine(WaitThenNote(resumedAt, runtime, 0.1));
    EXPECT_TRUE(handle.IsEmpty());
    // The body did not run at all: its first statement would have added a note even before the
    // wait.
    EXPECT_TRUE(resumedAt.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
}

}  // namespace
}  // namespace engine
