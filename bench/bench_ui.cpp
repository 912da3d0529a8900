// What the UI costs per frame on a HUD-sized scene: 3 canvases of 8 panels, each with 8 buttons
// holding a label (about 400 elements, 4 levels deep). The draw walk runs once per rendered
// frame; a hit test runs per press, drag and release.

#include "engine/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Builds the whole scene in its constructor, so a benchmark that makes a Hud before its loop
// leaves the building out of the timing. The count is 3 canvases, 24 panels, 192 buttons and 192
// labels, 411 elements in all.
struct Hud {
    Hud() : events(engine::EventSystem::Install(runtime)) {
        engine::Scene& scene = runtime.scene();
        for (int c = 0; c < 3; ++c) {
            engine::GameObject& root =
                engine::CreateUIObject(scene, "Canvas" + std::to_string(c)).gameObject();
            root.AddComponent<engine::CanvasScaler>();
            root.AddComponent<engine::Canvas>().SetSortingOrder(c);
            for (int p = 0; p < 8; ++p) {
                engine::RectTransform& panel = engine::CreateUIObject(scene, "Panel", &root);
                // Each panel takes one of eight equal bands of its canvas: p = 3 spans 0.375 to
                // 0.5 of the height and the full width.
                panel.SetAnchors({0.0f, static_cast<float>(p) / 8.0f},
                                 {1.0f, static_cast<float>(p + 1) / 8.0f});
                panel.SetSizeDelta({-20.0f, -10.0f});
                for (int b = 0; b < 8; ++b) {
                    engine::RectTransform& button =
                        engine::CreateUIObject(scene, "Button", &panel.gameObject());
                    button.SetAnchors({static_cast<float>(b) / 8.0f, 0.0f},
                                      {static_cast<float>(b + 1) / 8.0f, 1.0f});
                    button.SetSizeDelta({-8.0f, -8.0f});
                    button.gameObject().AddComponent<engine::Image>();
                    button.gameObject().AddComponent<engine::Button>();
                    engine::RectTransform& label =
                        engine::CreateUIObject(scene, "Text", &button.gameObject());
                    label.Stretch();
                    // The label lies over its button, so it opts out of hit tests and leaves the
                    // press to the button beneath.
                    label.gameObject().AddComponent<engine::Text>().SetRaycastTarget(false);
                }
            }
        }
    }
    // Must stay declared before events: members are initialised in declaration order, and Install
    // takes the finished runtime.
    engine::Runtime runtime;
    engine::EventSystem& events;
};

void BM_UIDrawList(benchmark::State& state) {
    Hud hud;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::CollectUIDrawList(hud.runtime.scene()));
    }
}
BENCHMARK(BM_UIDrawList);

void BM_UIHitTest(benchmark::State& state) {
    Hud hud;
    for (auto _ : state) {
        // The point is the same in every iteration, so the figure is the cost at one spot, not an
        // average over the screen.
        benchmark::DoNotOptimize(hud.events.RaycastUI({540.0f, 100.0f}));
    }
}
BENCHMARK(BM_UIHitTest);

}  // namespace

BENCHMARK_MAIN();
