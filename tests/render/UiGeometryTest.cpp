// The UI pass's shapes on the CPU: how much of a quad a fill covers, and where nine-slice
// borders land.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "render/ui/UiGeometry.h"

namespace render {
namespace {

const engine::Rect kQuad{{10.0f, 20.0f}, {200.0f, 100.0f}};
const engine::Rect kUv{{0.0f, 0.0f}, {1.0f, 1.0f}};
const glm::vec4 kWhite{1.0f};

float Area(const std::vector<UiVertex>& triangles) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i + 1].position - triangles[i].position;
        const glm::vec2 b = triangles[i + 2].position - triangles[i].position;
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

struct FillCase {
    engine::FillMethod method;
    engine::FillOrigin origin;
    bool clockwise;
    float amount;
    glm::vec2 inside;   // a point (fractions of the quad) the fill must cover
    glm::vec2 outside;  // and one it must leave bare
};

bool Covers(const std::vector<UiVertex>& triangles, glm::vec2 point) {
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i].position;
        const glm::vec2 b = triangles[i + 1].position;
        const glm::vec2 c = triangles[i + 2].position;
        auto side = [&](glm::vec2 p, glm::vec2 q) {
            return (q.x - p.x) * (point.y - p.y) - (q.y - p.y) * (point.x - p.x);
        };
        const float s1 = side(a, b);
        const float s2 = side(b, c);
        const float s3 = side(c, a);
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) {
            return true;
        }
    }
    return false;
}

TEST(UiGeometryTest, FillCoversItsAmountFromItsOrigin) {
    using M = engine::FillMethod;
    using O = engine::FillOrigin;
    const FillCase cases[] = {
        {M::Horizontal, O::Left, true, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
        {M::Horizontal, O::Right, true, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
        {M::Vertical, O::Bottom, true, 0.5f, {0.5f, 0.4f}, {0.5f, 0.6f}},
        {M::Vertical, O::Top, true, 0.5f, {0.5f, 0.6f}, {0.5f, 0.4f}},
        {M::Radial360, O::Top, true, 0.25f, {0.9f, 0.9f}, {0.1f, 0.9f}},
        {M::Radial360, O::Top, false, 0.25f, {0.1f, 0.9f}, {0.9f, 0.9f}},
        {M::Radial360, O::Bottom, true, 0.5f, {0.1f, 0.5f}, {0.9f, 0.5f}},
        {M::Radial360, O::Right, true, 0.875f, {0.1f, 0.1f}, {0.95f, 0.55f}},
        {M::Radial360, O::Left, false, 0.125f, {0.05f, 0.3f}, {0.3f, 0.05f}},
    };
    for (const FillCase& fill : cases) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(fill.method) << " origin "
                                        << static_cast<int>(fill.origin) << " amount " << fill.amount);
        std::vector<UiVertex> out;
        AppendFilled(out, kQuad, kUv, FillSettings{fill.method, fill.origin, fill.clockwise, fill.amount},
                     kWhite);
        // The sweep is an angle on the unit square, so at whole eighths of a turn the area is the
        // amount of the quad whatever its shape.
        EXPECT_NEAR(Area(out), fill.amount * kQuad.size.x * kQuad.size.y, 1.0f);
        EXPECT_TRUE(Covers(out, kQuad.min + fill.inside * kQuad.size));
        EXPECT_FALSE(Covers(out, kQuad.min + fill.outside * kQuad.size));
        for (const UiVertex& v : out) {  // the picture is cut, not squeezed
            EXPECT_NEAR(v.uv.x, (v.position.x - kQuad.min.x) / kQuad.size.x, 1e-4f);
            EXPECT_NEAR(v.uv.y, (v.position.y - kQuad.min.y) / kQuad.size.y, 1e-4f);
        }
    }
}

TEST(UiGeometryTest, FillAtItsEndsIsNothingOrTheWholeQuad) {
    for (float amount : {-1.0f, 0.0f}) {
        std::vector<UiVertex> out;
        AppendFilled(out, kQuad, kUv,
                     FillSettings{engine::FillMethod::Radial360, engine::FillOrigin::Top, true, amount},
                     kWhite);
        EXPECT_TRUE(out.empty());
    }
    std::vector<UiVertex> out;
    AppendFilled(out, kQuad, kUv,
                 FillSettings{engine::FillMethod::Radial360, engine::FillOrigin::Top, true, 1.0f}, kWhite);
    EXPECT_EQ(out.size(), 6u);
    EXPECT_NEAR(Area(out), kQuad.size.x * kQuad.size.y, 1e-2f);
}

TEST(UiGeometryTest, SlicedBordersKeepTheirSizeAndShrinkOnlyWhenTheyMustFit) {
    std::vector<UiVertex> out;
    AppendSliced(out, kQuad, kUv, glm::vec4(30.0f), glm::vec4(0.25f), kWhite);
    ASSERT_EQ(out.size(), 9u * 6u);
    EXPECT_NEAR(Area(out), kQuad.size.x * kQuad.size.y, 1e-2f);
    // The lower-left cell: 30 px on screen showing a quarter of the picture.
    EXPECT_EQ(out[2].position, kQuad.min + glm::vec2(30.0f));
    EXPECT_EQ(out[2].uv, glm::vec2(0.25f));

    out.clear();
    const engine::Rect thin{{0.0f, 0.0f}, {200.0f, 40.0f}};
    AppendSliced(out, thin, kUv, glm::vec4(30.0f), glm::vec4(0.25f), kWhite);
    // Top and bottom borders (60 px) exceed the 40 px height: halved, the middle row vanishes.
    EXPECT_EQ(out.size(), 6u * 6u);
    EXPECT_EQ(out[2].position, glm::vec2(30.0f, 20.0f));
    EXPECT_NEAR(Area(out), 200.0f * 40.0f, 1e-2f);
}

}  // namespace
}  // namespace render
