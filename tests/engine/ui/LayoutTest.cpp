#include <gtest/gtest.h>

#include "engine/text/TextGenerator.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestScene.h"

namespace engine {
namespace {

using testing::UITestScene;

void ExpectRect(const Rect& actual, const Vector2& min, const Vector2& size) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, size.y, 1e-3f);
}

struct ScaleCase {
    int width;
    int height;
    float match;
    float scale;
    ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
};

class CanvasScaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaling, ScalesTheReferenceLayoutToTheWindow) {
    const ScaleCase& c = GetParam();
    UITestScene ui(c.width, c.height);
    ui.root().GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(c.match);
    ui.root().GetComponent<CanvasScaler>()->SetScreenMatchMode(c.mode);
    EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-4f);
    // The canvas always spans the whole window, in canvas units.
    ExpectRect(ui.canvas->rectTransform()->ScreenRect(), Vector2(0.0f),
               Vector2(static_cast<float>(c.width), static_cast<float>(c.height)));
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasScaling,
                         ::testing::Values(ScaleCase{1080, 1920, 0.5f, 1.0f},  // the reference
                                           ScaleCase{540, 960, 0.5f, 0.5f},    // same shape, half
                                           ScaleCase{2160, 960, 0.5f, 1.0f},   // wide: blend in log
                                           ScaleCase{2160, 960, 0.0f, 2.0f},   // match width
                                           ScaleCase{2160, 960, 1.0f, 0.5f},   // match height
                                           // The shorter side against the reference's 1080,
                                           // whichever way the window is turned; match unused.
                                           ScaleCase{1920, 1080, 0.0f, 1.0f, ScreenMatchMode::ShorterSide},
                                           ScaleCase{360, 360, 1.0f, 1.0f / 3.0f,
                                                     ScreenMatchMode::ShorterSide},
                                           ScaleCase{2160, 3840, 0.5f, 2.0f, ScreenMatchMode::ShorterSide}));

TEST(RectTransformLayout, AnchorsFollowTheParentAndScaleAboutThePivot) {
    UITestScene ui(540, 960);  // scale 0.5: canvas 1080 x 1920 units
    RectTransform& panel = CreateUIObject(ui.runtime.scene(), "Panel", &ui.root());
    panel.Stretch();
    panel.SetSizeDelta({-100.0f, -200.0f});  // 50 / 100 margins on each side
    ExpectRect(panel.CanvasRect(), {50.0f, 100.0f}, {980.0f, 1720.0f});

    // Pinned to the top-right corner, 10 units in.
    RectTransform& close = CreateUIObject(ui.runtime.scene(), "Close", &panel.gameObject());
    close.SetAnchors(Vector2(1.0f), Vector2(1.0f));
    close.SetPivot(Vector2(1.0f));
    close.SetAnchoredPosition({-10.0f, -10.0f});
    close.SetSizeDelta({80.0f, 60.0f});
    ExpectRect(close.CanvasRect(), {940.0f, 1750.0f}, {80.0f, 60.0f});
    ExpectRect(close.ScreenRect(), {470.0f, 875.0f}, {40.0f, 30.0f});

    // A bottom strip stretched across: follows the parent's width when it changes.
    RectTransform& strip = CreateUIObject(ui.runtime.scene(), "Strip", &panel.gameObject());
    strip.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    strip.SetPivot({0.5f, 0.0f});
    strip.SetSizeDelta({0.0f, 100.0f});
    panel.SetSizeDelta({-300.0f, -200.0f});
    ExpectRect(strip.CanvasRect(), {150.0f, 100.0f}, {780.0f, 100.0f});
    ExpectRect(close.CanvasRect(), {840.0f, 1750.0f}, {80.0f, 60.0f});

    // Scaling the panel about its pivot (its centre) shrinks its children with it.
    panel.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    ExpectRect(panel.CanvasRect(), {345.0f, 530.0f}, {390.0f, 860.0f});
    ExpectRect(strip.CanvasRect(), {345.0f, 530.0f}, {390.0f, 50.0f});

    panel.transform().SetLocalScale(Vector3(1.0f));
    strip.SetSize({200.0f, 50.0f});
    EXPECT_NEAR(strip.size().x, 200.0f, 1e-3f);
    EXPECT_NEAR(strip.sizeDelta().x, -580.0f, 1e-3f);
}

// A label that shows its stored text upper-cased, as a derived label rewrites what is drawn.
class ShoutingText : public Text {
public:
    std::string text() const override {
        std::string shown = storedText();
        for (char& c : shown) {
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
        return shown;
    }
};

TEST(TextLabel, LaysOutItsDisplayedTextInItsRectangleAtTheCanvasScale) {
    UITestScene ui(540, 960);
    RectTransform& rect = ui.Element("Label", &ui.root(), {540.0f, 960.0f}, {300.0f, 80.0f});
    rect.SetPivot({0.0f, 1.0f});
    ShoutingText& label = rect.gameObject().AddComponent<ShoutingText>();
    label.SetText("tap to play");
    label.SetFontSize(40);
    label.SetAlignment(TextAnchor::MiddleCenter);

    const TextGenerationSettings settings = label.GenerationSettings();
    ASSERT_NE(settings.font, nullptr);
    EXPECT_EQ(settings.fontSize, 40);
    EXPECT_EQ(settings.textAnchor, TextAnchor::MiddleCenter);
    EXPECT_EQ(settings.generationExtents, Vector2(300.0f, 80.0f));
    EXPECT_EQ(settings.pivot, Vector2(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(settings.scaleFactor, 0.5f);

    EXPECT_EQ(label.storedText(), "tap to play");
    const TextLayout layout = label.Layout();
    EXPECT_EQ(layout.text, U"TAP TO PLAY");
    EXPECT_EQ(layout.text, GenerateText("TAP TO PLAY", settings).text);
    EXPECT_EQ(layout.lines.size(), 1u);

    // A narrower rectangle wraps the same words onto more lines.
    rect.SetSizeDelta({90.0f, 400.0f});
    EXPECT_GT(label.Layout().lines.size(), 1u);
}

}  // namespace
}  // namespace engine
