/*
 * Turns a sprite name into an uploaded picture and remembers the outcome, good or bad. Find asks
 * its cache first, then a painter whose prefix matches, otherwise PaintBuiltIn, and last a PNG
 * file under folder_. Whatever picture results goes into the atlas, and the name is stored with
 * its Sprite or with nullptr. Painters therefore have to be added before the first Find of a name
 * they should paint, as a stored result is not looked up again.
 */
#include "render/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>

#include <stb_image.h>

#include "engine/AssetPath.h"
#include "engine/Log.h"
#include "render/art/IconArt.h"
#include "render/art/LogoArt.h"

namespace render {
namespace {

constexpr const char* kSource = "SpriteLibrary";
constexpr int kShapeSize = 64;
constexpr int kIconSize = 128;
// The figures carry more detail and are drawn larger than the icons.
constexpr int kFigureSize = 256;

// White, with the coverage of a rounded rectangle of `radius` filling the square: one texel of
// smooth edge, so scaled panels stay soft.
Image PaintRoundedSquare(int size, float radius) {
    Image image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 255)};
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Signed distance from the texel's centre to the rounded outline, negative inside.
            // With size 64 and radius 24, the texel at (0, 32) has px = 23.5 and py = -7.5, so
            // outside = -0.5 and it is fully covered; the corner texel (0, 0) gets about 9.2 and
            // is transparent. A radius of half the size makes a disc.
            const float px = std::abs(static_cast<float>(x) + 0.5f - half) - (half - radius);
            const float py = std::abs(static_cast<float>(y) + 0.5f - half) - (half - radius);
            const float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) +
                                  std::min(std::max(px, py), 0.0f) - radius;
            const float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
            image.rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return image;
}

// Refuses ".." anywhere, even within a word as in "a..b". A colon is refused too, so a mistyped
// "icon:" name ends here and not as a file lookup.
bool IsPlainRelativePath(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '/' || c == '.';
    });
}

Image LoadPng(const std::string& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument makes stb_image return four channels whatever the file holds, which the
    // size computed below relies on.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        return {};
    }
    Image image{width, height,
                std::vector<std::uint8_t>(pixels, pixels + static_cast<std::size_t>(width) * height * 4)};
    stbi_image_free(pixels);
    return image;
}

}  // namespace

Image SpriteLibrary::PaintBuiltIn(const std::string& name) {
    if (name == kPanel) {
        return PaintRoundedSquare(kShapeSize, static_cast<float>(kPanelBorder));
    }
    if (name == kCircle) {
        return PaintRoundedSquare(kShapeSize, static_cast<float>(kShapeSize) * 0.5f);
    }
    if (name == kLogo) {
        return PaintLogoMark(kFigureSize);
    }
    static const std::map<std::string, Icon> kIcons = {
        {"icon:coin", Icon::Coin},         {"coin", Icon::Coin},        {"icon:clock", Icon::Clock},
        {"icon:moves", Icon::Moves},       {"icon:star", Icon::Star},   {"icon:video", Icon::Video},
        {"icon:lock", Icon::Lock},         {"icon:hand", Icon::Hand},   {"icon:character", Icon::Character},
        {"icon:face1", Icon::Face1},       {"icon:face2", Icon::Face2}, {"icon:face3", Icon::Face3},
        {"icon:face4", Icon::Face4},       {"icon:face5", Icon::Face5}, {"icon:langEn", Icon::LanguageEn},
        {"icon:langFa", Icon::LanguageFa}, {"icon:music", Icon::Music}, {"icon:effects", Icon::Effects},
        {"icon:voices", Icon::Voices},     {"icon:off", Icon::Off},     {"icon:vibration", Icon::Vibration},
    };
    if (auto icon = kIcons.find(name); icon != kIcons.end()) {
        // At 256 texels these two exceed the atlas's limit of 224 for shared pages, so each gets
        // its own texture; the 128-texel icons share.
        const bool figure = icon->second == Icon::Hand || icon->second == Icon::Character;
        return PaintIcon(icon->second, figure ? kFigureSize : kIconSize);
    }
    return {};
}

const Sprite* SpriteLibrary::Find(const std::string& name) {
    // A stored nullptr is returned as well, so a bad name costs one attempt and one warning, not
    // one per frame.
    if (auto known = sprites_.find(name); known != sprites_.end()) {
        return known->second.get();
    }
    std::unique_ptr<Sprite> sprite;
    // The map is ordered by prefix, so when one prefix begins another, the shorter one wins. A
    // painter also takes precedence over a built-in name.
    const auto painter = std::find_if(painters_.begin(), painters_.end(),
                                      [&name](const auto& entry) { return name.rfind(entry.first, 0) == 0; });
    Image image = painter != painters_.end() ? painter->second(name) : PaintBuiltIn(name);
    glm::vec4 border(0.0f);
    if (name == kPanel) {
        border = glm::vec4(static_cast<float>(kPanelBorder));
    }
    // An empty picture from a painter is final: the name is not tried as a file.
    if (image.Empty() && painter == painters_.end()) {
        if (!IsPlainRelativePath(name)) {
            engine::Log::Warning(kSource, "the sprite name \"" + name + "\" is not a plain relative path");
        } else {
            const std::string path = folder_ + "/" + name + ".png";
            if (engine::StaysInsideOrLog(path, folder_, kSource)) {
                image = LoadPng(path);
            }
            if (image.Empty()) {
                engine::Log::Warning(kSource, "no sprite \"" + name + "\": cannot read " + path);
            }
        }
    }
    if (!image.Empty()) {
        sprite = std::make_unique<Sprite>(Sprite{atlas_.Add(image), border});
    }
    // Taken before the move below empties `sprite`. The pointer stays good while the library
    // lives, since map entries are not erased and the Sprite sits on the heap.
    const Sprite* found = sprite.get();
    sprites_.emplace(name, std::move(sprite));
    return found;
}

}  // namespace render
