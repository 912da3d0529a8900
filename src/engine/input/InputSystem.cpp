/*
 * Queues raw input as it is injected and delivers it once per frame. ProcessFrame first publishes
 * the frame's keys and text, then replays pointer events through Down, Move and Up, and finally
 * flushes a remaining drag and tells the sink that input is done. Send is the single exit to the
 * sink and keeps the last delivered position, from which deltas are computed.
 */
#include "engine/input/InputSystem.h"

#include "engine/PointerEvent.h"
#include "engine/Runtime.h"
#include "engine/input/PointerSink.h"

namespace engine {

InputSystem& InputSystem::Install(Runtime& runtime) {
    if (InputSystem* existing = runtime.services().Get<InputSystem>()) {
        return *existing;
    }
    InputSystem& input = runtime.services().Emplace<InputSystem>();
    // The callback holds a reference to the service, so the service must outlive the frame system.
    runtime.AddSystem(FramePhase::BeforeUpdate, kFrameOrder, "input", [&input] { input.ProcessFrame(); });
    return input;
}

void InputSystem::Inject(const RawPointerEvent& event) {
    if (filter_ && filter_(event)) {
        return;
    }
    pointerQueue_.push_back(event);
}

void InputSystem::ProcessFrame() {
    // The set is rebuilt each frame, so a key lasts one frame and repeated presses within it count
    // once.
    keysDown_ = std::set<Key>(keyQueue_.begin(), keyQueue_.end());
    keyQueue_.clear();
    frameText_.swap(textQueue_);
    textQueue_.clear();

    // Taking the queue out first keeps the loop valid if a sink injects more events during
    // delivery.
    std::vector<RawPointerEvent> events;
    events.swap(pointerQueue_);
    for (const RawPointerEvent& event : events) {
        switch (event.phase) {
            case PointerPhase::Down:
                Down(event);
                break;
            case PointerPhase::Move:
                Move(event);
                break;
            case PointerPhase::Up:
                Up(event);
                break;
        }
    }
    FlushDrag();
    if (sink_ != nullptr) {
        sink_->FrameInputDone();
    }
}

void InputSystem::Down(const RawPointerEvent& event) {
    if (pressed_) {
        if (event.pointerId != pointerId_) {
            return;
        }
        // The pending drag goes out before the up, so the old press ends at its latest position.
        FlushDrag();
        pressed_ = false;
        Send(&PointerSink::PointerUp, lastPosition_);
    }
    pressed_ = true;
    pointerId_ = event.pointerId;
    pressPosition_ = event.position;
    // Set before Send so that a down always carries a zero delta.
    lastPosition_ = event.position;
    Send(&PointerSink::PointerDown, event.position);
}

void InputSystem::Move(const RawPointerEvent& event) {
    if (!pressed_ || event.pointerId != pointerId_) {
        return;
    }
    // Moves only overwrite the pending drag; one that returns to the last delivered position
    // cancels it.
    dragPending_ = event.position != lastPosition_;
    dragPosition_ = event.position;
}

void InputSystem::Up(const RawPointerEvent& event) {
    if (!pressed_ || event.pointerId != pointerId_) {
        return;
    }
    FlushDrag();
    pressed_ = false;
    Send(&PointerSink::PointerUp, event.position);
}

void InputSystem::FlushDrag() {
    if (!dragPending_) {
        return;
    }
    dragPending_ = false;
    Send(&PointerSink::PointerDrag, dragPosition_);
}

void InputSystem::Send(void (PointerSink::*entry)(const PointerEvent&), const Vector2& position) {
    PointerEvent event;
    event.pointerId = pointerId_;
    event.position = position;
    event.pressPosition = pressPosition_;
    // With 10 delivered last and moves to 14 and 20, the one drag has a delta of 10. The position
    // advances even without a sink.
    event.delta = position - lastPosition_;
    lastPosition_ = position;
    if (sink_ != nullptr) {
        (sink_->*entry)(event);
    }
}

}  // namespace engine
