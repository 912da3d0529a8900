#pragma once
// The UI pass: draws a scene's UI draw list (engine::CollectUIDrawList) over the 3D frame, in
// the list's order, in window pixels (origin lower-left, y up).
//
//   - images: a plain rectangle of their colour, or their sprite (see SpriteLibrary) tinted by
//     it, stretched (Simple), as a nine-slice frame (Sliced) or cut to their fill amount (Filled);
//     an image's decoded pixels (PixelTextures) take its sprite's place;
//   - text labels: the label's own layout (engine::Text::Layout, the one the game measures),
//     drawn glyph by glyph in the order of the displayed text from a FreeType glyph atlas; a
//     zero-width mark is drawn at the pen the layout gives it; U+FBA4 and U+FBA5, which the
//     bundled font lacks, are drawn as heh plus a hamza above; the Arabic-script zeros, a speck
//     in the bundled font, as a dot half a digit tall (DigitZero.h);
//   - every colour already carries its canvas groups' alpha (the draw list applies it), and
//     canvases are scaled to the window by their scalers before the list is made.
//
// Consecutive items go out as one draw for as long as they sample the same pictures (a page of
// the sprite atlas; a decoded picture has a texture of its own) and lie in the same space: plain
// rectangles take the page's white texel and glyphs the glyph atlas, bound beside the page, so a
// HUD of panels, icons and labels is a few draws, still in the list's order.
//
// World-space canvases (panels lying on the lot) are drawn first, through the scene's camera,
// over the 3D world (they lie on it, so nothing of the world hides them); their glyphs are
// rasterised at the size they appear on screen. Screen-space overlays follow, on top. Needs a
// current OpenGL 3.3 / ES 3.0 context; draws into whatever framebuffer is bound.

#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/UIDrawList.h"
#include "render/ui/GlyphAtlas.h"
#include "render/ui/PixelTextures.h"
#include "render/ui/SpriteLibrary.h"
#include "render/ui/UiGeometry.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace render {

class ShaderProgram;
struct RenderCamera;

struct UiStats {
    int drawCalls = 0;
    int triangles = 0;
    int glyphs = 0;
};

class UiRenderer {
public:
    // nullptr, with a log line, when the shader does not build. `spriteFolder` holds the PNG
    // sprites (assets/ui).
    static std::unique_ptr<UiRenderer> Create(const std::string& spriteFolder);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // `camera`: the 3D pass's camera, for world-space canvases (nullptr: they are not drawn).
    void Draw(const std::vector<engine::UIDrawItem>& items, glm::ivec2 viewport, const RenderCamera* camera);

    // What the last Draw sent to the GPU.
    const UiStats& Stats() const { return stats_; }
    SpriteLibrary& Sprites() { return sprites_; }

private:
    // Where an item's geometry is built and how it reaches the screen: overlays in window
    // pixels, world-space canvases in canvas units carried by the camera.
    struct Space {
        glm::mat4 toClip{1.0f};
        float canvasScale = 1.0f;   // geometry units per canvas unit
        float glyphDensity = 1.0f;  // screen pixels per geometry unit, for sharp world-space text
        bool snapToPixels = true;
    };

    explicit UiRenderer(const std::string& spriteFolder);

    void DrawItem(const engine::UIDrawItem& item, const engine::Rect& rect, const Space& space);
    void DrawImage(const engine::Image& image, const engine::UIDrawItem& item, const engine::Rect& rect,
                   const Space& space);
    void DrawText(const engine::Text& text, const engine::UIDrawItem& item, const engine::Rect& rect,
                  const Space& space);
    // Switches the pictures the following triangles sample (an atlas page, or a decoded
    // picture's own texture), or where they go, drawing the batch so far first. Glyphs come from
    // the glyph atlas, bound beside the pictures, so text never breaks a batch.
    void UsePictures(const Texture* pictures);
    void UseTransform(const glm::mat4& toClip);
    void Flush();

    std::unique_ptr<ShaderProgram> program_;
    SpriteLibrary sprites_;
    PixelTextures pictures_;
    GlyphAtlas glyphs_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    std::vector<UiVertex> batch_;
    const Texture* batchPictures_ = nullptr;
    glm::mat4 batchTransform_{1.0f};
    UiStats stats_;
};

}  // namespace render
