#pragma once
// A runtime with a portrait screen, the shipped fonts and one overlay canvas scaled from the
// 1080 x 1920 reference, for the UI tests.

#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/input/ScreenMetrics.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

class UITestScene {
public:
    explicit UITestScene(int width = 1080, int height = 1920)
        : screen(runtime.services().Emplace<ScreenMetrics>()) {
        screen.SetSize(width, height);
        runtime.services().Emplace<FontLibrary>(ZELBAR_ASSETS_DIR "/fonts");
        canvas = &MakeCanvas("Canvas", 0);
    }

    Canvas& MakeCanvas(const std::string& name, int sortingOrder) {
        GameObject& object = CreateUIObject(runtime.scene(), name).gameObject();
        object.AddComponent<CanvasScaler>();
        Canvas& made = object.AddComponent<Canvas>();
        made.SetSortingOrder(sortingOrder);
        return made;
    }

    // An element of `size` centred at `center` (canvas units from the lower-left corner).
    RectTransform& Element(const std::string& name, GameObject* parent, const Vector2& center,
                           const Vector2& size) {
        RectTransform& rect = CreateUIObject(runtime.scene(), name, parent);
        rect.SetAnchors(Vector2(0.0f), Vector2(0.0f));
        rect.SetAnchoredPosition(center);
        rect.SetSizeDelta(size);
        return rect;
    }

    GameObject& root() { return canvas->gameObject(); }

    Runtime runtime;
    ScreenMetrics& screen;
    Canvas* canvas = nullptr;
};

}  // namespace engine::testing
