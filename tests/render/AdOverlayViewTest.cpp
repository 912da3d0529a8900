// The ad overlay drawn on a real GL context, checked by its pixels: a full-screen ad darkens the
// whole game with its close button where a press closes it; a banner covers only its strip.
// Skipped where no context can be made (failed under CI=true).

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/AdOverlay.h"
#include "engine/Runtime.h"
#include "engine/input/ScreenMetrics.h"
#include "engine/text/FontLibrary.h"
#include "render/GlTestContext.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "render/UiFrame.h"
#include "render/UiPixel.h"
#include "render/ui/AdOverlayView.h"
#include "render/ui/UiRenderer.h"
#include "support/RequiredInCi.h"

namespace render {
namespace {

using testing::Pixel;

constexpr glm::ivec2 kFrame{270, 480};
constexpr glm::vec3 kBackground{0.0f, 0.0f, 1.0f};
const glm::ivec3 kBlue{0, 0, 255};

class AdOverlayViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (testing::SharedGlWindow() == nullptr) {
            SKIP_OR_FAIL_IN_CI("no OpenGL context on this machine");
        }
        ASSERT_TRUE(frame_.Open(kFrame));
        runtime_.services().Emplace<engine::ScreenMetrics>().SetSize(kFrame.x, kFrame.y);
        runtime_.services().Emplace<engine::FontLibrary>(ZELBAR_ASSETS_DIR "/fonts");
        view_ = std::make_unique<AdOverlayView>(runtime_);
        overlay_.screenSize = {kFrame.x, kFrame.y};
    }

    Image Render() { return frame_.Draw(view_->DrawList(overlay_), kBackground); }

    static int Brightness(const glm::ivec3& pixel) { return pixel.r + pixel.g + pixel.b; }

    engine::Runtime runtime_;
    testing::UiFrame frame_;
    std::unique_ptr<AdOverlayView> view_;
    engine::AdOverlay overlay_;
};

TEST_F(AdOverlayViewTest, AFullScreenAdDarkensEverythingAndShowsItsCloseButton) {
    overlay_.banners.push_back({"mediation", engine::Rect{{0.0f, 0.0f}, {270.0f, 37.0f}}});
    overlay_.fullScreen = {engine::AdOverlay::Kind::RewardedVideo, "mediation", 12.0,
                           engine::Rect{{220.0f, 430.0f}, {40.0f, 40.0f}}};
    const Image image = Render();
    for (const glm::ivec2 point :
         {glm::ivec2{135, 240}, glm::ivec2{5, 5}, glm::ivec2{135, 20}, glm::ivec2{5, 475}}) {
        EXPECT_LT(Brightness(Pixel(image, point.x, point.y)), 90) << point.x << "," << point.y;
    }
    // Inside the round button, off its mark.
    EXPECT_GT(Brightness(Pixel(image, 226, 450)), 600);
    // The countdown's digits stand out of the dark in the middle band.
    int lit = 0;
    for (int x = 0; x < kFrame.x; ++x) {
        for (int y = 190; y < 265; ++y) {
            lit += Brightness(Pixel(image, x, y)) > 400 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 50);
}

TEST_F(AdOverlayViewTest, ABannerCoversOnlyItsStrip) {
    overlay_.banners.push_back({"placement", engine::Rect{{0.0f, 0.0f}, {270.0f, 37.0f}}});
    const Image image = Render();
    EXPECT_NE(Pixel(image, 3, 3), kBlue);
    EXPECT_NE(Pixel(image, 266, 34), kBlue);
    EXPECT_EQ(Pixel(image, 135, 40), kBlue);
    EXPECT_EQ(Pixel(image, 135, 300), kBlue);

    overlay_.banners.clear();
    EXPECT_TRUE(view_->DrawList(overlay_).empty());
}

}  // namespace
}  // namespace render
