#pragma once
// The game's input: a queue of raw pointer events, key presses and typed text, filled by the
// device layer (or by tests and scripted runs through Inject*) and delivered between frames, in
// the BeforeUpdate phase, so every component's Update sees the frame's input already handled.
//
// One pointer is followed at a time: the first to go down owns the press, and others are
// ignored until it goes up. Per frame the sink hears, in queue order: a down; at most one drag
// per press, carrying the latest position of the frame's moves (the delta spans them all); an
// up, preceded by the pending drag if the pointer moved. Moves without a press (a mouse
// hovering) and ups without a down are dropped. A second down of the owning pointer without an
// up in between first ends the old press with an up where it was last seen, so no press is ever
// left hanging.
//
// Keys and text are per frame: KeyDown(Key::Back) holds in exactly the frame after the back key
// was injected (the authoring engine's GetKeyDown), and inputString() is the text typed since the
// previous frame.
//
//     InputSystem& input = InputSystem::Install(runtime);
//     input.Inject({PointerPhase::Down, {540, 300}});
//     runtime.advance(1.0 / 60.0);

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/input/Key.h"
#include "engine/input/RawPointerEvent.h"

namespace engine {

class PointerSink;
class Runtime;
struct PointerEvent;

class InputSystem {
public:
    // Before any other BeforeUpdate system.
    static constexpr int kFrameOrder = -1000;

    // The runtime's input service; added together with its frame system on the first call.
    static InputSystem& Install(Runtime& runtime);

    void Inject(const RawPointerEvent& event);
    void InjectKey(Key key) {
        if (!keyFilter_ || !keyFilter_(key)) {
            keyQueue_.push_back(key);
        }
    }
    void InjectBackKey() { InjectKey(Key::Back); }
    // UTF-8 text typed on the keyboard (or pasted), for the focused text field.
    void InjectText(const std::string& utf8) { textQueue_ += utf8; }

    bool KeyDown(Key key) const { return keysDown_.count(key) > 0; }
    bool BackKeyDown() const { return KeyDown(Key::Back); }
    const std::string& inputString() const { return frameText_; }
    bool pointerPressed() const { return pressed_; }
    // Where the owning pointer was last delivered.
    const Vector2& pointerPosition() const { return lastPosition_; }

    // A layer of the device over the game (a full-screen ad, a banner) sees every pointer event
    // as it is injected, before it is queued, even while the application is paused; the events
    // it takes (returns true for) never reach the game. Empty: every event is queued.
    using PointerFilter = std::function<bool(const RawPointerEvent&)>;
    void SetPointerFilter(PointerFilter filter) { filter_ = std::move(filter); }
    // The same for keys (the back key closes a finished ad instead of reaching the game).
    using KeyFilter = std::function<bool(Key)>;
    void SetKeyFilter(KeyFilter filter) { keyFilter_ = std::move(filter); }

    // nullptr: pointer events are consumed and go nowhere.
    void SetSink(PointerSink* sink) { sink_ = sink; }
    PointerSink* sink() const { return sink_; }

    // [Driven by its frame system] Delivers what was queued before this call; events injected
    // while it runs wait for the next frame.
    void ProcessFrame();

private:
    void Down(const RawPointerEvent& event);
    void Move(const RawPointerEvent& event);
    void Up(const RawPointerEvent& event);
    void FlushDrag();
    void Send(void (PointerSink::*entry)(const PointerEvent&), const Vector2& position);

    PointerFilter filter_;
    KeyFilter keyFilter_;
    std::vector<RawPointerEvent> pointerQueue_;
    std::vector<Key> keyQueue_;
    std::string textQueue_;
    std::set<Key> keysDown_;
    std::string frameText_;
    PointerSink* sink_ = nullptr;

    bool pressed_ = false;
    int pointerId_ = 0;
    Vector2 pressPosition_{0.0f};
    Vector2 lastPosition_{0.0f};
    bool dragPending_ = false;
    Vector2 dragPosition_{0.0f};
};

}  // namespace engine
