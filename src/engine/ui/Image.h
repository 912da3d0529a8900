#pragma once
// A picture on a canvas, named by its sprite (the renderer maps names to textures; an empty name
// draws a plain rectangle of the colour). Simple stretches the picture over the rectangle; Sliced
// keeps `border` (left, bottom, right, top, in canvas units) unstretched, as a 9-slice frame;
// Filled draws only `fillAmount` of it along `fillMethod` from `fillOrigin` (a progress bar).
// Decoded pixels (SetPixels), when set, take the sprite's place: the whole picture, its
// lower-left corner on the rectangle's, stretched over it.

#include <memory>
#include <string>
#include <utility>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImagePixels.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal fills from Left or Right, vertical from Bottom or Top, radial from Bottom, Right,
// Top or Left, clockwise.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
public:
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    // Left, bottom, right, top.
    const Vector4& border() const { return border_; }
    void SetBorder(const Vector4& border) { border_ = border; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    // nullptr: the sprite (or plain colour) is drawn.
    const std::shared_ptr<const ImagePixels>& pixels() const { return pixels_; }
    void SetPixels(std::shared_ptr<const ImagePixels> pixels) { pixels_ = std::move(pixels); }

private:
    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    Vector4 border_{0.0f};
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    std::shared_ptr<const ImagePixels> pixels_;
};

}  // namespace engine
