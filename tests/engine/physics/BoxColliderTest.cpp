/*
 * Checks the axis-aligned world bounds a box collider reports once its object is moved, turned and
 * scaled by a parent. A table covers quarter turns about y, where the bounds fit the box exactly;
 * a separate test covers a 45-degree turn, where the bounds can only enclose it and an error is
 * logged.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/physics/BoxCollider.h"

namespace engine {
namespace {

// Centre and size are in the piece's own space, the expected corners in world space. ScaledParent,
// traced: the quarter turn takes local z to world x, so the centre (0, 0.5, 1) becomes (1, 0.5, 0)
// and, with the position, (4, 0.5, 4). The turned box spans (3, 0, 3.5) to (5, 1, 4.5), and the
// parent's scale of 2 on x and z gives (6, 0, 7) to (10, 1, 9).
struct BoundsCase {
    const char* name;
    Vector3 parentScale;
    Vector3 position;
    Vector3 eulerDegrees;
    Vector3 center;
    Vector3 size;
    Vector3 expectedMin;
    Vector3 expectedMax;
};

// A car two cells long (size z = 2) with its centre a cell ahead of the pivot, turned as the
// level files turn pieces.
const BoundsCase kBoundsCases[] = {
    {"Unturned", {1, 1, 1}, {3, 0, 4}, {0, 0, 0}, {0, 0.5f, 1}, {1, 1, 2}, {2.5f, 0, 4}, {3.5f, 1, 6}},
    {"QuarterTurnAboutY",
     {1, 1, 1},
     {3, 0, 4},
     {0, 90, 0},
     {0, 0.5f, 1},
     {1, 1, 2},
     {3, 0, 3.5f},
     {5, 1, 4.5f}},
    {"HalfTurnAboutY",
     {1, 1, 1},
     {3, 0, 4},
     {0, 180, 0},
     {0, 0.5f, 1},
     {1, 1, 2},
     {2.5f, 0, 2},
     {3.5f, 1, 4}},
    {"ThreeQuartersAboutY",
     {1, 1, 1},
     {3, 0, 4},
     {0, 270, 0},
     {0, 0.5f, 1},
     {1, 1, 2},
     {1, 0, 3.5f},
     {3, 1, 4.5f}},
    {"ScaledParent", {2, 1, 2}, {3, 0, 4}, {0, 90, 0}, {0, 0.5f, 1}, {1, 1, 2}, {6, 0, 7}, {10, 1, 9}},
};

class BoxBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(BoxBounds, FollowTheWorldTransform) {
    const BoundsCase& c = GetParam();
    Runtime runtime;
    GameObject& parent = runtime.scene().CreateGameObject("lot");
    parent.transform().SetLocalScale(c.parentScale);
    GameObject& piece = runtime.scene().CreateGameObject("piece", &parent);
    piece.transform().SetLocalPosition(c.position);
    piece.transform().SetLocalEulerAngles(c.eulerDegrees);
    const Bounds bounds = piece.AddComponent<BoxCollider>(c.center, c.size).bounds();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.min[axis], c.expectedMin[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(bounds.max[axis], c.expectedMax[axis], 1e-4f) << "axis " << axis;
    }
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Physics, BoxBounds, ::testing::ValuesIn(kBoundsCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(BoxBoundsTurnedOddly, AreLoggedOnceAndEncloseTheTurnedBox) {
    CaptureLog log;
    Runtime runtime;
    GameObject& piece = runtime.scene().CreateGameObject("crooked");
    piece.transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    const BoxCollider& box = piece.AddComponent<BoxCollider>(Vector3(0.0f), Vector3(2.0f, 1.0f, 2.0f));
    const Bounds bounds = box.bounds();
    // Asked a second time on purpose: the error must not be logged again.
    box.bounds();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "crooked"));
    // A half size of 1 on both x and z, turned by 45 degrees, reaches cos 45 + sin 45 = 1.414
    // along x. The height is untouched by a turn about y.
    EXPECT_NEAR(bounds.max.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(bounds.max.y, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine
