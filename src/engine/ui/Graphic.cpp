/*
 * Answers what a graphic looks like and where it belongs by querying its game object on every
 * call, so changes to groups or parents need no notification.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Color Graphic::DisplayColor() const {
    Color shown = color_;
    shown.a *= CanvasGroup::GroupAlpha(gameObject());
    return shown;
}

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

}  // namespace engine
