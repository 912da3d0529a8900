#pragma once
// A horizontal slider or progress bar: a value between minValue and maxValue, shown by
// stretching `fillRect` (its anchorMax.x follows the normalised value) and placing `handleRect`.
// While interactable, a press or drag on it sets the value from the pointer's x. Setting the
// value from code calls onValueChanged too, as the authoring engine does; SetValueWithoutNotify
// does not.

#include "engine/Tracked.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
public:
    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // Keeps the value inside the new range.
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole) { wholeNumbers_ = whole; }
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;

    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);
    UIEvent<float>& onValueChanged() { return onValueChanged_; }

    bool Handles(PointerEventType type) const override;
    void OnPointerDown(const PointerEvent& event) override { SetFromPointer(event); }
    void OnDrag(const PointerEvent& event) override { SetFromPointer(event); }

private:
    bool Store(float value);
    void UpdateVisuals();
    void SetFromPointer(const PointerEvent& event);

    float value_ = 0.0f;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
    UIEvent<float> onValueChanged_;
};

}  // namespace engine
