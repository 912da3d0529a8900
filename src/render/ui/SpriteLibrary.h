#pragma once
// The pictures UI images name by sprite, uploaded the first time one is asked for.
//
// Built in, painted by code:
//   "rounded"    white rounded rectangle with a 24-texel nine-slice border (panels, buttons)
//   "circle"     white disc
//   "icon:coin", "icon:clock", "icon:moves", "icon:star", "icon:video", "icon:lock"
//   "icon:hand"       the tutorial's pointing hand, fingertip above and left of its middle
//   "icon:character"  the welcome character
//   "icon:face1" .. "icon:face5"  the rating popup's faces for one to five stars
//   "icon:langEn", "icon:langFa"  the language badges, "EN" and "فا"
//   "coin"       the coin icon (the flying coins of the coin rain)
//   "icon:logo"  the studio's mark of the start-up logo
// Names a painter was added for (AddPainter) are painted by it, once: the skin store's pictures.
// Any other name is a PNG file under the UI folder: "badges/new" reads <folder>/badges/new.png.
// A name that is not a plain relative path, or a file that cannot be read, is logged once and
// draws as a plain rectangle of the image's colour. The pictures share the pages of one
// SpriteAtlas, with the white texel plain rectangles are drawn with. Needs a current GL context.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "render/Image.h"
#include "render/ui/SpriteAtlas.h"

namespace render {

struct Sprite {
    AtlasPicture picture;
    glm::vec4 border{0.0f};  // the picture's own nine-slice border in texels: left, bottom, right, top
};

class SpriteLibrary {
public:
    static constexpr const char* kPanel = "rounded";
    static constexpr const char* kCircle = "circle";
    static constexpr const char* kLogo = "icon:logo";
    static constexpr int kPanelBorder = 24;

    using Painter = std::function<Image(const std::string& name)>;

    explicit SpriteLibrary(std::string folder) : folder_(std::move(folder)) {}

    // Names that begin with `prefix` are painted by `painter` (an empty picture: none).
    void AddPainter(std::string prefix, Painter painter) {
        painters_.emplace(std::move(prefix), std::move(painter));
    }

    // nullptr when the name gives no picture.
    const Sprite* Find(const std::string& name);
    // What a plain rectangle of an image's colour is drawn with.
    const AtlasPicture& White() { return atlas_.White(); }
    const SpriteAtlas& Atlas() const { return atlas_; }

    // The picture a built-in name paints (empty for any other name). No GL needed.
    static Image PaintBuiltIn(const std::string& name);

private:
    std::string folder_;
    SpriteAtlas atlas_;
    std::map<std::string, Painter> painters_;                 // by prefix
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;  // nullptr: known to give nothing
};

}  // namespace render
