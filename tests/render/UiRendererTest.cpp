// The UI pass on a real GL context: panels, fills, group alpha, canvas scaling and text, checked
// by their pixels. Skipped where no context can be made (failed under CI=true).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/input/ScreenMetrics.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "render/GlTestContext.h"
#include "render/OffscreenTarget.h"
#include "render/RenderCamera.h"
#include "render/Renderer.h"
#include "render/UiFrame.h"
#include "render/UiPixel.h"
#include "render/ui/UiRenderer.h"
#include "support/RequiredInCi.h"

namespace render {
namespace {

using testing::Pixel;

constexpr glm::ivec2 kFrame{200, 200};
constexpr glm::vec3 kBackground{0.0f, 0.0f, 1.0f};

class UiRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (testing::SharedGlWindow() == nullptr) {
            SKIP_OR_FAIL_IN_CI("no OpenGL context on this machine");
        }
        ASSERT_TRUE(frame_.Open(kFrame));
        runtime_.services().Emplace<engine::ScreenMetrics>().SetSize(kFrame.x, kFrame.y);
        fonts_ = &runtime_.services().Emplace<engine::FontLibrary>(ZELBAR_ASSETS_DIR "/fonts");
        engine::GameObject& object = engine::CreateUIObject(runtime_.scene(), "Canvas").gameObject();
        scaler_ = &object.AddComponent<engine::CanvasScaler>();
        scaler_->SetUiScaleMode(engine::ScaleMode::ConstantPixelSize);
        object.AddComponent<engine::Canvas>();
        canvas_ = &object;
    }

    // An element of `size` with its lower-left corner at `corner` (canvas units).
    engine::GameObject& Element(const std::string& name, glm::vec2 corner, glm::vec2 size,
                                engine::GameObject* parent = nullptr) {
        engine::RectTransform& rect =
            engine::CreateUIObject(runtime_.scene(), name, parent != nullptr ? parent : canvas_);
        rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
        rect.SetPivot(glm::vec2(0.0f));
        rect.SetAnchoredPosition(corner);
        rect.SetSizeDelta(size);
        return rect.gameObject();
    }

    engine::Image& Panel(const std::string& name, glm::vec2 corner, glm::vec2 size, engine::Color color,
                         engine::GameObject* parent = nullptr) {
        auto& image = Element(name, corner, size, parent).AddComponent<engine::Image>();
        image.SetColor(color);
        return image;
    }

    Image Render() {
        runtime_.advance(1.0 / 60.0);  // wakes what was added
        return frame_.Draw(engine::CollectUIDrawList(runtime_.scene()), kBackground,
                           camera_ ? &*camera_ : nullptr);
    }

    // Pixels of the box [x0, x1) x [y0, y1) that are not the background.
    static int Ink(const Image& image, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                count += Pixel(image, x, y) != glm::ivec3(0, 0, 255) ? 1 : 0;
            }
        }
        return count;
    }

    engine::Runtime runtime_;
    engine::FontLibrary* fonts_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
    engine::CanvasScaler* scaler_ = nullptr;
    testing::UiFrame frame_;
    std::optional<RenderCamera> camera_;
};

const glm::ivec3 kBlue{0, 0, 255};
const glm::ivec3 kRed{255, 0, 0};

TEST_F(UiRendererTest, PlainImagesCoverTheirRectangleInListOrder) {
    Panel("Back", {20, 20}, {100, 60}, {1, 0, 0, 1});
    Panel("Front", {100, 20}, {60, 60}, {0, 1, 0, 1});
    const Image image = Render();
    EXPECT_EQ(Pixel(image, 21, 21), kRed);                    // lower-left corner, y up
    EXPECT_EQ(Pixel(image, 110, 50), glm::ivec3(0, 255, 0));  // the later sibling on top
    EXPECT_EQ(Pixel(image, 50, 85), kBlue);                   // just above
    EXPECT_EQ(Pixel(image, 50, 15), kBlue);                   // just below
    EXPECT_EQ(frame_.ui->Stats().drawCalls, 1);               // untextured: one batch
}

TEST_F(UiRendererTest, SlicedPanelKeepsRoundCornersAtAnySize) {
    engine::Image& panel = Panel("Panel", {10, 10}, {180, 60}, {1, 1, 1, 1});
    panel.SetSprite(SpriteLibrary::kPanel);
    panel.SetType(engine::ImageType::Sliced);
    panel.SetBorder(glm::vec4(20.0f));
    const Image image = Render();
    EXPECT_EQ(Pixel(image, 11, 11), kBlue);  // the corner is cut round
    EXPECT_EQ(Pixel(image, 188, 68), kBlue);
    EXPECT_EQ(Pixel(image, 100, 11), glm::ivec3(255));  // the edges run straight
    EXPECT_EQ(Pixel(image, 11, 40), glm::ivec3(255));
    EXPECT_EQ(Pixel(image, 30, 30), glm::ivec3(255));  // inside the corner's curve
}

TEST_F(UiRendererTest, FilledImagesShowOnlyTheirAmount) {
    engine::Image& bar = Panel("Bar", {0, 0}, {100, 20}, {1, 0, 0, 1});
    bar.SetType(engine::ImageType::Filled);
    bar.SetFillAmount(0.25f);
    engine::Image& pie = Panel("Pie", {100, 100}, {100, 100}, {1, 0, 0, 1});
    pie.SetType(engine::ImageType::Filled);
    pie.SetFillMethod(engine::FillMethod::Radial360);
    pie.SetFillOrigin(engine::FillOrigin::Top);
    pie.SetFillAmount(0.25f);  // clockwise from the top: the upper-right quarter
    const Image image = Render();
    EXPECT_EQ(Pixel(image, 20, 10), kRed);
    EXPECT_EQ(Pixel(image, 30, 10), kBlue);
    EXPECT_EQ(Pixel(image, 180, 180), kRed);
    EXPECT_EQ(Pixel(image, 120, 180), kBlue);
    EXPECT_EQ(Pixel(image, 180, 120), kBlue);
}

TEST_F(UiRendererTest, CanvasGroupFadesEverythingUnderIt) {
    engine::Image& popup = Panel("Popup", {0, 0}, {100, 100}, {1, 0, 0, 1});
    Panel("Child", {120, 20}, {20, 20}, {1, 0, 0, 1}, &popup.gameObject());  // beside its parent
    popup.gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    const Image image = Render();
    const glm::ivec3 faded = Pixel(image, 10, 10);
    EXPECT_NEAR(faded.r, 128, 2);
    EXPECT_NEAR(faded.b, 127, 2);
    EXPECT_EQ(Pixel(image, 130, 30), faded);  // the child fades by the parent's group too
}

TEST_F(UiRendererTest, CanvasScalesItsReferenceLayoutToTheWindow) {
    scaler_->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler_->SetReferenceResolution({100.0f, 100.0f});
    Panel("Quarter", {50, 50}, {50, 50}, {1, 0, 0, 1});
    const Image image = Render();
    EXPECT_EQ(Pixel(image, 101, 101), kRed);
    EXPECT_EQ(Pixel(image, 198, 198), kRed);
    EXPECT_EQ(Pixel(image, 98, 150), kBlue);
}

TEST_F(UiRendererTest, TextIsDrawnWhereItsLayoutPutsIt) {
    auto& label = Element("Label", {0, 100}, {200, 60}).AddComponent<engine::Text>();
    label.SetText("Level 12");
    label.SetFontSize(28);
    label.SetColor({1, 1, 1, 1});
    label.SetAlignment(engine::TextAnchor::MiddleLeft);
    Image image = Render();
    const int left = Ink(image, 0, 100, 100, 160);
    EXPECT_GT(left, 100);
    EXPECT_EQ(Ink(image, 150, 100, 200, 160), 0);
    EXPECT_EQ(Ink(image, 0, 0, 200, 100), 0);  // nothing outside the label
    EXPECT_EQ(frame_.ui->Stats().glyphs, 7);   // the space has no ink

    label.SetAlignment(engine::TextAnchor::MiddleRight);
    image = Render();
    EXPECT_EQ(Ink(image, 0, 100, 50, 160), 0);
    EXPECT_GT(Ink(image, 100, 100, 200, 160), 100);
}

TEST_F(UiRendererTest, HehWithHamzaIsDrawnAsHehWithTheMarkAbove) {
    const engine::Font* font = fonts_->Get(engine::FontLibrary::kRegular);
    ASSERT_NE(font, nullptr);
    if (!font->Glyph(0xFBA4, 40).missing) {
        GTEST_SKIP() << "the font has its own glyph for U+FBA4";
    }
    auto& label = Element("Label", {0, 0}, {200, 200}).AddComponent<engine::Text>();
    label.SetFontSize(40);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    // The hamza over the heh: more ink than the heh alone, all of it above the heh's top.
    auto inkTop = [&](const Image& image) {
        for (int y = 199; y >= 0; --y) {
            if (Ink(image, 0, y, 200, y + 1) > 0) {
                return y;
            }
        }
        return -1;
    };
    label.SetText(engine::EncodeUtf8(U"\uFEE9"));
    const Image heh = Render();
    label.SetText(engine::EncodeUtf8(U"\uFBA4"));
    const Image withHamza = Render();
    EXPECT_EQ(frame_.ui->Stats().glyphs, 2);
    EXPECT_GT(inkTop(withHamza), inkTop(heh) + 2);
    EXPECT_GT(Ink(withHamza, 0, 0, 200, 200), Ink(heh, 0, 0, 200, 200));
}

// The HUD counters' "0" in Persian: drawn as a mark about half as tall as the digit one, not the
// font's dot of a few pixels.
TEST_F(UiRendererTest, PersianZeroIsDrawnHalfAsTallAsTheDigitOne) {
    auto& label = Element("Label", {0, 0}, {200, 200}).AddComponent<engine::Text>();
    label.SetFontName(engine::FontLibrary::kBold);
    label.SetFontSize(26);
    label.SetColor({1, 1, 1, 1});
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    auto inkHeight = [&](const Image& image) {
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < 200; ++y) {
            if (Ink(image, 0, y, 200, y + 1) > 0) {
                bottom = bottom < 0 ? y : bottom;
                top = y;
            }
        }
        return top - bottom + 1;
    };
    label.SetText(engine::EncodeUtf8(U"\u0661"));
    const int one = inkHeight(Render());
    label.SetText(engine::EncodeUtf8(U"\u0660"));
    const int zero = inkHeight(Render());
    EXPECT_GE(zero, one * 4 / 10) << "one " << one << " px";
    EXPECT_LT(zero, one);
}

TEST_F(UiRendererTest, WorldSpaceCanvasLiesInTheWorldSeenThroughTheCamera) {
    // A 200 x 100 canvas at 1/100 scale, turned to lie flat: 2 x 1 world units about the origin.
    engine::RectTransform& rect = engine::CreateUIObject(runtime_.scene(), "Panel");
    rect.SetSizeDelta({200.0f, 100.0f});
    rect.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    rect.transform().SetLocalScale(glm::vec3(0.01f));
    rect.gameObject().AddComponent<engine::Canvas>().SetRenderMode(engine::RenderMode::WorldSpace);
    rect.gameObject().AddComponent<engine::Image>().SetColor({1, 0, 0, 1});
    Panel("Top", {0, 50}, {200, 50}, {0, 1, 0, 1}, &rect.gameObject());
    auto& label = Element("Label", {0, 0}, {200, 50}, &rect.gameObject()).AddComponent<engine::Text>();
    label.SetText("WIN");
    label.SetFontSize(30);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);

    Image image = Render();
    EXPECT_EQ(Pixel(image, 100, 100), kBlue) << "no camera: world-space canvases are not drawn";

    camera_ = RenderCamera{};
    camera_->eye = {0.0f, 10.0f, 0.0f};
    camera_->target = {0.0f, 0.0f, 0.0f};
    camera_->up = {0.0f, 0.0f, 1.0f};  // world +z up the screen
    camera_->fovYDegrees = 30.0f;
    image = Render();
    // 2 units of a 5.36-unit wide view: about 75 pixels across, 37 high, about the centre.
    EXPECT_EQ(Pixel(image, 100, 100 - 12), kRed);
    EXPECT_EQ(Pixel(image, 100 + 30, 100 + 12), glm::ivec3(0, 255, 0));  // canvas up is world +z, screen up
    EXPECT_EQ(Pixel(image, 100 + 45, 100), kBlue);
    EXPECT_EQ(Pixel(image, 100, 100 + 25), kBlue);
    EXPECT_EQ(frame_.ui->Stats().glyphs, 3);
    int white = 0;  // the label's ink, in the lower (red) half
    for (int y = 82; y < 100; ++y) {
        for (int x = 63; x < 137; ++x) {
            const glm::ivec3 p = Pixel(image, x, y);
            white += p.g > 128 && p.b > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 20);
}

// A picture decoded at run time (a house ad's) stands the right way up over its rectangle, in
// place of the sprite the image names.
TEST_F(UiRendererTest, DecodedPixelsTakeTheSpritesPlaceTopRowUp) {
    auto pixels = std::make_shared<engine::ImagePixels>();
    pixels->width = 2;
    pixels->height = 2;
    pixels->rgba = {255, 0, 0, 255, 0,   255, 0,   255,   // top: red, green
                    0,   0, 0, 255, 255, 255, 255, 255};  // bottom: black, white
    engine::Image& picture = Panel("Picture", {0, 0}, {200, 200}, {1, 1, 1, 1});
    picture.SetSprite(SpriteLibrary::kPanel);
    picture.SetPixels(pixels);
    const Image image = Render();
    EXPECT_EQ(Pixel(image, 10, 190), kRed);
    EXPECT_EQ(Pixel(image, 190, 190), glm::ivec3(0, 255, 0));
    EXPECT_EQ(Pixel(image, 10, 10), glm::ivec3(0, 0, 0));
    EXPECT_EQ(Pixel(image, 190, 10), glm::ivec3(255, 255, 255));
}

// A HUD's run of panels, icons, plain rectangles and labels shares the sprite atlas's page and
// the glyph atlas beside it: one draw, with what comes later in the list still on top.
TEST_F(UiRendererTest, PanelsIconsPlainRectanglesAndTextAreOneDrawInListOrder) {
    engine::Image& panel = Panel("Panel", {10, 10}, {180, 80}, {1, 1, 1, 1});
    panel.SetSprite(SpriteLibrary::kPanel);
    panel.SetType(engine::ImageType::Sliced);
    Panel("Icon", {20, 20}, {40, 40}, {1, 1, 1, 1}).SetSprite("icon:coin");
    auto& label = Element("Label", {70, 20}, {120, 60}).AddComponent<engine::Text>();
    label.SetText("120");
    label.SetFontSize(40);
    label.SetColor({1, 0, 0, 1});
    Panel("Cover", {130, 20}, {60, 60}, {0, 1, 0, 1});  // over the label's right half
    Panel("Clock", {20, 120}, {40, 40}, {1, 1, 1, 1}).SetSprite("icon:clock");
    const Image image = Render();
    EXPECT_EQ(frame_.ui->Stats().drawCalls, 1);
    EXPECT_EQ(Pixel(image, 100, 85), glm::ivec3(255));        // the panel's top edge
    EXPECT_EQ(Pixel(image, 160, 50), glm::ivec3(0, 255, 0));  // the cover hides the text under it
    int red = 0;
    for (int x = 70; x < 130; ++x) {
        for (int y = 20; y < 80; ++y) {
            red += Pixel(image, x, y) == kRed ? 1 : 0;
        }
    }
    EXPECT_GT(red, 50) << "the label's left half shows";
    EXPECT_NE(Pixel(image, 40, 140), kBlue);  // the icon above the panel is drawn
}

// A decoded picture has a texture of its own: the run is cut around it, and the order stays.
TEST_F(UiRendererTest, DecodedPictureCutsTheRunAndKeepsTheOrder) {
    auto pixels = std::make_shared<engine::ImagePixels>();
    pixels->width = 1;
    pixels->height = 1;
    pixels->rgba = {0, 255, 0, 255};
    Panel("Under", {0, 0}, {100, 100}, {1, 0, 0, 1}).SetSprite(SpriteLibrary::kCircle);
    engine::Image& picture = Panel("Picture", {50, 0}, {100, 100}, {1, 1, 1, 1});
    picture.SetPixels(pixels);
    Panel("Over", {100, 0}, {100, 100}, {1, 1, 1, 1});
    const Image image = Render();
    EXPECT_EQ(frame_.ui->Stats().drawCalls, 3);
    EXPECT_EQ(Pixel(image, 25, 50), kRed);
    EXPECT_EQ(Pixel(image, 75, 50), glm::ivec3(0, 255, 0));  // the picture over the disc
    EXPECT_EQ(Pixel(image, 125, 50), glm::ivec3(255));       // the plain rectangle over the picture
}

// A figure too large to share a page (256 texels) has a texture of its own, which cuts the run
// as a decoded picture does.
TEST_F(UiRendererTest, LargeFigureHasATextureOfItsOwnBetweenIcons) {
    Panel("Coin", {0, 0}, {60, 60}, {1, 1, 1, 1}).SetSprite("icon:coin");
    Panel("Hand", {60, 0}, {80, 80}, {1, 1, 1, 1}).SetSprite("icon:hand");
    Panel("Star", {140, 0}, {60, 60}, {1, 1, 1, 1}).SetSprite("icon:star");
    const Image image = Render();
    EXPECT_EQ(frame_.ui->Stats().drawCalls, 3);
    EXPECT_GT(Ink(image, 60, 0, 140, 80), 800) << "the hand is drawn";
    EXPECT_GT(Ink(image, 140, 0, 200, 60), 400) << "the star after it too";
}

// A sprite drawn many times smaller than painted samples small mip levels of its atlas page;
// the repeated edge around it keeps its neighbour's colour out of every one of them.
TEST_F(UiRendererTest, SpriteDrawnSmallTakesNoColourFromItsAtlasNeighbour) {
    frame_.ui->Sprites().AddPainter("test:", [](const std::string& name) {
        const bool blue = name == "test:blue";
        Image solid{128, 128, {}};
        for (int texel = 0; texel < 128 * 128; ++texel) {
            solid.rgba.insert(solid.rgba.end(),
                              {std::uint8_t(blue ? 0 : 255), 0, std::uint8_t(blue ? 255 : 0), 255});
        }
        return solid;
    });
    Panel("Blue", {100, 100}, {50, 50}, {1, 1, 1, 1}).SetSprite("test:blue");  // packed first, on the left
    struct Square {
        int x;
        int side;  // from 25 to 5 times smaller than painted: levels 2 to 4 of the page
    };
    const Square squares[] = {{10, 5}, {30, 10}, {50, 13}, {80, 24}};
    for (const Square& square : squares) {
        const auto side = static_cast<float>(square.side);
        Panel("Red", {static_cast<float>(square.x), 10.0f}, {side, side}, {1, 1, 1, 1}).SetSprite("test:red");
    }
    const Image image = Render();
    for (const Square& square : squares) {
        for (int x = square.x; x < square.x + square.side; ++x) {
            for (int y = 10; y < 10 + square.side; ++y) {
                ASSERT_EQ(Pixel(image, x, y), kRed)
                    << "a " << square.side << "-pixel sprite at " << x << ", " << y;
            }
        }
    }
}

TEST_F(UiRendererTest, UnknownSpriteDrawsItsColourAndIsLoggedOnce) {
    engine::CaptureLog log;
    Panel("A", {0, 0}, {50, 50}, {1, 0, 0, 1}).SetSprite("no/such-sprite");
    Panel("B", {50, 0}, {50, 50}, {1, 0, 0, 1}).SetSprite("no/such-sprite");
    Panel("C", {100, 0}, {50, 50}, {1, 0, 0, 1}).SetSprite("../../etc/passwd");
    const Image image = Render();
    EXPECT_EQ(Pixel(image, 25, 25), kRed);
    EXPECT_EQ(Pixel(image, 125, 25), kRed);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not a plain relative path"));
}

}  // namespace
}  // namespace render
