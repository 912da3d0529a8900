/*
 * Turns a list of UI items into textured, tinted triangles and sends them to OpenGL in batches.
 * Draw sets the GL state, walks the list once for world-space canvases and once for overlays, and
 * passes items to DrawItem, which sends them down the image or the text path. Both paths append to
 * the shared batch_, which has a single picture texture and a single transform. UseTransform and
 * UsePictures therefore have to run before the geometry that depends on them is appended, as they
 * flush whatever was queued under the old state.
 */
#include "render/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "render/Gl.h"
#include "render/RenderCamera.h"
#include "render/ShaderProgram.h"

namespace render {
namespace {

// Locations 0 to 3 pair with the attribute pointers set up in Create, so the two must change
// together.
const char* const kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aCoverage;
uniform mat4 uToClip;
out vec2 vUv;
out vec4 vColor;
out float vCoverage;
void main() {
    // Texels run from the top row down, our coordinates from the bottom up.
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColor = aColor;
    vCoverage = aCoverage;
    gl_Position = uToClip * vec4(aPosition, 0.0, 1.0);
}
)";

// A glyph becomes white with the atlas's red channel as its alpha, so multiplying by vColor gives
// text in the item's colour with soft edges. The alpha is not premultiplied, which is what the
// blend function set in Draw expects.
const char* const kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vCoverage;
uniform sampler2D uPictures;
uniform sampler2D uGlyphs;
layout(location = 0) out vec4 fragColor;
void main() {
    // The picture is read outside any branch, as a mipmapped read needs its neighbours'
    // derivatives; the glyph atlas has one level, so only glyphs read it.
    vec4 texel = texture(uPictures, vUv);
    if (vCoverage > 0.5) {
        texel = vec4(1.0, 1.0, 1.0, textureLod(uGlyphs, vUv, 0.0).r);
    }
    fragColor = texel * vColor;
}
)";

const engine::Rect kWholeTexture{{0.0f, 0.0f}, {1.0f, 1.0f}};
constexpr int kMaxGlyphPixels = 256;

// The bundled font has no glyph for these presentation forms of heh with hamza; they are drawn
// as the heh form with the combining hamza above over it.
struct Substitute {
    char32_t base;
    char32_t mark;
};
// Leaves `out` untouched when it returns false. DrawText asks only after the font reports the
// glyph missing, so a font that has the form draws its own.
bool SubstituteFor(char32_t codePoint, Substitute& out) {
    if (codePoint == 0xFBA4) {
        out = {0xFEE9, 0x0654};
        return true;
    }
    if (codePoint == 0xFBA5) {
        out = {0xFEEA, 0x0654};
        return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<UiRenderer> UiRenderer::Create(const std::string& spriteFolder) {
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<UiRenderer> renderer(new UiRenderer(spriteFolder));
    renderer->program_ = ShaderProgram::Build("ui", kVertex, kFragment);
    // Leaving here destroys a renderer whose GL names are still 0; glDelete* ignores zero names.
    if (!renderer->program_) {
        return nullptr;
    }
    glGenVertexArrays(1, &renderer->vertexArray_);
    glGenBuffers(1, &renderer->vertexBuffer_);
    // The vertex array records the buffer bound at each glVertexAttribPointer call, so both must
    // be bound before the attributes are described. Draw then needs to bind only the vertex array.
    glBindVertexArray(renderer->vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, renderer->vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, coverage)));
    glBindVertexArray(0);
    return renderer;
}

// The callback lets the atlas have the pending batch drawn: queued glyph quads refer to it by uv
// and would show wrong texels if its contents changed first. It captures `this`, which holds
// because the class cannot be copied.
UiRenderer::UiRenderer(const std::string& spriteFolder)
    : sprites_(spriteFolder), glyphs_([this] { Flush(); }) {}

// Defined here, where ShaderProgram is complete, as the unique_ptr to it requires. The GL context
// must still be current.
UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void UiRenderer::Draw(const std::vector<engine::UIDrawItem>& items, glm::ivec2 viewport,
                      const RenderCamera* camera) {
    stats_ = UiStats{};
    pictures_.DropUnused();
    // A zero-sized window would otherwise divide by zero in the aspect ratio and in the overlay's
    // projection.
    viewport = glm::max(viewport, glm::ivec2(1));
    const glm::vec2 pixels(viewport);
    glViewport(0, 0, viewport.x, viewport.y);
    // With no depth test, list order alone decides what covers what; with no culling, a panel that
    // is mirrored or seen from behind still appears.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    // These texture units match the Bind calls in Flush.
    program_->Set("uPictures", 0);
    program_->Set("uGlyphs", 1);
    glBindVertexArray(vertexArray_);
    // Gives Flush a texture to bind from the first item on. The batch is empty here, because each
    // Draw ends with a Flush.
    batchPictures_ = sprites_.White().page;
    batchTransform_ = glm::mat4(1.0f);

    // World-space canvases first: they belong to the world the overlays cover.
    if (camera != nullptr) {
        const glm::mat4 viewProjection = camera->Projection(pixels.x / pixels.y) * camera->View();
        for (const engine::UIDrawItem& item : items) {
            // The root canvas decides the render mode, so items on nested canvases follow it.
            engine::Canvas* root = item.canvas != nullptr ? &item.canvas->rootCanvas() : nullptr;
            if (root == nullptr || root->renderMode() != engine::RenderMode::WorldSpace ||
                item.color.a <= 0.0f) {
                continue;
            }
            // Canvas units from the canvas's lower-left corner; its transform holds its pivot.
            const engine::RectTransform* rect = root->rectTransform();
            const glm::vec2 size = root->RootSize();
            const glm::vec2 pivot = rect != nullptr ? rect->pivot() : glm::vec2(0.5f);
            // Moves the pivot to the origin before the transform applies: for a 200 by 100 canvas
            // with a centred pivot, corner (0, 0) becomes (-100, -50).
            const glm::mat4 model = root->transform().LocalToWorldMatrix() *
                                    glm::translate(glm::mat4(1.0f), glm::vec3(-pivot * size, 0.0f));
            Space space;
            space.toClip = viewProjection * model;
            space.snapToPixels = false;
            // How many screen pixels one canvas unit spans where the item is.
            const glm::vec2 center = item.canvasRect.center();
            // Gives pixels relative to the viewport's centre; the missing offset cancels in the
            // subtraction below. A point behind the camera gives zero rather than a mirrored
            // position.
            auto onScreen = [&](glm::vec2 at) {
                const glm::vec4 clip = space.toClip * glm::vec4(at, 0.0f, 1.0f);
                return clip.w > 0.0f ? glm::vec2(clip) / clip.w * 0.5f * pixels : glm::vec2(0.0f);
            };
            // Measured along the canvas's x axis only. If one unit moves 0.002 in normalised
            // coordinates on a 1920-pixel-wide view, the density is 0.002 * 0.5 * 1920 = 1.92.
            space.glyphDensity = glm::clamp(
                glm::length(onScreen(center + glm::vec2(1.0f, 0.0f)) - onScreen(center)), 0.05f, 8.0f);
            DrawItem(item, item.canvasRect, space);
        }
    }

    Space overlay;
    // All overlays share this matrix, so moving from one overlay canvas to another does not break
    // the batch.
    overlay.toClip = glm::ortho(0.0f, pixels.x, 0.0f, pixels.y);
    for (const engine::UIDrawItem& item : items) {
        if (item.canvas != nullptr &&
            item.canvas->rootCanvas().renderMode() == engine::RenderMode::ScreenSpaceOverlay &&
            item.color.a > 0.0f) {
            // screenRect is already in pixels; DrawImage needs this scale for borders, which are
            // in canvas units.
            overlay.canvasScale = item.canvas->scaleFactor();
            DrawItem(item, item.screenRect, overlay);
        }
    }
    // Nothing after the last item triggers a flush, so the remainder is drawn here, while the
    // vertex array and blending are still set.
    Flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

// A graphic that is neither an image nor a text, or is null, adds no geometry.
void UiRenderer::DrawItem(const engine::UIDrawItem& item, const engine::Rect& rect, const Space& space) {
    UseTransform(space.toClip);
    if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
        DrawImage(*image, item, rect, space);
    } else if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
        DrawText(*text, item, rect, space);
    }
}

void UiRenderer::DrawImage(const engine::Image& image, const engine::UIDrawItem& item,
                           const engine::Rect& rect, const Space& space) {
    // Decoded pixels win over a sprite; with neither, or a sprite that is not found, the white
    // texel leaves a plain rectangle of the item's colour.
    const Texture* picture = image.pixels() != nullptr ? pictures_.Find(image.pixels()) : nullptr;
    const Sprite* sprite =
        picture != nullptr || image.sprite().empty() ? nullptr : sprites_.Find(image.sprite());
    engine::Rect uv = kWholeTexture;
    if (picture != nullptr) {
        UsePictures(picture);
    } else if (sprite != nullptr) {
        UsePictures(sprite->picture.page);
        uv = sprite->picture.uv;
    } else {
        const AtlasPicture& white = sprites_.White();
        UsePictures(white.page);
        uv = white.uv;
    }
    const engine::Rect& screen = rect;
    switch (image.type()) {
        case engine::ImageType::Simple:
            AppendQuad(batch_, screen, uv, item.color);
            break;
        case engine::ImageType::Sliced: {
            // The border is in canvas units; the picture's own border says how much of it to use.
            const float toPixels = space.canvasScale;
            glm::vec4 screenBorder = image.border() * toPixels;
            glm::vec4 uvBorder(0.0f);
            if (sprite != nullptr) {
                const glm::vec2 texels(sprite->picture.size);
                glm::vec4 texelBorder = sprite->border;
                // A sprite without a border of its own takes the image's as texels. For a 64 by 32
                // sprite with borders of 8, an image border of zero and a scale of 1.5, the screen
                // border is 12 pixels and uvBorder is 0.125 across and 0.25 up.
                if (texelBorder == glm::vec4(0.0f)) {
                    texelBorder = image.border();
                }
                if (screenBorder == glm::vec4(0.0f)) {
                    screenBorder = texelBorder * toPixels;
                }
                uvBorder = texelBorder / glm::vec4(texels.x, texels.y, texels.x, texels.y);
            }
            AppendSliced(batch_, screen, uv, screenBorder, uvBorder, item.color);
            break;
        }
        case engine::ImageType::Filled:
            AppendFilled(batch_, screen, uv,
                         FillSettings{image.fillMethod(), image.fillOrigin(), image.fillClockwise(),
                                      image.fillAmount()},
                         item.color);
            break;
    }
}

void UiRenderer::DrawText(const engine::Text& text, const engine::UIDrawItem& item, const engine::Rect& rect,
                          const Space& space) {
    const engine::Font* font = text.font();
    const engine::RectTransform* own = text.rectTransform();
    if (font == nullptr || own == nullptr) {
        return;
    }
    const engine::TextLayout layout = text.Layout();
    if (layout.characters.empty()) {
        return;
    }
    const engine::TextGenerationSettings settings = text.GenerationSettings();
    const float canvasScale = settings.scaleFactor > 0.0f ? settings.scaleFactor : 1.0f;
    // Glyphs are rasterised at the size they appear: the canvas's scale on an overlay, the
    // camera's on a world-space canvas. Layout positions are at the canvas's scale.
    // The layout measured the glyphs at `layoutSize` pixels, as the label's own text generator does.
    const int layoutSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize()) * canvasScale)));
    // Past kMaxGlyphPixels the glyphs are stretched instead: a few huge ones would fill the atlas.
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(layoutSize) * space.glyphDensity)), 1,
                   kMaxGlyphPixels);
    // Converts raster pixels back to geometry units. Font size 20 at scale 1.5 gives layoutSize
    // 30; a density of 2 gives pixelSize 60 and a ratio of 0.5, so a glyph 40 pixels wide covers
    // 20 units.
    const float rasterToUnits = static_cast<float>(layoutSize) / static_cast<float>(pixelSize);
    // The label's own scale (a pop animation) stretches the glyphs drawn at the canvas's size.
    const glm::vec2 unscaled = text.rectSize() * canvasScale;
    glm::vec2 scale(1.0f);
    // An axis with no extent keeps a scale of 1, avoiding a division by zero.
    for (int axis = 0; axis < 2; ++axis) {
        if (unscaled[axis] > 0.0f && rect.size[axis] > 0.0f) {
            scale[axis] = rect.size[axis] / unscaled[axis];
        }
    }
    const bool snap =
        space.snapToPixels && std::abs(scale.x - 1.0f) < 1e-3f && std::abs(scale.y - 1.0f) < 1e-3f;
    const glm::vec2 glyphScale = scale * rasterToUnits;
    // Cursor positions are relative to the pivot, so the label scales about that point.
    const glm::vec2 pivot = rect.min + own->pivot() * rect.size;

    auto drawGlyph = [&](char32_t codePoint, glm::vec2 pen) {
        // Fetched before the quad is appended, so a flush requested by the atlas draws only
        // earlier quads.
        const AtlasGlyph& glyph = glyphs_.Get(*font, codePoint, pixelSize);
        if (glyph.size.x <= 0 || glyph.size.y <= 0) {
            return;
        }
        const glm::vec2 size = glm::vec2(glyph.size) * glyphScale;
        const glm::vec2 topLeft = pen + glm::vec2(glyph.offset) * glyphScale;
        // The offset leads to the glyph's top-left corner, while a Rect starts at its lower-left:
        // top 40 and height 12 give a minimum y of 28.
        AppendQuad(batch_, engine::Rect{{topLeft.x, topLeft.y - size.y}, size}, glyph.uv, item.color);
        // Relies on AppendQuad adding exactly six vertices, two triangles, at the end of the
        // batch.
        for (auto vertex = batch_.end() - 6; vertex != batch_.end(); ++vertex) {
            vertex->coverage = 1.0f;
        }
        ++stats_.glyphs;
    };

    for (const engine::CharacterInfo& character : layout.characters) {
        // Control characters such as line breaks have a place in the layout but nothing to draw.
        if (character.codePoint < 0x20) {
            continue;
        }
        glm::vec2 pen = pivot + character.cursorPos * canvasScale * scale;
        if (snap) {
            pen = glm::round(pen);  // whole pixels keep unscaled text sharp
        }
        Substitute substitute{};
        if (font->Glyph(character.codePoint, pixelSize).missing &&
            SubstituteFor(character.codePoint, substitute)) {
            drawGlyph(substitute.base, pen);
            // The mark goes where a mark typed after the letter would: at the pen past the letter.
            const float advance = font->Glyph(substitute.base, pixelSize).advance * glyphScale.x;
            drawGlyph(substitute.mark, pen + glm::vec2(advance, 0.0f));
            continue;
        }
        drawGlyph(character.codePoint, pen);
    }
}

void UiRenderer::UsePictures(const Texture* pictures) {
    if (pictures != batchPictures_) {
        Flush();
        batchPictures_ = pictures;
    }
}

void UiRenderer::UseTransform(const glm::mat4& toClip) {
    // An exact comparison is enough: items of one canvas compute identical matrices, and a stray
    // difference costs only an extra draw call.
    if (toClip != batchTransform_) {
        Flush();
        batchTransform_ = toClip;
    }
}

// Expects the program in use and the vertex array bound, as Draw leaves them. An empty batch
// returns early, so state changes with nothing queued cost no draw call.
void UiRenderer::Flush() {
    if (batch_.empty()) {
        return;
    }
    batchPictures_->Bind(0);
    glyphs_.AtlasTexture().Bind(1);
    program_->Set("uToClip", batchTransform_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Respecifying the whole buffer lets the driver hand out new storage instead of waiting for an
    // earlier draw that still reads the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(UiVertex)), batch_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(batch_.size() / 3);
    batch_.clear();
}

}  // namespace render
