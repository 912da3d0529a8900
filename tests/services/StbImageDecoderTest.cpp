// Pictures from outside decoded under caps: a real file gives its pixels, anything damaged, not
// a picture, too large in bytes or claiming too large a size gives none and says why.

#include "services/StbImageDecoder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestPictures.h"

namespace services {
namespace {

TEST(StbImageDecoder, AFileGivesItsPixelsTopRowFirst) {
    std::string error;
    const auto pixels = StbImageDecoder().Decode(support::TinyPng(), error);
    ASSERT_NE(pixels, nullptr) << error;
    EXPECT_EQ(pixels->width, 2);
    EXPECT_EQ(pixels->height, 2);
    const std::vector<std::uint8_t> expected = {255, 0, 0,   255, 0,   255, 0,   255,  // red, green
                                                0,   0, 255, 255, 255, 255, 255, 128};
    EXPECT_EQ(pixels->rgba, expected);
}

TEST(StbImageDecoder, UntrustedBytesGiveNoPictureAndAReason) {
    const std::string png = support::TinyPng();
    struct Case {
        const char* what;
        std::string bytes;
        platform::ImageDecodeLimits limits;
    };
    const platform::ImageDecodeLimits defaults;
    const std::vector<Case> cases = {
        {"nothing", "", defaults},
        {"a web page", "<html><body>Not found</body></html>", defaults},
        {"a file cut short", png.substr(0, 40), defaults},
        {"a file over the byte cap", png, {png.size() - 1, 2048, 2048}},
        {"a header claiming a huge picture", support::PngClaimingSize(100000, 100000), defaults},
        {"a whole picture wider than the cap", png, {defaults.maxBytes, 1, 2048}},
        {"a whole picture taller than the cap", png, {defaults.maxBytes, 2048, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(StbImageDecoder(c.limits).Decode(c.bytes, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace services
