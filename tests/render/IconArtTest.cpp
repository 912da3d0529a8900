// Icons are painted into transparent squares: solid in the middle of the shape, clear in the
// corners, and with soft (anti-aliased) edges rather than hard steps.

#include <gtest/gtest.h>

#include "render/art/IconArt.h"
#include "render/ui/SpriteLibrary.h"

#include <string>
#include <vector>

namespace render {
namespace {

int Alpha(const Image& image, int x, int y) {
    return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
}

TEST(IconArtTest, EveryIconIsOpaqueInsideClearOutsideAndSmoothAtTheEdge) {
    for (Icon icon : {Icon::Coin,  Icon::Clock,   Icon::Moves,     Icon::Star,       Icon::Video,
                      Icon::Lock,  Icon::Hand,    Icon::Character, Icon::Face1,      Icon::Face2,
                      Icon::Face3, Icon::Face4,   Icon::Face5,     Icon::LanguageEn, Icon::LanguageFa,
                      Icon::Music, Icon::Effects, Icon::Voices,    Icon::Vibration,  Icon::Off}) {
        SCOPED_TRACE(static_cast<int>(icon));
        const Image image = PaintIcon(icon, 64);
        ASSERT_EQ(image.width, 64);
        ASSERT_EQ(image.rgba.size(), 64u * 64u * 4u);
        EXPECT_EQ(Alpha(image, 0, 0), 0);
        EXPECT_EQ(Alpha(image, 63, 63), 0);
        int partial = 0;
        int opaque = 0;
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
            partial += image.rgba[i] > 0 && image.rgba[i] < 255 ? 1 : 0;
            opaque += image.rgba[i] == 255 ? 1 : 0;
        }
        EXPECT_GT(opaque, 64 * 64 / 8);
        EXPECT_GT(partial, 32);
    }
}

// The tutorial puts the hand's middle where the swipe begins: the fingertip must touch close to
// that point, just above and left of it, pointing up, with the glove covering the point itself.
TEST(IconArtTest, TheHandPointsUpWithItsFingertipNearItsMiddle) {
    const Image hand = PaintIcon(Icon::Hand, 64);
    int tipX = -1;
    int tipY = -1;
    for (int y = 0; y < 64 && tipY < 0; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (Alpha(hand, x, y) > 128) {
                tipX = x;
                tipY = y;
                break;
            }
        }
    }
    ASSERT_GE(tipY, 0);
    EXPECT_LT(tipX, 32) << "the tip leans left of the middle";
    EXPECT_GE(tipX, 16);
    EXPECT_LT(tipY, 32) << "the tip is above the middle";
    EXPECT_GE(tipY, 16) << "but close to it, not at the top of the picture";
    EXPECT_EQ(Alpha(hand, 32, 32), 255);
}

// Filtering blends an edge texel with its clear neighbours: those must carry the edge's colour,
// or every icon drawn smaller than painted gets a dark fringe.
TEST(IconArtTest, ClearTexelsBesideAShapeCarryItsColour) {
    const Image coin = PaintIcon(Icon::Coin, 64);
    const std::uint8_t* outside = &coin.rgba[(32u * 64u + 0u) * 4u];  // left of the rim, mid-height
    ASSERT_EQ(outside[3], 0);
    EXPECT_GT(outside[0], 180);  // the rim's deep gold, not black
    EXPECT_GT(outside[1], 100);
}

// The rating popup names its faces by sprite: each name paints a face of its own.
TEST(IconArtTest, EachRatingFaceNameGivesItsOwnFace) {
    std::vector<Image> faces;
    for (int stars = 1; stars <= 5; ++stars) {
        faces.push_back(SpriteLibrary::PaintBuiltIn("icon:face" + std::to_string(stars)));
        ASSERT_FALSE(faces.back().Empty()) << stars;
        for (std::size_t other = 0; other + 1 < faces.size(); ++other) {
            EXPECT_NE(faces.back().rgba, faces[other].rgba) << stars << " and " << other + 1 << " stars";
        }
    }
}

TEST(IconArtTest, TooSmallASizeIsRaisedToEightPixels) {
    const Image image = PaintIcon(Icon::Star, 0);
    EXPECT_EQ(image.width, 8);
    EXPECT_EQ(image.height, 8);
}

}  // namespace
}  // namespace render
