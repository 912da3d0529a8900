// Paints the pictures of the sample server content's house ads with the game's own icon art:
// one square picture per ad (the house-ad popup shows them square), a two-tone background with
// the studio's mark or a large icon and a smaller one laid over it.
//
//   zelbar-house-ad-art FOLDER     writes drift.png, golf.png and tower.png into FOLDER

#include <cstdint>
#include <cstdio>
#include <string>

#include "render/PngFile.h"
#include "render/art/IconArt.h"
#include "render/art/LogoArt.h"

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 512;

struct Colour {
    std::uint8_t r, g, b;
};

// A vertical blend from `top` to `bottom`, opaque.
render::Image Background(Colour top, Colour bottom) {
    render::Image image;
    image.width = kWidth;
    image.height = kHeight;
    image.rgba.resize(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        const float t = static_cast<float>(y) / (kHeight - 1);
        const auto mix = [t](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - a) * t);
        };
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* pixel = &image.rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
            pixel[0] = mix(top.r, bottom.r);
            pixel[1] = mix(top.g, bottom.g);
            pixel[2] = mix(top.b, bottom.b);
            pixel[3] = 255;
        }
    }
    return image;
}

// Lays `art` over `image` at (left, top), blending by the art's alpha.
void Overlay(render::Image& image, const render::Image& art, int left, int top) {
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            const int tx = left + x;
            const int ty = top + y;
            if (tx < 0 || ty < 0 || tx >= image.width || ty >= image.height) {
                continue;
            }
            const std::uint8_t* from = &art.rgba[(static_cast<std::size_t>(y) * art.width + x) * 4];
            std::uint8_t* to = &image.rgba[(static_cast<std::size_t>(ty) * image.width + tx) * 4];
            const int alpha = from[3];
            for (int c = 0; c < 3; ++c) {
                to[c] = static_cast<std::uint8_t>((from[c] * alpha + to[c] * (255 - alpha)) / 255);
            }
        }
    }
}

bool Write(const std::string& folder, const char* name, render::Image image) {
    return render::SavePng(folder + "/" + name, image);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zelbar-house-ad-art FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    constexpr int kArt = 300;
    constexpr int kLeft = (kWidth - kArt) / 2;

    render::Image drift = Background({0x1d, 0x3b, 0x8f}, {0x0b, 0x14, 0x33});
    Overlay(drift, render::PaintLogoMark(kArt), kLeft, 40);
    Overlay(drift, render::PaintIcon(render::Icon::Star, 120), 196, 360);

    render::Image golf = Background({0x3c, 0xa5, 0x5c}, {0x12, 0x4d, 0x27});
    Overlay(golf, render::PaintIcon(render::Icon::Character, kArt), kLeft, 40);
    Overlay(golf, render::PaintIcon(render::Icon::Coin, 120), 196, 360);

    render::Image tower = Background({0xf2, 0x8c, 0x28}, {0x8a, 0x2c, 0x0d});
    Overlay(tower, render::PaintIcon(render::Icon::Clock, kArt), kLeft, 40);
    Overlay(tower, render::PaintIcon(render::Icon::Moves, 120), 196, 360);

    const bool written = Write(folder, "drift.png", std::move(drift)) &&
                         Write(folder, "golf.png", std::move(golf)) &&
                         Write(folder, "tower.png", std::move(tower));
    return written ? 0 : 1;
}
