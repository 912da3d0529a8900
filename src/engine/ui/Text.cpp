/*
 * Collects a label's own fields, its font, its rectangle and its canvas scale into the settings
 * that GenerateText lays out. Everything is looked up anew on each call, so a layout matches the
 * current state but is recomputed every time.
 */
#include "engine/ui/Text.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text() : fontName_(FontLibrary::kRegular) {}

const Font* Text::font() const {
    FontLibrary* fonts = runtime().services().Get<FontLibrary>();
    return fonts != nullptr ? fonts->Get(fontName_) : nullptr;
}

Vector2 Text::rectSize() const {
    const RectTransform* rect = rectTransform();
    return rect != nullptr ? rect->size() : Vector2(0.0f);
}

// Only the extents come from the caller, which allows measuring at another size; the pivot still
// comes from the real rectangle, or is the centre without one. The font may be null and is passed
// on as such.
TextGenerationSettings Text::GetGenerationSettings(const Vector2& extents) const {
    TextGenerationSettings settings;
    settings.font = font();
    settings.fontSize = fontSize_;
    settings.lineSpacing = lineSpacing_;
    settings.textAnchor = alignment_;
    settings.horizontalOverflow = horizontalOverflow_;
    settings.verticalOverflow = verticalOverflow_;
    settings.generationExtents = extents;
    const RectTransform* rect = rectTransform();
    settings.pivot = rect != nullptr ? rect->pivot() : Vector2(0.5f);
    Canvas* own = canvas();
    settings.scaleFactor = own != nullptr ? own->scaleFactor() : 1.0f;
    return settings;
}

TextLayout Text::Layout() const {
    return GenerateText(text(), GenerationSettings());
}

}  // namespace engine
