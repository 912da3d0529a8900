/*
 * Feeds raw pointer, key and text input into the input system and compares what a sink and the
 * polling calls report once a frame has run. Injected events wait in the system until the
 * runtime's frame delivers them, so each test first sends and then calls Frame(). Pointer events
 * come out as callbacks on the journal, in order, while keys and text are held as state to be
 * asked for.
 */
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/PointerEvent.h"
#include "engine/Runtime.h"
#include "engine/input/PointerSink.h"

namespace engine {
namespace {

// Writes what it hears as "down 10,20", "drag 30,20 d20,0", "up 30,20".
class Journal : public PointerSink {
public:
    void PointerDown(const PointerEvent& e) override { Note("down", e, false); }
    void PointerDrag(const PointerEvent& e) override { Note("drag", e, true); }
    void PointerUp(const PointerEvent& e) override { Note("up", e, false); }

    std::vector<std::string> lines;

private:
    // Positions are cut to whole numbers, so tests use whole coordinates. The delta is written for
    // drags alone; the x of the press position ends each line and shows which press an event
    // belongs to.
    void Note(const char* what, const PointerEvent& e, bool withDelta) {
        std::string line = std::string(what) + " " + std::to_string(static_cast<int>(e.position.x)) + "," +
                           std::to_string(static_cast<int>(e.position.y));
        if (withDelta) {
            line += " d" + std::to_string(static_cast<int>(e.delta.x)) + "," +
                    std::to_string(static_cast<int>(e.delta.y));
        }
        line += " from " + std::to_string(static_cast<int>(e.pressPosition.x));
        lines.push_back(line);
    }
};

class Input : public ::testing::Test {
protected:
    // The constructor body runs after all members are built, so the journal, though declared last,
    // exists when its address is handed over.
    Input() { input.SetSink(&journal); }

    void Send(PointerPhase phase, float x, float y, int id = 0) { input.Inject({phase, {x, y}, id}); }
    // Clearing first makes the result hold this frame's callbacks and nothing from earlier ones.
    std::vector<std::string> Frame() {
        journal.lines.clear();
        runtime.Frame(1.0 / 60.0);
        return journal.lines;
    }

    Runtime runtime;
    InputSystem& input = InputSystem::Install(runtime);
    Journal journal;
};

TEST_F(Input, MovesOfOneFrameBecomeOneDragAtTheLatestPositionAndTheUpComesAfterIt) {
    Send(PointerPhase::Down, 10, 20);
    Send(PointerPhase::Move, 15, 20);
    Send(PointerPhase::Move, 30, 20);
    // The delta runs from the last reported position, not the last move: 30 - 10 = 20, although a
    // move to 15 came between.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"down 10,20 from 10", "drag 30,20 d20,0 from 10"}));
    EXPECT_TRUE(input.pointerPressed());

    EXPECT_TRUE(Frame().empty()) << "no moves, no drag";

    Send(PointerPhase::Move, 30, 80);
    Send(PointerPhase::Move, 30, 90);
    Send(PointerPhase::Up, 30, 90);
    // The previous drag was reported at y = 20, so the two moves add up to 90 - 20 = 70. The press
    // position stays at 10 until the up.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"drag 30,90 d0,70 from 10", "up 30,90 from 10"}));
    EXPECT_FALSE(input.pointerPressed());
}

TEST_F(Input, OnePointerOwnsThePressAndNoPressIsLeftHanging) {
    Send(PointerPhase::Move, 5, 5);  // hovering: dropped
    Send(PointerPhase::Up, 5, 5);    // up without a down: dropped
    Send(PointerPhase::Down, 10, 10);
    Send(PointerPhase::Down, 50, 50, 1);  // a second finger: ignored
    Send(PointerPhase::Move, 60, 60, 1);
    Send(PointerPhase::Up, 60, 60, 1);
    Send(PointerPhase::Move, 12, 10);
    Send(PointerPhase::Down, 40, 40);  // the owner again without an up: the old press ends first
    Send(PointerPhase::Up, 40, 40);
    // The waiting move to 12,10 is delivered before the old press is closed, and the closing up
    // carries that position rather than the 40,40 of the new down.
    EXPECT_EQ(Frame(),
              (std::vector<std::string>{"down 10,10 from 10", "drag 12,10 d2,0 from 10", "up 12,10 from 10",
                                        "down 40,40 from 40", "up 40,40 from 40"}));
}

TEST_F(Input, KeysAndTextHoldForExactlyTheFrameAfterTheyCame) {
    input.InjectBackKey();
    input.InjectText("09");
    input.InjectText("12");
    EXPECT_FALSE(input.BackKeyDown()) << "nothing before the frame delivers it";
    Frame();
    EXPECT_TRUE(input.BackKeyDown());
    EXPECT_FALSE(input.KeyDown(Key::Return));
    // Texts injected before the same frame are joined in the order they came.
    EXPECT_EQ(input.inputString(), "0912");
    Frame();
    EXPECT_FALSE(input.BackKeyDown());
    EXPECT_EQ(input.inputString(), "");
}

}  // namespace
}  // namespace engine
