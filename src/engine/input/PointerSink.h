#pragma once
// Where the input system hands the pointer events of a frame, paired with their press and with
// the moves of the frame folded into one drag. The event system is the sink of a running game.

namespace engine {

struct PointerEvent;

class PointerSink {
public:
    virtual ~PointerSink() = default;
    virtual void PointerDown(const PointerEvent& event) = 0;
    virtual void PointerDrag(const PointerEvent& event) = 0;
    virtual void PointerUp(const PointerEvent& event) = 0;
    // After the frame's pointer events: the keys and typed text of the frame can be read now.
    virtual void FrameInputDone() {}
};

}  // namespace engine
