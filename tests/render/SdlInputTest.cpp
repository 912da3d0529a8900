// SDL's events as the game's input: one pointer source, y turned up, the back key, and focus
// as application pause. Needs the (offscreen) window for its pixel size; skipped without one.

#include <SDL.h>

#include <vector>

#include <gtest/gtest.h>

#include "engine/PointerEvent.h"
#include "engine/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerSink.h"
#include "render/GlTestContext.h"
#include "render/input/SdlInput.h"
#include "support/RequiredInCi.h"

namespace render {
namespace {

// Feeds hand-made SDL events to SdlInput and checks what comes out: pointer calls on a recording
// sink, the back key, the outcome Handle returns and the runtime's pause state. Mouse, Finger and
// WindowEvent build the events. Pointer events go through Deliver, which handles the whole batch,
// advances one frame and then returns what the sink received.
struct Recorded {
    char phase;
    glm::vec2 position;
};

// Keeps the three kinds of call in one vector, marked d for down, m for drag and u for up, so
// their order can be checked as well as their positions.
class RecordingSink : public engine::PointerSink {
public:
    void PointerDown(const engine::PointerEvent& e) override { events.push_back({'d', e.position}); }
    void PointerDrag(const engine::PointerEvent& e) override { events.push_back({'m', e.position}); }
    void PointerUp(const engine::PointerEvent& e) override { events.push_back({'u', e.position}); }
    std::vector<Recorded> events;
};

// SDL_Event is a union, so the type decides which member may be filled: motion for a mouse move,
// button for the rest. The button argument has no effect on a move.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.which = which;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, where Mouse takes window
// points. The default touch id only has to differ from SDL_MOUSE_TOUCHID, which marks touches SDL
// makes from the mouse.
SDL_Event Finger(Uint32 type, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = 3;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = testing::SharedGlWindow();
        if (window_ == nullptr) {
            SKIP_OR_FAIL_IN_CI("no window on this machine");
        }
        input_ = &engine::InputSystem::Install(runtime_);
        input_->SetSink(&sink_);
        size_ = glm::vec2(window_->DrawableSize());
    }

    // The sink is emptied after its events are copied, so each call returns just what its own
    // batch produced. The advance has to come after the events are handled and before the sink is
    // read.
    std::vector<Recorded> Deliver(SdlInput& sdl, const std::vector<SDL_Event>& events) {
        for (const SDL_Event& event : events) {
            sdl.Handle(event);
        }
        runtime_.advance(1.0 / 60.0);
        std::vector<Recorded> delivered = sink_.events;
        sink_.events.clear();
        return delivered;
    }

    Window* window_ = nullptr;
    engine::Runtime runtime_;
    engine::InputSystem* input_ = nullptr;
    RecordingSink sink_;
    glm::vec2 size_{0.0f};
};

TEST_F(SdlInputTest, MouseAndFingersBecomeOnePointerWithYUp) {
    SdlInput sdl(*window_, *input_, runtime_);
    // The window's points are its pixels here (no high-DPI scaling offscreen).
    std::vector<Recorded> got =
        Deliver(sdl, {Mouse(SDL_MOUSEBUTTONDOWN, 10, 30), Mouse(SDL_MOUSEMOTION, 20, 40),
                      Mouse(SDL_MOUSEBUTTONUP, 20, 40)});
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].phase, 'd');
    // SDL measures y down from the top edge, so 30 points down becomes the height minus 30.
    EXPECT_EQ(got[0].position, glm::vec2(10.0f, size_.y - 30.0f));
    EXPECT_EQ(got[2].phase, 'u');
    EXPECT_EQ(got[2].position, glm::vec2(20.0f, size_.y - 40.0f));

    got = Deliver(sdl, {Finger(SDL_FINGERDOWN, 0.25f, 0.75f), Finger(SDL_FINGERUP, 0.25f, 0.75f)});
    ASSERT_EQ(got.size(), 2u);
    // A finger 0.75 of the way down is 0.25 of the way up, so both coordinates come to a quarter
    // of the size.
    EXPECT_EQ(got[0].position, glm::vec2(0.25f * size_.x, 0.25f * size_.y));
}

TEST_F(SdlInputTest, SynthesisedCopiesAndOtherButtonsAreDropped) {
    SdlInput sdl(*window_, *input_, runtime_);
    // The first two pairs carry the ids SDL gives to a mouse event made from a touch and to a
    // touch made from the mouse. The third is a real mouse with the wrong button.
    const std::vector<SDL_Event> ignored[] = {
        {Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID),
         Mouse(SDL_MOUSEBUTTONUP, 5, 5, SDL_TOUCH_MOUSEID)},
        {Finger(SDL_FINGERDOWN, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
         Finger(SDL_FINGERUP, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
        {Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT),
         Mouse(SDL_MOUSEBUTTONUP, 5, 5, 0, SDL_BUTTON_RIGHT)},
    };
    for (const auto& events : ignored) {
        EXPECT_TRUE(Deliver(sdl, events).empty());
    }
    // A touch arrives twice, as a finger and as a mouse: it presses once.
    const std::vector<Recorded> got = Deliver(
        sdl, {Finger(SDL_FINGERDOWN, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID)});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].phase, 'd');
}

TEST_F(SdlInputTest, EscapeIsTheBackKeyAndQuitAndTheDesktopKeysAreReported) {
    SdlInput sdl(*window_, *input_, runtime_);
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_EQ(sdl.Handle(escape), SdlEventOutcome::None);
    // The back key is read from the input system after a frame, not from what Handle returned.
    runtime_.advance(1.0 / 60.0);
    EXPECT_TRUE(input_->BackKeyDown());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(sdl.Handle(quit), SdlEventOutcome::Quit);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F9;
    EXPECT_EQ(sdl.Handle(key), SdlEventOutcome::PrintState);
    key.key.repeat = 1;  // a held key asks once
    EXPECT_EQ(sdl.Handle(key), SdlEventOutcome::None);
    // The same event is reused, so the repeat flag is cleared to make F10 a fresh press.
    key.key.repeat = 0;
    key.key.keysym.sym = SDLK_F10;
    EXPECT_EQ(sdl.Handle(key), SdlEventOutcome::ToggleDeveloperPanel);
}

TEST_F(SdlInputTest, FocusLossAndMinimisePauseUntilTheWindowComesBack) {
    SdlInput sdl(*window_, *input_, runtime_);
    sdl.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    sdl.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(runtime_.applicationPaused());
    const double frozen = runtime_.clock().time();
    runtime_.advance(0.5);
    EXPECT_EQ(runtime_.clock().time(), frozen);
    // Two events asked for the pause, yet one restore ends it, without a focus gained event.
    // Pauses are not counted.
    sdl.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(runtime_.applicationPaused());

    // With false as the last argument, losing focus leaves the runtime running. The runtime is
    // shared with the first SdlInput, so this relies on the restore above having ended the pause.
    SdlInput screenshot(*window_, *input_, runtime_, false);
    screenshot.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(runtime_.applicationPaused());
}

}  // namespace
}  // namespace render
