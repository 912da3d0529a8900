/*
 * Sorts each SDL event into at most one delivery. Pointer, key and text events go to input_,
 * background and focus changes go through SetPaused to runtime_, and quit, F9 and F10 come back as
 * the outcome for the caller to act on. Pointer positions are converted to screen pixels before
 * injection, the mouse by window_ and fingers by FingerPoint, so both kinds arrive in the same
 * coordinates. The class keeps no event state of its own: the paused flag it compares against is
 * read from runtime_.
 */
#include "render/input/SdlInput.h"

#include <SDL.h>

#include "engine/Runtime.h"
#include "engine/input/InputSystem.h"
#include "render/Window.h"

namespace render {
namespace {

// Finger ids are 64-bit; the game follows one pointer, so a small distinct number suffices.
// The mouse is pointer 0.
int FingerPointerId(SDL_FingerID finger) {
    // The mask keeps the low 30 bits and the 1 is added afterwards, so the result lies between 1
    // and 0x40000000. It fits a positive int and cannot collide with the mouse's 0. Finger id 0
    // becomes 1 and finger id 5 becomes 6.
    return 1 + static_cast<int>(static_cast<std::uint64_t>(finger) & 0x3fffffff);
}

}  // namespace

SdlEventOutcome SdlInput::Handle(const SDL_Event& event) {
    using engine::PointerPhase;
    switch (event.type) {
        case SDL_QUIT:
            return SdlEventOutcome::Quit;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A touch also arrives as a finger event below. Without the first test it would press
            // twice, once as pointer 0 and once under its finger's number.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                const PointerPhase phase =
                    event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
                input_.Inject({phase,
                               window_.ToScreenPoint(static_cast<float>(event.button.x),
                                                     static_cast<float>(event.button.y)),
                               0});
            }
            break;
        case SDL_MOUSEMOTION:
            // Movement is passed on whether or not a button is held, so the input system also
            // receives plain hovering as Move.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input_.Inject({PointerPhase::Move,
                               window_.ToScreenPoint(static_cast<float>(event.motion.x),
                                                     static_cast<float>(event.motion.y)),
                               0});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // This is the mirror of the mouse test: the device is checked through touchId, while
            // fingerId tells apart the fingers on it.
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                           : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                        : PointerPhase::Move;
                input_.Inject({phase, FingerPoint(event.tfinger.x, event.tfinger.y),
                               FingerPointerId(event.tfinger.fingerId)});
            }
            break;
        // Only key presses are handled. Auto-repeat is not filtered for the editing and arrow
        // keys, so holding Backspace or an arrow injects the key again and again.
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    input_.InjectBackKey();
                    break;
                case SDLK_BACKSPACE:
                    input_.InjectKey(engine::Key::Backspace);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    input_.InjectKey(engine::Key::Return);
                    break;
                case SDLK_LEFT:
                case SDLK_PAGEUP:
                    input_.InjectKey(engine::Key::Left);
                    break;
                case SDLK_RIGHT:
                case SDLK_PAGEDOWN:
                    input_.InjectKey(engine::Key::Right);
                    break;
                case SDLK_UP:
                    input_.InjectKey(engine::Key::Up);
                    break;
                case SDLK_DOWN:
                    input_.InjectKey(engine::Key::Down);
                    break;
                case SDLK_TAB:
                    // Shift is read from the event's own modifiers, so it is the state at the time
                    // of this key press that decides the direction.
                    input_.InjectKey((event.key.keysym.mod & KMOD_SHIFT) != 0 ? engine::Key::BackTab
                                                                              : engine::Key::Tab);
                    break;
                case SDLK_SPACE:
                    input_.InjectKey(engine::Key::Space);
                    break;
                case SDLK_F9:
                    // Repeats are dropped here and for F10. A held F10 would otherwise flip the
                    // panel open and shut with each repeat.
                    return event.key.repeat == 0 ? SdlEventOutcome::PrintState : SdlEventOutcome::None;
                case SDLK_F10:
                    return event.key.repeat == 0 ? SdlEventOutcome::ToggleDeveloperPanel
                                                 : SdlEventOutcome::None;
                default:
                    break;
            }
            break;
        // Typed characters come as their own event, apart from SDL_KEYDOWN. While text input is
        // active, the space bar therefore yields both Key::Space and the text " ".
        case SDL_TEXTINPUT:
            input_.InjectText(event.text.text);
            break;
        // The background events pass through SetPaused as well, so a false followFocus_ leaves
        // them out along with the window's focus events.
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    SetPaused(false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return SdlEventOutcome::None;
}

void SdlInput::SetPaused(bool paused) {
    // Comparing with the runtime's own flag rather than a copy kept here means that a pause set
    // from elsewhere is taken into account too.
    if (followFocus_ && runtime_.applicationPaused() != paused) {
        runtime_.SetApplicationPaused(paused);
    }
}

glm::vec2 SdlInput::FingerPoint(float x, float y) const {
    // Fingers come as fractions of the window, y down.
    const glm::vec2 pixels(window_.DrawableSize());
    // The drawable size is read on each call, so a resize needs no notice. With a drawable of 1000
    // by 2000, a finger at (0.25, 0.1) gives (250, 1800).
    return {x * pixels.x, (1.0f - y) * pixels.y};
}

}  // namespace render
