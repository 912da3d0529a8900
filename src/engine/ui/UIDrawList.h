#pragma once
// Everything the scene's canvases draw, back to front, for the renderer and for the event
// system's hit test (which reads the same list front to back, so what is drawn on top takes the
// press).
//
// Order: canvases by ascending sorting order (equal orders in scene order); a nested canvas
// without overrideSorting draws inside its parent canvas; within a canvas, depth-first with each
// object before its children and siblings in order. Objects inactive in the hierarchy, disabled
// graphics and everything under a disabled canvas are left out. Graphics outside any canvas are
// not drawn.
//
// The renderer reads the rest from the graphic itself: an Image's sprite, type, border and fill;
// a Text's Layout() (positions relative to the rectangle's pivot, in canvas units).

#include <vector>

#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Graphic;
class Scene;

struct UIDrawItem {
    Graphic* graphic = nullptr;
    // The canvas it draws with (its sorting batch); canvas->rootCanvas() tells overlay from
    // world space and, for world space, gives the Transform that places it.
    Canvas* canvas = nullptr;
    Rect canvasRect;    // in the root canvas's units
    Rect screenRect;    // in pixels; meaningful for overlay canvases only
    Color color{1.0f};  // the graphic's colour with every canvas group's alpha applied
};

std::vector<UIDrawItem> CollectUIDrawList(const Scene& scene);

}  // namespace engine
