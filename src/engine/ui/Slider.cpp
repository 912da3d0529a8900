/*
 * Value changes go through Store, which limits the value, saves it and moves the visuals; SetValue
 * adds the notification when the value really changed. SetFromPointer turns a press or drag into a
 * value and calls SetValue, so listeners hear of it the same way.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/PointerEvent.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetValue(float value) {
    if (Store(value)) {
        onValueChanged_.Invoke(value_);
    }
}

void Slider::SetValueWithoutNotify(float value) {
    Store(value);
}

void Slider::SetRange(float minValue, float maxValue) {
    minValue_ = std::min(minValue, maxValue);
    maxValue_ = std::max(minValue, maxValue);
    // Narrowing 0 to 10 down to 0 to 5 with a value of 8 stores 5 and notifies.
    SetValue(value_);
}

float Slider::normalizedValue() const {
    // An empty range reads as 0 instead of dividing by zero.
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f;
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_ = handle;
    UpdateVisuals();
}

bool Slider::Handles(PointerEventType type) const {
    return type == PointerEventType::Down || type == PointerEventType::Drag || type == PointerEventType::Up;
}

bool Slider::Store(float value) {
    // NaN would pass through clamp and then compare unequal to itself, notifying on every call.
    float clamped = std::isnan(value) ? minValue_ : std::clamp(value, minValue_, maxValue_);
    if (wholeNumbers_) {
        clamped = std::round(clamped);
    }
    const bool changed = clamped != value_;
    value_ = clamped;
    // Needed even for an unchanged value: when the range grows from 0-1 to 0-2, a value of 1 moves
    // from the end to the middle.
    UpdateVisuals();
    return changed;
}

void Slider::UpdateVisuals() {
    const float at = normalizedValue();
    if (RectTransform* fill = fill_.Get()) {
        fill->SetAnchors({0.0f, fill->anchorMin().y}, {at, fill->anchorMax().y});
    }
    if (RectTransform* handle = handle_.Get()) {
        handle->SetAnchors({at, handle->anchorMin().y}, {at, handle->anchorMax().y});
    }
}

void Slider::SetFromPointer(const PointerEvent& event) {
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!IsInteractable() || rect == nullptr) {
        return;
    }
    const Rect screen = rect->ScreenRect();
    if (screen.size.x <= 0.0f) {
        return;
    }
    // A rectangle 300 pixels wide starting at x 100 and a pointer at 175 give 0.25, which is 2 in
    // a range of 0 to 8. Drags past either end stop at that end.
    const float along = std::clamp((event.position.x - screen.min.x) / screen.size.x, 0.0f, 1.0f);
    SetValue(minValue_ + along * (maxValue_ - minValue_));
}

}  // namespace engine
