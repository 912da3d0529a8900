#pragma once
// A text label on a canvas. It keeps the text last assigned with SetText and shows what text()
// returns: a derived label (the game's bilingual labels) overrides text() to turn the stored text
// into the displayed one, and the renderer, Layout() and any reader see that displayed form.
//
// The layout is the engine's text generator run with GenerationSettings(): the label's font,
// size, alignment and wrapping, its rectangle's size and pivot, and its canvas's scale factor
// (glyphs are measured at the pixel size they are drawn at). Fonts come by file name from the
// run's FontLibrary service; without one the label lays out at its line feeds only.

#include <string>

#include "engine/Math.h"
#include "engine/text/TextGenerationSettings.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Font;

class Text : public Graphic {
public:
    Text();

    // The displayed text.
    virtual std::string text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Exactly what was last assigned.
    const std::string& storedText() const { return text_; }

    const std::string& fontName() const { return fontName_; }
    void SetFontName(std::string fileName) { fontName_ = std::move(fileName); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { horizontalOverflow_ = mode; }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode) { verticalOverflow_ = mode; }

    // nullptr without a FontLibrary service or when the file cannot be loaded (logged there).
    const Font* font() const;
    // The size of the label's rectangle in canvas units (0, 0 without a RectTransform).
    Vector2 rectSize() const;
    // The settings this label lays out with for a rectangle of `extents`.
    TextGenerationSettings GetGenerationSettings(const Vector2& extents) const;
    TextGenerationSettings GenerationSettings() const { return GetGenerationSettings(rectSize()); }
    // The displayed text laid out as the renderer draws it.
    TextLayout Layout() const;

private:
    std::string text_;
    std::string fontName_;
    int fontSize_ = 14;
    float lineSpacing_ = 1.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
};

}  // namespace engine
