/*
 * Folds the values of a frame's draw lists, one after another, into a running 64-bit hash.
 * AddScene, AddUi and AddSize feed the same hash through AddBytes, so two signatures compare only
 * when the calls came in the same order. Pointers go in as addresses, so a signature means
 * something only within one run of the program.
 */
#include "render/PictureSignature.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "render/SceneRenderer.h"

namespace render {

// FNV-1a: each byte is xored in and the result multiplied by the 64-bit FNV prime, wrapping on
// overflow, so the order of the bytes counts as well as their values.
void PictureSignature::AddBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
    }
}

void PictureSignature::AddScene(const SceneRenderer& scene) {
    Add(scene.HasCamera());
    Add(scene.Background());
    if (scene.HasCamera()) {
        const RenderCamera& camera = scene.Camera();
        Add(camera.eye);
        Add(camera.target);
        Add(camera.up);
        Add(camera.fovYDegrees);
        Add(camera.nearPlane);
        Add(camera.farPlane);
    }
    Add(scene.Items().size());
    for (const DrawItem& item : scene.Items()) {
        Add(item.mesh);
        Add(item.model);
        Add(item.tint);
        Add(item.castShadow);
    }
}

void PictureSignature::AddUi(const std::vector<engine::UIDrawItem>& items) {
    Add(items.size());
    for (const engine::UIDrawItem& item : items) {
        Add(item.graphic);
        Add(item.canvas);
        Add(item.canvasRect.min);
        Add(item.canvasRect.size);
        Add(item.screenRect.min);
        Add(item.screenRect.size);
        Add(item.color);
        if (item.canvas != nullptr) {
            engine::Canvas& root = item.canvas->rootCanvas();
            Add(root.scaleFactor());
            if (root.renderMode() == engine::RenderMode::WorldSpace) {
                // The transform is hashed only for a world-space canvas, where it decides where
                // the items land in the 3D view.
                Add(root.transform().LocalToWorldMatrix());
            }
        }
        if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
            AddBytes(image->sprite().data(), image->sprite().size());
            Add(image->type());
            Add(image->border());
            Add(image->fillMethod());
            Add(image->fillOrigin());
            Add(image->fillClockwise());
            Add(image->fillAmount());
            // A picture counts by the address of its pixel object, not by its content, which
            // spares hashing every pixel.
            Add(image->pixels().get());
        } else if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
            const std::string shown = text->text();
            // The length goes in first to keep the text apart from the font name: without it "ab"
            // with "c" and "a" with "bc" would feed the same bytes.
            Add(shown.size());
            AddBytes(shown.data(), shown.size());
            AddBytes(text->fontName().data(), text->fontName().size());
            Add(text->fontSize());
            Add(text->lineSpacing());
            Add(text->alignment());
            Add(text->horizontalOverflow());
            Add(text->verticalOverflow());
        }
    }
}

void PictureSignature::AddSize(glm::ivec2 size) {
    Add(size);
}

}  // namespace render
