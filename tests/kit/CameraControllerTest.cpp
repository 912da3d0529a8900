/*
 * Checks where the camera controller puts the camera for a level of a given size, screen shape and
 * set of screen insets. Each test builds its own runtime, creates the controller in that runtime's
 * scene and hands it a level through Init. It then projects world points of the lot back to pixels
 * or compares the camera position with FramePose. Changes made after Init, such as a new pixel
 * size, new insets or a move to the game angle, are followed by advancing the runtime, because the
 * tests expect their effect as frames pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "kit/CameraController.h"
#include "kit/Level.h"
#include "kit/LotGeometry.h"

namespace kit::test {
namespace {

struct FramingCase {
    Vector2Int size;
    int pixelWidth;
    int pixelHeight;
};

class CameraFraming : public ::testing::TestWithParam<FramingCase> {
protected:
    // The controller lives in the runtime's scene, so the runtime has to be built first; the
    // member order below sees to that.
    CameraFraming() : camera(CameraController::CreateObject(runtime.scene())) {}

    // Every cell centre and every outer corner of the roads inside the screen, in front of
    // the camera; screen right along world +x and screen up along world +z.
    void ExpectFramed(Vector2Int size) {
        const engine::Camera& view = *camera.Camera();
        const float width = static_cast<float>(view.pixelWidth());
        const float height = static_cast<float>(view.pixelHeight());
        auto inside = [&](const engine::Vector3& point) {
            const engine::Vector3 screen = view.WorldToScreenPoint(point);
            // A point behind a perspective camera can still project to coordinates inside the
            // screen rectangle, so depth is checked as well as x and y.
            EXPECT_GT(screen.z, 0.0f);
            EXPECT_GE(screen.x, 0.0f) << point.x << "," << point.z;
            EXPECT_LE(screen.x, width) << point.x << "," << point.z;
            EXPECT_GE(screen.y, 0.0f) << point.x << "," << point.z;
            EXPECT_LE(screen.y, height) << point.x << "," << point.z;
        };
        // Cell centres sit half a unit in from the cell's corner: a lot 3 wide is probed at x =
        // 0.5, 1.5 and 2.5.
        for (int x = 0; x < size.x; ++x) {
            for (int z = 0; z < size.y; ++z) {
                inside({static_cast<float>(x) + 0.5f, 0.0f, static_cast<float>(z) + 0.5f});
            }
        }
        const engine::Bounds visible =
            LotGeometry::VisibleBounds({static_cast<float>(size.x), static_cast<float>(size.y)});
        // Pairing each x limit with each z limit gives the four corners, all taken on the ground
        // at y = 0.
        for (float x : {visible.min.x, visible.max.x}) {
            for (float z : {visible.min.z, visible.max.z}) {
                inside({x, 0.0f, z});
            }
        }
        const engine::Vector3 centre(0.5f * static_cast<float>(size.x), 0.0f,
                                     0.5f * static_cast<float>(size.y));
        // Orientation is tested by stepping one unit from the middle of the lot along +x and then
        // +z. Each step has to move the projected point along one screen axis and leave the other
        // within a hundredth of a pixel, which rules out a rolled or mirrored view.
        const engine::Vector3 at = view.WorldToScreenPoint(centre);
        const engine::Vector3 right = view.WorldToScreenPoint(centre + engine::Vector3(1.0f, 0.0f, 0.0f));
        const engine::Vector3 up = view.WorldToScreenPoint(centre + engine::Vector3(0.0f, 0.0f, 1.0f));
        EXPECT_GT(right.x, at.x);
        EXPECT_NEAR(right.y, at.y, 1e-2f);
        EXPECT_GT(up.y, at.y);
        EXPECT_NEAR(up.x, at.x, 1e-2f);
    }

    // Must stay above the camera reference, since members are initialised in declaration order and
    // the constructor uses the runtime's scene.
    engine::Runtime runtime;
    CameraController& camera;
};

// Checks the framing at rest in the menu angle, halfway through the move and at rest in the game
// angle, so a path that cuts off part of the lot on the way fails too.
TEST_P(CameraFraming, TheWholeLotAndItsRoadsShowAtBothAnglesAndAfterTheMove) {
    const FramingCase& c = GetParam();
    // Set before Init because the first framing check runs without advancing a frame.
    camera.Camera()->SetPixelSize(c.pixelWidth, c.pixelHeight);
    const Level level(c.size, {}, {});

    camera.Init(level);
    EXPECT_EQ(camera.CurrentAngle(), CameraController::Angle::Menu);
    ExpectFramed(c.size);

    camera.ChangeAngleToGamePosition(level);
    EXPECT_TRUE(camera.IsMoving());
    runtime.advance(CameraController::kAngleDuration * 0.5);
    ExpectFramed(c.size);
    // Together with the half already played this makes one and a half durations, so the move is
    // surely over when its end pose is checked.
    runtime.advance(CameraController::kAngleDuration);
    EXPECT_FALSE(camera.IsMoving());
    // The expected pose takes the camera's own aspect ratio, for example 540 / 960 = 0.5625, so it
    // matches the screen of the current case.
    const CameraController::Pose game =
        CameraController::FramePose(c.size, CameraController::Angle::Game, camera.Camera()->aspect());
    EXPECT_NEAR(glm::length(camera.transform().Position() - game.position), 0.0f, 1e-3f);
    ExpectFramed(c.size);
}

// The sizes cover small, large square, wide and deep lots on a portrait screen, plus one lot on a
// landscape screen.
INSTANTIATE_TEST_SUITE_P(Sizes, CameraFraming,
                         ::testing::Values(FramingCase{{3, 3}, 540, 960}, FramingCase{{6, 8}, 540, 960},
                                           FramingCase{{15, 15}, 540, 960}, FramingCase{{15, 4}, 540, 960},
                                           FramingCase{{4, 15}, 540, 960}, FramingCase{{6, 8}, 960, 540}),
                         [](const auto& param) {
                             const FramingCase& c = param.param;
                             // The lot 6x8 appears twice, so the pixel size has to be part of the
                             // name: 6x8On540x960 and 6x8On960x540. GoogleTest needs names that
                             // are unique within the suite and hold no spaces or punctuation.
                             return std::to_string(c.size.x) + "x" + std::to_string(c.size.y) + "On" +
                                    std::to_string(c.pixelWidth) + "x" + std::to_string(c.pixelHeight);
                         });

// Only the camera's pixel size changes here; the controller is not called again, so it has to
// notice the change during the next frame and still know its level.
TEST(CameraController, ANewScreenSizeFramesTheSameLevelAgain) {
    engine::Runtime runtime;
    CameraController& camera = CameraController::CreateObject(runtime.scene());
    camera.Init(Level({6, 8}, {}, {}));
    runtime.advance(runtime.frameTime());
    const engine::Vector3 portrait = camera.transform().Position();

    camera.Camera()->SetPixelSize(960, 540);
    runtime.advance(runtime.frameTime());
    const CameraController::Pose expected =
        CameraController::FramePose({6, 8}, CameraController::Angle::Menu, 960.0f / 540.0f);
    EXPECT_NEAR(glm::length(camera.transform().Position() - expected.position), 0.0f, 1e-3f);
    // Guards against a check that passes without any movement: the landscape pose must lie clearly
    // away from the portrait one.
    EXPECT_GT(glm::length(camera.transform().Position() - portrait), 0.5f);
}

struct InsetCase {
    Vector2Int size;
    int pixelWidth;
    int pixelHeight;
    // Widths in pixels of the bands at the screen's edges that the lot must stay out of.
    CameraController::ScreenInsets insets;
};

// Given the HUD's bands in pixels, the camera keeps everything that must show between them and
// grows the lot until it touches them or the sides.
TEST(CameraController, FramesTheLotAsLargeAsTheInsetsAllow) {
    const InsetCase cases[] = {
        {{15, 15}, 540, 960, {6.0f, 6.0f, 90.0f, 140.0f}},
        {{6, 8}, 960, 540, {6.0f, 6.0f, 90.0f, 96.0f}},
        {{4, 15}, 1366, 768, {8.0f, 8.0f, 128.0f, 136.0f}},
        {{15, 4}, 360, 360, {4.0f, 4.0f, 60.0f, 90.0f}},
        // Lopsided bands: the lot moves up, off the middle of the screen.
        {{5, 6}, 540, 960, {6.0f, 6.0f, 400.0f, 20.0f}},
    };
    for (const InsetCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y) + " on " +
                     std::to_string(c.pixelWidth) + "x" + std::to_string(c.pixelHeight));
        engine::Runtime runtime;
        CameraController& camera = CameraController::CreateObject(runtime.scene());
        camera.Camera()->SetPixelSize(c.pixelWidth, c.pixelHeight);
        // Given before Init, so the very first framing already respects the bands and no frame has
        // to be advanced.
        camera.SetScreenInsets(c.insets);
        camera.Init(Level(c.size, {}, {}));
        const engine::Bounds visible =
            LotGeometry::VisibleBounds({static_cast<float>(c.size.x), static_cast<float>(c.size.y)});
        // Both start far beyond any pixel position on the opposite side, so the first projected
        // corner replaces them and the loop ends with the box around all corners.
        engine::Vector2 low(1e9f);
        engine::Vector2 high(-1e9f);
        // The three low bits of i choose the maximum or minimum of x, y and z. For i = 5, which is
        // 101 in binary, the corner is max x, min y, max z. Unlike the fixture's check, this one
        // includes the height of the bounds.
        for (int i = 0; i < 8; ++i) {
            const engine::Vector3 point = camera.Camera()->WorldToScreenPoint(
                {(i & 1) != 0 ? visible.max.x : visible.min.x, (i & 2) != 0 ? visible.max.y : visible.min.y,
                 (i & 4) != 0 ? visible.max.z : visible.min.z});
            low = glm::min(low, engine::Vector2(point));
            high = glm::max(high, engine::Vector2(point));
        }
        const float width = static_cast<float>(c.pixelWidth);
        const float height = static_cast<float>(c.pixelHeight);
        // Half a pixel of slack on each side absorbs rounding in the projection.
        EXPECT_GE(low.x, c.insets.left - 0.5f);
        EXPECT_LE(high.x, width - c.insets.right + 0.5f);
        EXPECT_GE(low.y, c.insets.bottom - 0.5f);
        EXPECT_LE(high.y, height - c.insets.top + 0.5f);
        // Share of the free width that the lot fills. For the 15x15 case the free area is 540 - 6
        // - 6 = 528 pixels wide and 960 - 90 - 140 = 730 high.
        const float wide = (high.x - low.x) / (width - c.insets.left - c.insets.right);
        const float tall = (high.y - low.y) / (height - c.insets.bottom - c.insets.top);
        // Only one direction can be the limit for a given lot shape, so the larger share has to
        // come close to 1 while the other may stay well below it.
        EXPECT_GT(std::max(wide, tall), 0.98f);
    }
}

// New bands frame again on the next frame; bands that leave no room still leave the lot a
// share of the screen in its middle.
TEST(CameraController, NewInsetsFrameAgainAndNeverSqueezeTheLotAway) {
    engine::Runtime runtime;
    CameraController& camera = CameraController::CreateObject(runtime.scene());
    camera.Init(Level({6, 8}, {}, {}));
    runtime.advance(runtime.frameTime());
    const engine::Vector3 before = camera.transform().Position();

    camera.SetScreenInsets({0.0f, 0.0f, 600.0f, 600.0f});  // more than the 960 px of height
    runtime.advance(runtime.frameTime());
    const CameraController::SafeArea area = camera.CurrentSafeArea();
    // The safe area is measured as a share of the screen, so with 1200 pixels of bands the height
    // falls back to the minimum share instead of going negative.
    EXPECT_NEAR(area.size.y, CameraController::kMinimumSafeShare, 1e-5f);
    // The bands are equal, so the fallback area stays centred at 0.5.
    EXPECT_NEAR(area.center().y, 0.5f, 1e-5f);
    EXPECT_GT(glm::length(camera.transform().Position() - before), 0.5f);
}

}  // namespace
}  // namespace kit::test
