#pragma once
// The base of everything a canvas draws (images, text labels): a colour and whether the element
// takes pointer presses (raycastTarget). A graphic with raycastTarget on catches a press over its
// rectangle even when it is fully transparent by its own colour (an invisible blocker); only a
// canvas group can make it let presses through (see CanvasGroup).

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // Keeps the colour channels (a fade-in sets only the alpha).
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // The colour as drawn: the alpha multiplied by every canvas group above.
    Color DisplayColor() const;
    // nullptr on an object without one (the graphic then draws nothing).
    RectTransform* rectTransform() const;
    Canvas* canvas() const;

private:
    Color color_{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget_ = true;
};

}  // namespace engine
