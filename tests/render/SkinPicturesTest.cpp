// The store's skin pictures on a real GL context: what they show, what they refuse, and that the
// UI pass that asks for one in the middle of its frame goes on drawing into its own target.
// Skipped where no context can be made (failed under CI=true).

#include "render/ui/SkinPictures.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/input/ScreenMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawList.h"
#include "render/Gl.h"
#include "render/GlTestContext.h"
#include "render/MeshLibrary.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "render/ui/UiRenderer.h"
#include "support/RequiredInCi.h"

namespace render {
namespace {

// Paints skin pictures through SkinPictures and checks their alpha, then runs a whole UI frame in
// which a sprite's picture is painted on demand. The fixture builds the renderer and the mesh
// library first, since the painter is constructed from both. Two tests call Paint directly; the
// last reaches it through the UI pass's sprite painters, so painting happens while another
// framebuffer is being drawn. All of it needs the shared GL context to exist before anything else
// is created.
constexpr glm::ivec2 kFrame{200, 200};

class SkinPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (testing::SharedGlWindow() == nullptr) {
            SKIP_OR_FAIL_IN_CI("no OpenGL context on this machine");
        }
        renderer_ = Renderer::Create();
        ASSERT_TRUE(renderer_);
        meshes_ = std::make_unique<MeshLibrary>(SkinCatalog::LoadFolder(ZELBAR_ASSETS_DIR "/skins"));
        pictures_ = std::make_unique<SkinPictures>(*renderer_, *meshes_);
    }

    // Alpha at x right, y down from the top-left corner, as pictures run.
    static int Alpha(const Image& image, int x, int y) {
        // Four bytes a pixel, alpha last, rows from the top: in a picture 10 wide, (2, 1) reads
        // byte (1 * 10 + 2) * 4 + 3 = 51.
        return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
    }

    // Members are destroyed in reverse order, so the painter goes before the mesh library and the
    // renderer it was built from.
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<MeshLibrary> meshes_;
    std::unique_ptr<SkinPictures> pictures_;
};

TEST_F(SkinPicturesTest, ACarStandsOnNothingAndALotOnItsSkinsColourWithRoundCorners) {
    const struct {
        const char* sprite;
        bool opaqueEdges;  // a lot fills its picture up to the rounded corners
    } cases[] = {{"skin:car:1", false}, {"skin:environment:2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        const Image picture = pictures_->Paint(c.sprite);
        ASSERT_EQ(picture.width, SkinPictures::kSize);
        ASSERT_EQ(picture.height, SkinPictures::kSize);
        const int middle = SkinPictures::kSize / 2;
        EXPECT_EQ(Alpha(picture, middle, middle), 255) << "the skin fills the middle";
        EXPECT_EQ(Alpha(picture, 0, 0), 0) << "the card shows at the corner";
        // One pixel in from the middle of an edge, away from the rounded corners. For the car this
        // only demands less than full opacity, so a soft edge would pass too.
        EXPECT_EQ(Alpha(picture, middle, 1) == 255, c.opaqueEdges);
        EXPECT_EQ(Alpha(picture, 1, middle) == 255, c.opaqueEdges);
    }
}

TEST_F(SkinPicturesTest, ANameThatNamesNoSkinGivesNoPictureAndSaysSo) {
    // In turn: a number with no skin, no number, trailing text, a sign, an unknown kind, and a
    // number too large for a 32-bit int.
    for (const char* sprite : {"skin:car:99", "skin:car:", "skin:car:1x", "skin:car:-1", "skin:boat:1",
                               "skin:environment:12345678901"}) {
        SCOPED_TRACE(sprite);
        // A fresh capture for each name, so a warning about an earlier one cannot satisfy the
        // check.
        engine::CaptureLog log;
        EXPECT_TRUE(pictures_->Paint(sprite).Empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, sprite));
    }
}

TEST_F(SkinPicturesTest, TheUiPassThatAsksForAPictureMidFrameKeepsDrawingIntoItsTarget) {
    std::unique_ptr<UiRenderer> ui = UiRenderer::Create(ZELBAR_ASSETS_DIR "/ui");
    std::unique_ptr<OffscreenTarget> target = OffscreenTarget::Create(kFrame, 0);
    ASSERT_TRUE(ui && target);
    // The lambda borrows the fixture's painter; `ui` is local to the test and is gone before the
    // fixture's members are.
    ui->Sprites().AddPainter(SkinPictures::kPrefix,
                             [this](const std::string& name) { return pictures_->Paint(name); });

    engine::Runtime runtime;
    runtime.services().Emplace<engine::ScreenMetrics>().SetSize(kFrame.x, kFrame.y);
    engine::GameObject& canvas = engine::CreateUIObject(runtime.scene(), "Canvas").gameObject();
    // Constant pixel size, with the metrics set to the frame's size, lets the layout numbers below
    // be read as frame pixels.
    canvas.AddComponent<engine::CanvasScaler>().SetUiScaleMode(engine::ScaleMode::ConstantPixelSize);
    canvas.AddComponent<engine::Canvas>();
    auto place = [&](const char* name, glm::vec2 corner, glm::vec2 size) -> engine::Image& {
        engine::RectTransform& rect = engine::CreateUIObject(runtime.scene(), name, &canvas);
        // With anchors and pivot at zero, `corner` is the offset of the element's lower-left
        // corner from the canvas's.
        rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
        rect.SetPivot(glm::vec2(0.0f));
        rect.SetAnchoredPosition(corner);
        rect.SetSizeDelta(size);
        return rect.gameObject().AddComponent<engine::Image>();
    };
    // The red panel is still waiting in the batch when the picture is painted.
    place("Before", {0, 0}, {40, 40}).SetColor({1, 0, 0, 1});
    place("Picture", {50, 50}, {140, 140}).SetSprite("skin:car:1");
    runtime.advance(1.0 / 60.0);

    // Bound before BeginFrame so that the blue clear lands in this target.
    target->Bind();
    renderer_->BeginFrame(kFrame, glm::vec3(0.0f, 0.0f, 1.0f));
    GLint boundBefore = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &boundBefore);
    ui->Draw(engine::CollectUIDrawList(runtime.scene()), kFrame, nullptr);
    GLint boundAfter = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &boundAfter);
    EXPECT_EQ(boundAfter, boundBefore);
    const Image frame = target->Read();
    auto pixel = [&frame](int x, int y) {  // y up, as the UI is laid out
        // Rows are stored from the top, so y is flipped: (20, 20) in a 200-pixel frame is row 179,
        // byte (179 * 200 + 20) * 4 = 143280.
        const std::size_t i = (static_cast<std::size_t>(frame.height - 1 - y) * frame.width + x) * 4;
        return glm::ivec3(frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2]);
    };
    // Red here shows that the panel batched before the painting still reached the frame.
    EXPECT_EQ(pixel(20, 20), glm::ivec3(255, 0, 0));
    int yellow = 0;
    for (int y = 50; y < 190; ++y) {
        for (int x = 50; x < 190; ++x) {
            const glm::ivec3 p = pixel(x, y);
            // The limit on blue keeps the cleared background out of the count; 1000 is about a
            // twentieth of the picture's 140 x 140 pixels.
            yellow += p.r > 180 && p.g > 130 && p.b < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 1000) << "the taxi's yellow paint";
    // The picture spans 50 to 189 on both axes, so this is just inside its upper-left corner.
    EXPECT_EQ(pixel(52, 188), glm::ivec3(0, 0, 255)) << "around the car the frame shows through";
}

}  // namespace
}  // namespace render
