#pragma once
// The UI pass: draws a scene's UI draw list (engine::CollectUIDrawList) over the 3D frame, in
// the list's order, in window pixels (origin lower-left, y up).
//
//   - images: a plain rectangle of their colour, or their sprite (see SpriteLibrary) tinted by
//     it, stretched (Simple), as a nine-slice frame (Sliced) or cut to their fill amount (Filled);
//   - text labels: the label's own layout (engine::Text::Layout, the one the game measures),
//     drawn glyph by glyph in the order of the displayed text from a FreeType glyph atlas; a
//     zero-width mark is drawn at the pen the layout gives it; U+FBA4 and U+FBA5, which the
//     bundled font lacks, are drawn as heh plus a hamza above;
//   - every colour already carries its canvas groups' alpha (the draw list applies it), and
//     canvases are scaled to the window by their scalers before the list is made.
//
// World-space canvases are left to a 3D pass; this one draws screen-space overlays only. Needs a
// current OpenGL 3.3 / ES 3.0 context; draws into whatever framebuffer is bound.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/UIDrawList.h"
#include "render/ui/GlyphAtlas.h"
#include "render/ui/SpriteLibrary.h"
#include "render/ui/UiGeometry.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace render {

class ShaderProgram;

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

    void Draw(const std::vector<engine::UIDrawItem>& items, glm::ivec2 viewport);

    // What the last Draw sent to the GPU.
    const UiStats& Stats() const { return stats_; }
    SpriteLibrary& Sprites() { return sprites_; }

private:
    enum class Source { White, Sprite, Glyphs };

    explicit UiRenderer(const std::string& spriteFolder);

    void DrawImage(const engine::Image& image, const engine::UIDrawItem& item);
    void DrawText(const engine::Text& text, const engine::UIDrawItem& item);
    // Switches what the following triangles sample, drawing the batch so far first.
    void Use(Source source, const Texture* texture);
    void Flush();

    std::unique_ptr<ShaderProgram> program_;
    SpriteLibrary sprites_;
    GlyphAtlas glyphs_;
    std::unique_ptr<Texture> white_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    std::vector<UiVertex> batch_;
    const Texture* batchTexture_ = nullptr;
    Source batchSource_ = Source::White;
    UiStats stats_;
};

}  // namespace render
