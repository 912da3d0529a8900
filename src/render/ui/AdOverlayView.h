#pragma once
// Draws what the device shows over the game (engine::AdOverlay): a full-screen ad as a dark
// screen with its kind, its countdown and a round close button at the top right, and each banner
// as a strip with a label. It is a small UI of its own, in a scene of its own that the game never
// sees, rebuilt from the record every frame and drawn by the UI pass after the game's UI.
//
//     AdOverlayView view(runtime);
//     ui.Draw(view.DrawList(*overlay), viewport, nullptr);

#include <memory>
#include <vector>

#include "engine/AdOverlay.h"
#include "engine/ui/UIDrawList.h"

namespace engine {
class GameObject;
class Image;
class Runtime;
class Scene;
class Text;
}  // namespace engine

namespace render {

class AdOverlayView {
public:
    explicit AdOverlayView(engine::Runtime& runtime);
    ~AdOverlayView();
    AdOverlayView(const AdOverlayView&) = delete;
    AdOverlayView& operator=(const AdOverlayView&) = delete;

    // The overlay laid out as `overlay` says; empty when nothing shows.
    std::vector<engine::UIDrawItem> DrawList(const engine::AdOverlay& overlay);

private:
    struct Strip {
        engine::Image* image;
        engine::Text* label;
    };

    engine::GameObject& Element(const char* name, engine::GameObject* parent);
    engine::Text& Label(const char* name, engine::GameObject* parent);
    static void Place(engine::GameObject& object, const engine::Rect& rect);

    std::unique_ptr<engine::Scene> scene_;
    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* banners_ = nullptr;
    engine::GameObject* shade_ = nullptr;
    engine::Text* title_ = nullptr;
    engine::Text* countdown_ = nullptr;
    engine::GameObject* close_ = nullptr;
    engine::Text* closeMark_ = nullptr;
    std::vector<Strip> strips_;
};

}  // namespace render
