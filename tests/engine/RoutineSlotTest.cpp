/*
 * Exercises a slot that holds at most one routine, and the CancelIf wrapper that cuts an awaited
 * step short. The fixture steps a Runtime in frames of 0.1 s while routines write their ticks, and
 * the end of their coroutine frame, into a journal whose order the tests compare. Starting a
 * routine runs it up to its first wait within the call, so entries appear before the first frame
 * has run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/RoutineSlot.h"
#include "engine/Runtime.h"

namespace engine {
namespace {

class Host : public Component {};

using Journal = std::vector<std::string>;

// Notes every tick and, through its frame's last local, that its frame is gone.
struct Gone {
    Journal& journal;
    std::string name;
    ~Gone() { journal.push_back(name + " gone"); }
};

Routine Ticker(Journal& journal, std::string name) {
    // The destructor runs both when the loop finishes and when the coroutine is destroyed while
    // suspended at the wait, so the entry is written either way.
    const Gone gone{journal, name};
    for (int tick = 0; tick < 3; ++tick) {
        journal.push_back(name + " " + std::to_string(tick));
        co_await WaitSeconds(0.1);
    }
}

class Slots : public ::testing::Test {
protected:
    Slots() { runtime.SetFrameTime(0.1); }

    // Declared before the runtime and therefore destroyed after it, so a routine that ends
    // together with the runtime still has a journal to write to.
    Journal journal;
    Runtime runtime;
    GameObject& object = runtime.scene().CreateGameObject("host");
    Host& host = object.AddComponent<Host>();
};

TEST_F(Slots, StartingAnotherRoutineEndsTheOneHeldAtOnce) {
    RoutineSlot slot;
    slot.Start(host, Ticker(journal, "old"));
    runtime.Frame(0.1);
    slot.Start(host, Ticker(journal, "new"));
    // The second Start destroys the old routine before the new one takes its first step, which is
    // why "old gone" precedes "new 0".
    EXPECT_EQ(journal, (Journal{"old 0", "old 1", "old gone", "new 0"}));
    runtime.advance(0.5);
    EXPECT_EQ(journal.back(), "new gone");
    EXPECT_FALSE(slot.IsRunning());
    EXPECT_EQ(runtime.routines().Count(), 0);
}

TEST_F(Slots, DroppingTheSlotEndsItsRoutine) {
    {
        RoutineSlot slot;
        slot.Start(host, Ticker(journal, "held"));
        EXPECT_TRUE(slot.IsRunning());
    }
    EXPECT_EQ(journal, (Journal{"held 0", "held gone"}));
    EXPECT_EQ(runtime.routines().Count(), 0);
}

TEST_F(Slots, ASlotOutlivingItsOwnerIsHarmless) {
    RoutineSlot slot;
    slot.Start(host, Ticker(journal, "held"));
    runtime.scene().Destroy(object);
    // Destroy takes effect at the end of a frame, so the routine lives until this frame has run.
    runtime.Frame(0.1);
    EXPECT_FALSE(slot.IsRunning()) << "the owner's end ended the routine";
    slot.Stop();
}

TEST_F(Slots, AStartOnAnInactiveObjectHoldsNothing) {
    object.SetActive(false);
    RoutineSlot slot;
    slot.Start(host, Ticker(journal, "never"));
    EXPECT_FALSE(slot.IsRunning());
}

Routine Parent(Journal& journal, RoutineSlot& slot) {
    co_await slot.Hold(Ticker(journal, "child"));
    journal.push_back("parent goes on");
}

TEST_F(Slots, AHeldChildEndedFromOutsideLetsItsParentGoOn) {
    RoutineSlot slot;
    host.StartRoutine(Parent(journal, slot));
    runtime.Frame(0.1);
    ASSERT_TRUE(slot.IsRunning());
    // Stop destroys the child, yet the await in Parent still completes, and the parent carries on
    // instead of hanging.
    slot.Stop();
    EXPECT_FALSE(slot.IsRunning());
    runtime.Frame(0.1);
    EXPECT_EQ(journal, (Journal{"child 0", "child 1", "child gone", "parent goes on"}));
}

TEST_F(Slots, AHeldChildThatFinishesLeavesTheSlotEmpty) {
    RoutineSlot slot;
    host.StartRoutine(Parent(journal, slot));
    runtime.advance(0.5);
    EXPECT_EQ(journal.back(), "parent goes on");
    EXPECT_FALSE(slot.IsRunning());
}

// The flag and journal are references, and a coroutine keeps only the reference. Both must outlive
// the routine, and the predicate sees the changes the caller makes to the flag later.
Routine CancellableWait(Journal& journal, const bool& stop, double seconds) {
    const bool finished = co_await CancelIf(WaitSeconds(seconds), [&stop] { return stop; });
    journal.push_back(finished ? "finished" : "cancelled");
}

TEST_F(Slots, CancelIfYieldsWhetherTheWrappedWaitRanToItsEnd) {
    struct Case {
        const char* name;
        bool stopAtStart;
        double stopAfter;  // seconds; negative: never
        Journal expected;
        double endsAt;
    };
    const Case cases[] = {
        {"never stopped", false, -1.0, {"finished"}, 0.3},
        {"stopped during the wait", false, 0.1, {"cancelled"}, 0.2},
        {"stopped before it began", true, -1.0, {"cancelled"}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal notes;
        bool stop = c.stopAtStart;
        const double start = runtime.clock().time();
        host.StartRoutine(CancellableWait(notes, stop, 0.3));
        // The limit of 1.0 s ends the loop if the routine never writes its note.
        while (notes.empty() && runtime.clock().time() - start < 1.0) {
            // The clock runs on from case to case, so the difference of two summed times can fall
            // a hair short of 0.1; the 1e-9 absorbs that. In the second case the flag is set once
            // 0.1 s has passed, and the next frame ends the wait at 0.2 s instead of 0.3 s.
            if (c.stopAfter >= 0.0 && runtime.clock().time() - start >= c.stopAfter - 1e-9) {
                stop = true;
            }
            runtime.Frame(0.1);
        }
        EXPECT_EQ(notes, c.expected);
        EXPECT_NEAR(runtime.clock().time() - start, c.endsAt, 1e-9);
    }
}

Routine CancellableTicker(Journal& journal, const bool& stop) {
    const bool finished = co_await CancelIf(Ticker(journal, "inner"), [&stop] { return stop; });
    journal.push_back(finished ? "finished" : "cancelled");
}

TEST_F(Slots, CancelIfEndsTheWrappedRoutineBeforeItsNextStep) {
    bool stop = false;
    host.StartRoutine(CancellableTicker(journal, stop));
    runtime.Frame(0.1);
    stop = true;
    runtime.Frame(0.1);
    // The flag is set between the two frames. The second frame checks it before resuming the inner
    // routine, so there is no "inner 2".
    EXPECT_EQ(journal, (Journal{"inner 0", "inner 1", "inner gone", "cancelled"}));
}

}  // namespace
}  // namespace engine
