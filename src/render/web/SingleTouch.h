#pragma once
// The game follows one pointer; a touch screen reports every finger. The first finger to touch
// while none is followed is the pointer until it lifts (or the browser cancels it); other fingers
// are ignored meanwhile, and one already down when the followed one lifts stays ignored.
//
// Each touch event lists the fingers on the screen and marks the ones it is about. A finger
// followed but no longer listed at a new touch lost its end somewhere (the page hid mid-touch):
// it is forgotten, and the new finger's press ends the old one in the input system.

#include <optional>
#include <span>

#include <glm/vec2.hpp>

#include "engine/input/RawPointerEvent.h"

namespace render {

struct TouchPoint {
    long id = 0;
    bool changed = false;  // what the event is about
    glm::vec2 position{0.0f};
};

enum class TouchPhase { Start, Move, End, Cancel };

// What the followed finger did, at a position in the units the touches came in.
struct FingerStep {
    engine::PointerPhase phase = engine::PointerPhase::Down;
    glm::vec2 position{0.0f};
};

class SingleTouch {
public:
    std::optional<FingerStep> Take(TouchPhase phase, std::span<const TouchPoint> touches) {
        if (phase == TouchPhase::Start) {
            if (followed_ && Find(*followed_, touches, false) == nullptr) {
                followed_.reset();
            }
            if (followed_) {
                return std::nullopt;
            }
            for (const TouchPoint& touch : touches) {
                if (touch.changed) {
                    followed_ = touch.id;
                    return FingerStep{engine::PointerPhase::Down, touch.position};
                }
            }
            return std::nullopt;
        }
        if (!followed_) {
            return std::nullopt;
        }
        const TouchPoint* finger = Find(*followed_, touches, true);
        if (finger == nullptr) {
            return std::nullopt;
        }
        if (phase == TouchPhase::Move) {
            return FingerStep{engine::PointerPhase::Move, finger->position};
        }
        followed_.reset();
        return FingerStep{engine::PointerPhase::Up, finger->position};
    }

    bool following() const { return followed_.has_value(); }

private:
    static const TouchPoint* Find(long id, std::span<const TouchPoint> touches, bool changedOnly) {
        for (const TouchPoint& touch : touches) {
            if (touch.id == id && (touch.changed || !changedOnly)) {
                return &touch;
            }
        }
        return nullptr;
    }

    std::optional<long> followed_;
};

}  // namespace render
